#include "common/spreadsheet/BiffSheet.h"

#include "common/foundation/Bytes.h"
#include "common/foundation/Text.h"
#include "platform/system/File.h"

namespace {

enum class Record : uint16_t { Number = 0x03, Label = 0x04, Begin = 0x09, End = 0x0A, Format = 0x1E, CodePage = 0x42 };

constexpr uint16_t kVersion = 2;
constexpr uint16_t kWorksheet = 0x10;
constexpr uint16_t kCodePage = 1252;
// In the order of BiffFormat.
constexpr const char* kFormats[] = {"General", "DD.MMM.YYYY", "HH:MM:SS"};

void WriteRecord(CByteWriter& file, Record type, const CByteWriter& data) {
    file.WriteU16(uint16_t(type));
    file.WriteU16(uint16_t(data.GetSize()));
    file.WriteBytes(data.GetBytes());
}

void WriteWordsRecord(CByteWriter& file, Record type, std::initializer_list<uint16_t> words) {
    CByteWriter data;
    for (const uint16_t word : words)
        data.WriteU16(word);
    WriteRecord(file, type, data);
}

void WriteText(CByteWriter& data, const QString& text) {
    const QByteArray bytes = ToWindows1252(text).left(UINT8_MAX);
    data.WriteU8(uint8_t(bytes.size()));
    data.WriteBytes(bytes);
}

} // namespace

CBiffCell& CBiffCell::SetNumber(double number) {
    m_value = number;
    return *this;
}

CBiffCell& CBiffCell::SetText(const QString& text) {
    m_value = text;
    return *this;
}

CBiffCell& CBiffCell::SetFormat(BiffFormat format) {
    m_format = format;
    return *this;
}

CBiffCell& CBiffCell::SetBorders(uint8_t mask) {
    m_borders = mask & (kLeftBorder | kRightBorder | kTopBorder | kBottomBorder);
    return *this;
}

void CBiffCell::Write(CByteWriter& file, uint16_t row, uint16_t column) const {
    CByteWriter data;
    data.WriteU16(row);
    data.WriteU16(column);
    data.WriteU8(0);
    data.WriteU8(uint8_t(m_format));
    data.WriteU8(m_borders);
    if (const auto* number = std::get_if<double>(&m_value)) {
        data.WriteDouble(*number);
        WriteRecord(file, Record::Number, data);
    } else if (const auto* text = std::get_if<QString>(&m_value)) {
        WriteText(data, *text);
        WriteRecord(file, Record::Label, data);
    }
}

bool CBiffSheet::Save(const QString& path) const {
    CByteWriter file;
    WriteWordsRecord(file, Record::Begin, {kVersion, kWorksheet});
    WriteWordsRecord(file, Record::CodePage, {kCodePage});
    for (const char* format : kFormats) {
        CByteWriter data;
        WriteText(data, format);
        WriteRecord(file, Record::Format, data);
    }
    for (const auto& [place, cell] : m_cells) {
        if (std::in_range<uint16_t>(place.first) && std::in_range<uint16_t>(place.second))
            cell.Write(file, uint16_t(place.first), uint16_t(place.second));
    }
    WriteWordsRecord(file, Record::End, {});
    return WriteFileAtomically(path, file.GetBytes());
}
