#pragma once

#include "platform/window/Bitmap.h"

#include <QStringList>
#include <vector>

// Fonts, pens, brushes and regions are plain values; nothing has to be created or released.

// The default is the dialog font. "Tahoma", "Small Fonts" and the like are mapped to a face of the same width.
struct CFont {
    QString face = QStringLiteral("Tahoma");
    int height = 11; // of the characters, in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    static CFont Normal(int height = 11) { return {.height = height}; }
    static CFont Bold(int height = 11) { return {.height = height, .bold = true}; }
    static CFont Small() { return {.face = QStringLiteral("Small Fonts"), .height = 9}; }
    bool operator==(const CFont&) const = default;
};

struct FontMetrics {
    int height = 0; // of a line
    int ascent = 0;
    int descent = 0;
};

FontMetrics GetFontMetrics(const CFont& font);
// Of one line.
CSize MeasureText(const CFont& font, const QString& text);
// The installed scalable families.
QStringList GetFontFamilies();

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, None };

struct CPen {
    ColorRef color = 0;
    int width = 1; // 0 counts as 1
    PenStyle style = PenStyle::Solid;

    static CPen None() { return {.style = PenStyle::None}; }
};

struct CBrush {
    ColorRef color = 0xFFFFFF; // kNoColor: hollow
    CBitmap pattern;           // when not null, tiled in place of the colour

    static CBrush None() { return {.color = kNoColor}; }
};

// A set of pixels.
class CRgn {
public:
    CRgn() = default;
    explicit CRgn(const CRect& rect);
    static CRgn RoundRect(const CRect& rect, CSize cornerEllipse);
    static CRgn Polygon(std::span<const CPoint> points);

    CRgn United(const CRgn& other) const;
    CRgn Intersected(const CRgn& other) const;
    CRgn Subtracted(const CRgn& other) const;
    CRgn Moved(int dx, int dy) const;

    bool IsEmpty() const;
    bool Contains(CPoint point) const;
    CRect GetBox() const;

    struct Native;
    explicit CRgn(const Native& native);
    const Native& GetNative() const;

private:
    std::shared_ptr<const Native> m_native;
};
