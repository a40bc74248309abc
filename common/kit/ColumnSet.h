#pragma once

#include "common/kit/Theme.h"

#include <QString>
#include <vector>

// A column's format word. Bits not named here stay in the record for the owner's own drawing.
namespace ColumnFormat {
constexpr uint32_t Left = 0x0; // the three alignments equal those of TextFormat
constexpr uint32_t Center = 0x1;
constexpr uint32_t Right = 0x2;
constexpr uint32_t AlignMask = 0x3;
constexpr uint32_t Hidden = 1u << 16; // until the user shows it
constexpr uint32_t Fixed = 1u << 31;  // neither the user nor a stored layout changes the width
} // namespace ColumnFormat

struct HeaderColors {
    ColorRef top = g_Theme.ThemeHeaderTop;
    ColorRef bottom = g_Theme.ThemeHeaderBottom;
    ColorRef text = g_Theme.ThemeHeaderText;
    ColorRef innerShadow = g_Theme.ThemeHeaderInnerShadow;
    ColorRef light = g_Theme.ThemeHeaderLight;
    ColorRef shadow = g_Theme.ThemeHeaderShadow;
};

// One column of a list or tree.
struct CxColumn {
    uint32_t id = 0; // the owner's, and the column's key in the settings
    int width = 0;
    QString title;
    uint32_t format = 0;
    int lineWidth = 1; // of the line at the right edge; 0 draws none
    bool fixedWidth = false;
    bool hidden = false;
    HeaderColors colors;

    uint32_t GetAlignment() const { return format & ColumnFormat::AlignMask; }
    int GetShownWidth() const { return hidden ? 0 : width; }
};

// Columns in display order. A hidden column keeps its position.
class CMColumnSet {
public:
    int GetCount() const { return int(m_columns.size()); }
    bool IsEmpty() const { return m_columns.empty(); }
    // The position must be valid.
    CxColumn& operator[](int position) { return m_columns[size_t(position)]; }
    const CxColumn& operator[](int position) const { return m_columns[size_t(position)]; }
    auto begin() const { return m_columns.begin(); }
    auto end() const { return m_columns.end(); }

    // Returns the position.
    int Append(const CxColumn& column);
    // The position of the first column with that id, or -1.
    int FindColumn(uint32_t id) const;
    // Puts a column before the one now at `to`; a negative `to` is the end. False when there is no such column.
    bool MoveColumn(int from, int to);
    void Assign(const CMColumnSet& other) { *this = other; }
    void Clear() { m_columns.clear(); }

    // Becomes the default set, changed by what the section holds. False when the default set is empty.
    bool LoadLayout(const CMColumnSet& defaults, const QString& file, const QString& section);
    // Replaces the section by one key per column id: "<position> <visible> <width>".
    void SaveLayout(const QString& file, const QString& section) const;

private:
    std::vector<CxColumn> m_columns;
};
