#include "common/foundation/Text.h"

#include "platform/system/File.h"

#include <QCollator>
#include <QtEndian>

namespace {

// Windows-1252 differs from Latin-1 only in the bytes 0x80 to 0x9F.
constexpr char16_t kFirstSpecial = 0x80;
constexpr QStringView kSpecials =
    u"\u20AC\x81\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\x8D\u017D"
    u"\x8F\x90\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\x9D"
    u"\u017E\u0178";
static_assert(kSpecials.size() == 0x20);

bool IsSpecialByte(char16_t code) {
    return code >= kFirstSpecial && code < kFirstSpecial + kSpecials.size();
}

QByteArrayView UpToNul(QByteArrayView bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.first(nul);
}

// The bytes without the UTF-8 sequence that their end cuts off, if it does.
QByteArrayView WithoutCutUtf8(QByteArrayView bytes) {
    for (qsizetype back = 1; back <= std::min<qsizetype>(4, bytes.size()); ++back) {
        const auto byte = static_cast<uint8_t>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? bytes.first(bytes.size() - back) : bytes;
    }
    return bytes;
}

// Tells of bytes given piece by piece what isValidUtf8 tells of them all up to their first NUL.
class CUtf8Check {
public:
    // False once the answer is known: at the NUL, or at bytes that are no UTF-8.
    bool Take(QByteArrayView piece) {
        const qsizetype nul = piece.indexOf('\0');
        QByteArray bytes = std::exchange(m_cut, {});
        bytes += nul < 0 ? piece : piece.first(nul);
        const QByteArrayView whole = nul < 0 ? WithoutCutUtf8(bytes) : QByteArrayView(bytes);
        m_valid = m_valid && whole.isValidUtf8();
        m_cut = bytes.sliced(whole.size());
        m_ended = nul >= 0;
        return m_valid && !m_ended;
    }
    // Once all pieces were given.
    bool IsValid() const { return m_valid && (m_ended || m_cut.isEmpty()); }

private:
    QByteArray m_cut; // a sequence that the last piece cut off
    bool m_valid = true;
    bool m_ended = false;
};

// The text of the first bytes of a longer file that DecodeWholeText would decode whole; `whole` is set where that
// text ends at a NUL among them.
std::optional<QString> DecodeTextStart(QByteArrayView head, int64_t fileSize, const CUtf8Check* check, bool& whole) {
    const auto decoded = [&](QString text) {
        whole = true;
        return text;
    };
    if (head.startsWith(kUtf16Mark)) {
        if (fileSize % 2 != 0)
            return std::nullopt;
        const QByteArrayView units = head.sliced(kUtf16Mark.size());
        QString text = FromUtf16Le(units.first(units.size() / 2 * 2));
        if (text.size() < units.size() / 2)
            return decoded(text);
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
        return text;
    }
    const bool marked = head.startsWith(kUtf8Mark);
    const QByteArrayView bytes = marked ? head.sliced(kUtf8Mark.size()) : head;
    if (bytes.contains('\0'))
        return decoded(marked ? QString::fromUtf8(UpToNul(bytes)) : FromSystemCodePage(UpToNul(bytes)));
    if (!marked && !check->IsValid())
        return FromWindows1252(bytes);
    return QString::fromUtf8(WithoutCutUtf8(bytes));
}

} // namespace

int CollateNoCase(const QString& a, const QString& b) {
    thread_local const QCollator collator;
    return std::clamp(collator.compare(a.toCaseFolded(), b.toCaseFolded()), -1, 1);
}

// Cuts the leading digits, or the leading other characters, off a text.
static QString TakeRun(QStringView& text, bool digits) {
    const auto end = std::ranges::find_if(text, [&](QChar c) { return (c >= u'0' && c <= u'9') != digits; });
    const QStringView run(text.begin(), end);
    text = text.sliced(run.size());
    return run.toString();
}

int CollateNatural(const QString& a, const QString& b) {
    QStringView restOfA = a;
    QStringView restOfB = b;
    for (bool digits = false; !restOfA.isEmpty() || !restOfB.isEmpty(); digits = !digits) {
        const QString runOfA = TakeRun(restOfA, digits);
        const QString runOfB = TakeRun(restOfB, digits);
        const qsizetype width = std::max(runOfA.size(), runOfB.size());
        const int order = digits ? runOfA.rightJustified(width, '0').compare(runOfB.rightJustified(width, '0'))
                                 : CollateNoCase(runOfA, runOfB);
        if (order != 0)
            return std::clamp(order, -1, 1);
    }
    return 0;
}

QString WcsLcpy(const QString& text, qsizetype capacity) {
    if (text.size() < capacity)
        return text;
    const qsizetype length = std::max<qsizetype>(capacity - 1, 0);
    return text.left(length > 0 && text[length - 1].isHighSurrogate() ? length - 1 : length);
}

QStringList SplitAtChar(const QString& text, QChar separator) {
    return text.split(separator, Qt::KeepEmptyParts);
}

QByteArray ToSystemCodePage(const QString& text) {
    return text.toUtf8();
}

QString FromSystemCodePage(QByteArrayView bytes) {
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : FromWindows1252(bytes);
}

QByteArray ToWindows1252(const QString& text) {
    QByteArray bytes;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code <= 0xFF && !IsSpecialByte(code))
            bytes += static_cast<char>(code);
        else if (const qsizetype index = kSpecials.indexOf(character); index >= 0)
            bytes += static_cast<char>(kFirstSpecial + index);
        else if (!character.isLowSurrogate())
            bytes += '?';
    }
    return bytes;
}

QString FromWindows1252(QByteArrayView bytes) {
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        if (IsSpecialByte(character.unicode()))
            character = kSpecials[character.unicode() - kFirstSpecial];
    }
    return text;
}

QByteArray ToUtf16Le(const QString& text) {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.constData(), text.size(), bytes.data());
    return bytes;
}

QString FromUtf16Le(QByteArrayView bytes) {
    // The length comes first: the bytes may be a large shared block that holds a short text.
    qsizetype length = 0;
    while (length < bytes.size() / 2 && (bytes[2 * length] || bytes[2 * length + 1]))
        ++length;
    if (length == 0)
        return {};
    QString text(length, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(bytes.data(), length, text.data());
    return text;
}

QString DecodeText(QByteArrayView bytes) {
    if (bytes.startsWith(kUtf16Mark))
        return FromUtf16Le(bytes.sliced(kUtf16Mark.size()));
    if (bytes.startsWith(kUtf8Mark))
        return QString::fromUtf8(UpToNul(bytes.sliced(kUtf8Mark.size())));
    return FromSystemCodePage(UpToNul(bytes));
}

std::optional<QString> DecodeWholeText(QByteArrayView bytes) {
    // A file cut off in the middle of a character is damaged, even when its text ends before the cut.
    if (bytes.startsWith(kUtf16Mark) && bytes.size() % 2 != 0)
        return std::nullopt;
    return DecodeText(bytes);
}

bool ReadTextFile(const QString& path, QString& text) {
    const auto bytes = ReadFileBytes(path);
    const auto decoded = bytes ? DecodeWholeText(*bytes) : std::nullopt;
    text = decoded.value_or(QString());
    return decoded.has_value();
}

std::optional<QString> ReadTextFileStart(const QString& path, qsizetype limit, bool& whole) {
    constexpr qsizetype kPiece = 1 << 16;
    limit = std::max<qsizetype>(limit, kUtf8Mark.size());
    QByteArray head;
    int64_t size = 0;
    std::optional<CUtf8Check> check; // of a file without a mark, once its head is read
    const bool read = ReadFilePieces(path, kPiece, [&](QByteArrayView piece, int64_t fileSize) {
        size = fileSize;
        const qsizetype taken = std::min(piece.size(), limit - head.size());
        head += piece.first(taken);
        if (head.size() < limit)
            return true;
        if (head.startsWith(kUtf16Mark) || head.startsWith(kUtf8Mark))
            return false;
        if (!check && !check.emplace().Take(head))
            return false;
        return check->Take(piece.sliced(taken));
    });
    whole = head.size() >= size;
    if (!read)
        return std::nullopt;
    if (whole)
        return DecodeWholeText(head);
    return DecodeTextStart(head, size, check ? &*check : nullptr, whole);
}

bool WriteUtf16File(const QString& path, const QString& text) {
    return WriteFileAtomically(path, kUtf16Mark.toByteArray() + ToUtf16Le(text));
}
