#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <variant>

class CByteWriter;

enum class BiffFormat : uint8_t { General, Date, Time };

class CBiffCell {
public:
    static constexpr uint8_t kLeftBorder = 0x08;
    static constexpr uint8_t kRightBorder = 0x10;
    static constexpr uint8_t kTopBorder = 0x20;
    static constexpr uint8_t kBottomBorder = 0x40;

    // Dates and times are numbers of days.
    CBiffCell& SetNumber(double number);
    // Written in Windows-1252, and cut to 255 characters.
    CBiffCell& SetText(const QString& text);
    CBiffCell& SetFormat(BiffFormat format);
    CBiffCell& SetBorders(uint8_t mask);

private:
    friend class CBiffSheet;
    void Write(CByteWriter& file, uint16_t row, uint16_t column) const;

    std::variant<std::monostate, double, QString> m_value;
    BiffFormat m_format = BiffFormat::General;
    uint8_t m_borders = 0;
};

// One worksheet in BIFF2, the oldest binary workbook format.
class CBiffSheet {
public:
    // Made on demand. Cells beyond row or column 65535 are not written.
    CBiffCell& GetCell(int row, int column) { return m_cells[{row, column}]; }
    // False, with an older file left as it was, when the file could not be written whole.
    [[nodiscard]] bool Save(const QString& path) const;

private:
    std::map<std::pair<int, int>, CBiffCell> m_cells;
};
