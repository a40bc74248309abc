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

bool WriteUtf16File(const QString& path, const QString& text) {
    return WriteFileAtomically(path, kUtf16Mark.toByteArray() + ToUtf16Le(text));
}
