#pragma once

#include "platform/system/ColorRef.h"
#include "platform/system/Geometry.h"

#include <QString>
#include <array>

class CDC;

struct RowColorValues {
    ColorRef colorA = 0;
    ColorRef colorB = 0;
    // 0 is flat; any other is one more than the GradientMode bits.
    uint8_t mode = 0;
    ColorRef text = 0;

    bool operator==(const RowColorValues&) const = default;
};

// How one kind of row looks in the clip lists.
struct ListColorStyle {
    const char* name;
    const char* key;
    RowColorValues defaults;
    RowColorValues current = defaults;
};

// The order of PlaylistColors.
enum class RowStyle { ClipNormal, ClipBad, ClipNetwork, ClipPlaying, ClipCued, ClipFinished, Note, Live, Event, Count };

// For the window thread.
extern std::array<ListColorStyle, size_t(RowStyle::Count)> PlaylistColors;

inline const RowColorValues& GetRowColorValues(RowStyle style) {
    return PlaylistColors.at(size_t(style)).current;
}

// Fills the rectangle and sets the context's text colour.
void PaintRowColors(CDC& dc, const CRect& rect, const RowColorValues& values);

// The text form is "A,B,mode,text". Fields that a text lacks keep their values.
QString FormatColorStyle(const ListColorStyle& style);
void ParseColorStyle(ListColorStyle& style, const QString& text);
void ResetColorStyle(ListColorStyle& style);

// The settings hold only the styles that differ from their defaults.
void LoadPlaylistColors();
void SavePlaylistColors();
