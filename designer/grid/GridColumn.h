#pragma once

#include "designer/grid/RecordSource.h"
#include "platform/system/ColorRef.h"

// A column's flags: one alignment, one kind, and any of the rest.
namespace GridColumnFlags {
constexpr uint32_t Left = 0;
constexpr uint32_t Center = 1;
constexpr uint32_t Right = 2;

constexpr uint32_t RowNumber = 0x020000;
constexpr uint32_t Button = 0x040000;
constexpr uint32_t CheckBox = 0x080000;
constexpr uint32_t OwnerEdited = 0x800000;

constexpr uint32_t OwnerColors = 0x10000000; // the owner gets DrawCell
constexpr uint32_t OwnerText = 0x20000000;   // the owner gets CellValue
constexpr uint32_t ReadOnly = 0x40000000;
constexpr uint32_t FixedWidth = 0x80000000;
} // namespace GridColumnFlags

struct GridColors {
    ColorRef selectedBack;
    ColorRef selectedText;
    ColorRef back;
    ColorRef text;
};

struct GridCell {
    CVariant value;
    QString text;
    GridColors colors;
};

struct CGridColumn {
    QString field; // empty for a column that shows none
    QString title;
    uint32_t flags = 0;
    int width = 0;
    VarType type = VarType::Empty;
    QString format; // printf codes, or those of FormatDateTime; empty for the type's default
    QString newRowText;
    int minDecimals = 2;
    int maxDecimals = 2;
    GridColors colors{};

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
    bool IsBound() const { return !field.isEmpty(); }
    // Left, Center or Right, which are also the values of TextFormat and EditStyle.
    uint32_t GetAlignment() const { return flags & (GridColumnFlags::Center | GridColumnFlags::Right); }
    QString FormatValue(const CVariant& value) const;
};
