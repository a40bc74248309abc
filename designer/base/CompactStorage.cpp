#include "designer/base/CompactStorage.h"

#include "common/foundation/Bytes.h"
#include "common/foundation/StorageNode.h"
#include "common/foundation/Text.h"
#include "platform/system/File.h"

namespace {

constexpr int kMaxDepth = 256;
constexpr uint32_t kMaxKey = 0x7FFF;
constexpr uint32_t kMaxCount = 0xFFFF;
constexpr qsizetype kMaxFieldSize = 0xFFFFFF;
constexpr uint8_t kLongForm = 0x80;

// A font record's flags begin at bit 1: first the styles, then which of the optional bytes follow.
constexpr std::array kFontStyles{&LogFont::italic, &LogFont::underline, &LogFont::strikeOut};
constexpr std::array kFontOptions{&LogFont::outPrecision, &LogFont::clipPrecision, &LogFont::quality,
                                  &LogFont::pitchAndFamily};
constexpr std::array kFontNumbers{&LogFont::height, &LogFont::width, &LogFont::escapement, &LogFont::orientation};
constexpr int kFirstStyleFlag = 0x02;
constexpr int kFirstOptionFlag = 0x10;

QByteArray WithoutTrailingZeros(QByteArray bytes) {
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    return bytes;
}

QByteArray TrimmedBytesOf(uint32_t value) {
    CByteWriter writer;
    writer.WriteU32(value);
    return WithoutTrailingZeros(writer.GetBytes());
}

uint32_t FromTrimmedBytes(QByteArrayView bytes) {
    return CByteReader(bytes.toByteArray().leftJustified(sizeof(uint32_t), '\0', true)).ReadU32();
}

void WriteKey(QByteArray& out, uint32_t key) {
    if (key >= kLongForm)
        out += char(kLongForm | key >> 8);
    out += char(key);
}

uint16_t ReadKey(CByteReader& in) {
    const uint8_t first = in.ReadU8();
    return first < kLongForm ? first : uint16_t((first - kLongForm) << 8 | in.ReadU8());
}

// Big-endian, with the number of further bytes in the top two bits.
void WriteCount(QByteArray& out, uint32_t count) {
    int further = 0;
    while (count >> (6 + 8 * further))
        ++further;
    out += char(further << 6 | count >> 8 * further);
    while (further-- > 0)
        out += char(count >> 8 * further);
}

uint32_t ReadCount(CByteReader& in) {
    const uint8_t first = in.ReadU8();
    uint32_t count = first & 0x3F;
    for (int further = first >> 6; further > 0; --further)
        count = count << 8 | in.ReadU8();
    return count;
}

void WriteSize(QByteArray& out, uint32_t size) {
    const QByteArray bytes = TrimmedBytesOf(size);
    out += size < kLongForm ? QByteArray(1, char(size)) : char(kLongForm | bytes.size()) + bytes;
}

// A header that no writer makes gives a size that no stream can hold.
size_t ReadSize(CByteReader& in) {
    const uint8_t header = in.ReadU8();
    if (header < kLongForm)
        return header;
    return header - kLongForm <= 3 ? FromTrimmedBytes(in.ReadBytes(header - kLongForm)) : SIZE_MAX;
}

} // namespace

CCompactStorage* CCompactStorage::AddChild(std::unique_ptr<CCompactStorage> child) {
    return m_children.emplace_back(std::move(child)).get();
}

CCompactStorage* CCompactStorage::FindChild(Key key) const {
    const auto found = std::ranges::find(m_children, key, &CCompactStorage::m_key);
    return found != m_children.end() ? found->get() : nullptr;
}

void CCompactStorage::PutBytes(Key key, QByteArrayView bytes) {
    const auto found = std::ranges::find(m_fields, key, &Field::key);
    if (found != m_fields.end())
        found->data = bytes.toByteArray();
    else
        m_fields.push_back({key, bytes.toByteArray()});
}

void CCompactStorage::PutDword(Key key, uint32_t value) {
    PutBytes(key, TrimmedBytesOf(value));
}

void CCompactStorage::PutStringA(Key key, const QString& text) {
    PutBytes(key, ToSystemCodePage(text));
}

void CCompactStorage::PutWString(Key key, const QString& text) {
    QByteArray low, high;
    for (const QChar character : text) {
        low += char(character.cell());
        high += char(character.row());
    }
    PutBytes(key, WithoutTrailingZeros(low + high));
}

void CCompactStorage::PutLogFont(Key key, const LogFont& font) {
    constexpr int kLimit = kMaxKey / 2;
    int flags = 0;
    QByteArray record;
    for (size_t index = 0; index < kFontStyles.size(); ++index)
        flags |= font.*kFontStyles[index] ? kFirstStyleFlag << index : 0;
    for (const auto member : kFontNumbers) {
        const int number = std::clamp(font.*member, -kLimit, kLimit);
        WriteKey(record, 2 * std::abs(number) + (number < 0));
    }
    WriteKey(record, std::clamp<int>(font.weight, 0, kMaxKey));
    record += char(font.charSet);
    for (size_t index = 0; index < kFontOptions.size(); ++index) {
        if (const uint8_t option = font.*kFontOptions[index]) {
            flags |= kFirstOptionFlag << index;
            record += char(option);
        }
    }
    PutBytes(key, char(flags) + record + font.faceName.left(LogFont::kMaxFaceLength));
}

const QByteArray* CCompactStorage::FindField(Key key) const {
    const auto found = std::ranges::find(m_fields, key, &Field::key);
    return found != m_fields.end() ? &found->data : nullptr;
}

QByteArray CCompactStorage::GetData(Key key) const {
    const QByteArray* data = FindField(key);
    return data ? *data : QByteArray();
}

std::optional<QByteArray> CCompactStorage::GetBytes(Key key, qsizetype size) const {
    const QByteArray* data = FindField(key);
    return data ? std::optional(data->leftJustified(size, '\0', true)) : std::nullopt;
}

uint32_t CCompactStorage::GetDword(Key key, uint32_t fallback) const {
    const QByteArray* data = FindField(key);
    return data ? FromTrimmedBytes(*data) : fallback;
}

QString CCompactStorage::GetStringA(Key key, const QString& fallback) const {
    const QByteArray data = GetData(key);
    return data.isEmpty() ? fallback : FromSystemCodePage(data.constData());
}

QString CCompactStorage::GetWString(Key key, qsizetype length) const {
    QString text;
    if (const std::optional<QByteArray> planes = GetBytes(key, 2 * length)) {
        for (qsizetype index = 0; index < length; ++index)
            text += QChar(uchar(planes->at(index)), uchar(planes->at(length + index)));
    }
    return text;
}

bool CCompactStorage::GetLogFont(Key key, LogFont& font) const {
    const QByteArray record = GetData(key);
    CByteReader in(record);
    font = {};
    const uint8_t flags = in.ReadU8();
    for (size_t index = 0; index < kFontStyles.size(); ++index)
        font.*kFontStyles[index] = flags & kFirstStyleFlag << index;
    for (const auto member : kFontNumbers) {
        const int folded = ReadKey(in);
        font.*member = folded & 1 ? -(folded >> 1) : folded >> 1;
    }
    font.weight = ReadKey(in);
    font.charSet = in.ReadU8();
    for (size_t index = 0; index < kFontOptions.size(); ++index)
        font.*kFontOptions[index] = flags & kFirstOptionFlag << index ? in.ReadU8() : 0;
    if (in.GetRemaining() <= LogFont::kMaxFaceLength)
        font.faceName = in.ReadBytes(in.GetRemaining()).toByteArray();
    return !font.faceName.isEmpty();
}

QByteArray CCompactStorage::SaveToMemory() const {
    QByteArray out(1, kFormatVersion);
    return Write(out, 0) ? out : QByteArray();
}

bool CCompactStorage::SaveFile(const QString& path) const {
    const QByteArray bytes = SaveToMemory();
    return !bytes.isEmpty() && WriteFileAtomically(path, bytes);
}

bool CCompactStorage::LoadFromMemory(QByteArrayView bytes) {
    *this = CCompactStorage(m_key);
    CByteReader in(bytes);
    const uint8_t version = in.ReadU8();
    if (version > kFormatVersion && !AskLoadNewerVersion(version, kFormatVersion))
        return false;
    CCompactStorage loaded(m_key);
    if (!loaded.Read(in, 0))
        return false;
    *this = std::move(loaded);
    return true;
}

bool CCompactStorage::LoadFile(const QString& path) {
    return LoadFromMemory(ReadFileBytes(path).value_or(QByteArray()));
}

bool CCompactStorage::Write(QByteArray& out, int depth) const {
    if (depth > kMaxDepth || m_children.size() > kMaxCount)
        return false;
    WriteCount(out, uint32_t(m_fields.size()));
    WriteCount(out, uint32_t(m_children.size()));
    for (const Field& field : m_fields) {
        if (field.key > kMaxKey || field.data.size() > kMaxFieldSize)
            return false;
        WriteKey(out, field.key);
        WriteSize(out, uint32_t(field.data.size()));
        out += field.data;
    }
    return std::ranges::all_of(m_children, [&](const auto& child) {
        WriteKey(out, child->m_key);
        return child->m_key <= kMaxKey && child->Write(out, depth + 1);
    });
}

bool CCompactStorage::Read(CByteReader& in, int depth) {
    const uint32_t fieldCount = ReadCount(in);
    const uint32_t childCount = ReadCount(in);
    if (depth > kMaxDepth || fieldCount > kMaxCount || childCount > kMaxCount)
        return false;
    for (uint32_t index = 0; index < fieldCount && in.IsOk(); ++index) {
        const Key key = ReadKey(in);
        m_fields.push_back({key, in.ReadBytes(ReadSize(in)).toByteArray()});
    }
    if (!in.IsOk())
        return false;
    for (uint32_t index = 0; index < childCount; ++index) {
        auto child = std::make_unique<CCompactStorage>(ReadKey(in));
        if (!child->Read(in, depth + 1)) {
            // What follows cannot be located, so the ancestors must not read on either.
            in.Skip(SIZE_MAX);
            break;
        }
        AddChild(std::move(child));
    }
    return true;
}
