#pragma once

#include "platform/window/DrawingTools.h"

#include <initializer_list>
#include <optional>

class CWnd;

namespace TextFormat {
constexpr uint32_t Left = 0x0;
constexpr uint32_t Center = 0x1;
constexpr uint32_t Right = 0x2;
constexpr uint32_t VCenter = 0x4; // with SingleLine
constexpr uint32_t Bottom = 0x8;  // with SingleLine
constexpr uint32_t WordBreak = 0x10;
constexpr uint32_t SingleLine = 0x20;
constexpr uint32_t ExpandTabs = 0x40;
constexpr uint32_t NoClip = 0x100;
constexpr uint32_t NoPrefix = 0x800; // otherwise "&x" underlines the x and "&&" is one "&"
constexpr uint32_t PathEllipsis = 0x4000;
constexpr uint32_t EndEllipsis = 0x8000;
constexpr uint32_t WordEllipsis = 0x40000;

// One line, as it stands, centred vertically; and the same shortened to fit, as in the cell of a list.
constexpr uint32_t Line = SingleLine | VCenter | NoPrefix;
constexpr uint32_t Cell = Line | WordEllipsis;
} // namespace TextFormat

// How pens and brushes combine with what is there. Drawing twice in any mode but Copy restores the picture.
enum class DrawMode { Copy, Xor, NotXor, Not };

// A drawing context: the current tools and a place to draw. Window thread only.
// Rectangles exclude their right and bottom edges, lines omit their last pixel, and only text is anti-aliased.
// Drawing on a window changes its retained picture, which reaches the screen whole, so nothing flickers.
class CDC {
public:
    // Draws into the bitmap, which must outlive the context.
    explicit CDC(CBitmap& bitmap);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A context starts with a black pen, a white brush, black text on no background, and its window's font.
    void SetPen(const CPen& pen) { m_state.pen = pen; }
    void SetBrush(const CBrush& brush) { m_state.brush = brush; }
    void SetFont(const CFont& font) { m_state.font = font; }
    void SetTextColor(ColorRef color) { m_state.textColor = color; }
    // Behind text; kNoColor is transparent.
    void SetBkColor(ColorRef color) { m_state.backColor = color; }
    void SetDrawMode(DrawMode mode) { m_state.mode = mode; }
    const CFont& GetFont() const { return m_state.font; }

    // Moves everything drawn afterwards.
    void OffsetOrigin(int dx, int dy);
    void IntersectClipRect(const CRect& rect);
    void IntersectClipRgn(const CRgn& region);
    void ExcludeClipRect(const CRect& rect);
    // In OnPaint, the part that needs painting.
    CRect GetClipBox() const;
    // Whether the clipping leaves any, and all, of the rectangle to be drawn.
    bool IsVisible(const CRect& rect) const;
    bool IsWhollyVisible(const CRect& rect) const;
    // Tools, origin and clipping; CSavedDC pairs the two.
    void Save();
    void Restore();

    void SetPixel(int x, int y, ColorRef color);
    ColorRef GetPixel(int x, int y) const;
    void MoveTo(int x, int y) { m_state.position = {x, y}; }
    void LineTo(int x, int y);
    // One pixel wide, whatever the pen.
    void DrawLine(CPoint from, CPoint to, ColorRef color);
    void Polyline(std::span<const CPoint> points);
    void Polyline(std::initializer_list<CPoint> points) { Polyline(std::span(points.begin(), points.size())); }

    // Outlined with the pen and filled with the brush.
    void Polygon(std::span<const CPoint> points);
    void Polygon(std::initializer_list<CPoint> points) { Polygon(std::span(points.begin(), points.size())); }
    void Rectangle(const CRect& rect);
    void RoundRect(const CRect& rect, CSize cornerEllipse);
    void Ellipse(const CRect& rect);

    void FillSolidRect(const CRect& rect, ColorRef color);
    void FillRect(const CRect& rect, const CBrush& brush);
    void FillGradient(const CRect& rect, ColorRef from, ColorRef to, bool horizontal);
    void FillRgn(const CRgn& region, const CBrush& brush);
    void FrameRect(const CRect& rect, ColorRef color);
    void FrameRgn(const CRgn& region, ColorRef color, CSize thickness);
    void Draw3dRect(const CRect& rect, ColorRef topLeft, ColorRef bottomRight);
    void InvertRect(const CRect& rect);

    // Blended by the bitmap's alpha, and by `opacity` (0 to 255).
    void DrawBitmap(int x, int y, const CBitmap& bitmap, int opacity = 255);
    void DrawBitmap(int x, int y, const CBitmap& bitmap, const CRect& source, int opacity = 255);
    void StretchBitmap(const CRect& target, const CBitmap& bitmap, bool smooth = true);
    // A copy of what has been drawn there. On a window, what shows there: its children's drawing too.
    CBitmap Grab(const CRect& rect) const;
    // On a child window: what its parent paints beneath it, for a window with no background of its own. Its parent
    // keeps nothing beneath it.
    void DrawParentBackground();

    // Returns the height of the text.
    int DrawText(const QString& text, const CRect& rect, uint32_t format);
    // The size that DrawText needs for the text when it may be `width` wide.
    CSize CalcTextSize(const QString& text, int width, uint32_t format) const;
    // x and y are the top left corner of the line.
    void TextOut(int x, int y, const QString& text);
    CSize GetTextExtent(const QString& text) const { return MeasureText(m_state.font, text); }
    FontMetrics GetTextMetrics() const { return GetFontMetrics(m_state.font); }

protected:
    CDC(const CWnd* window, bool wholeWindow);

private:
    class Painter;
    struct Target;
    struct State {
        CPen pen;
        CBrush brush;
        CFont font;
        ColorRef textColor = 0;
        ColorRef backColor = kNoColor;
        DrawMode mode = DrawMode::Copy;
        CPoint position;
        CPoint origin; // of the coordinates, in the picture
        CRgn clip;     // in the picture's coordinates
    };

    std::unique_ptr<Target> m_target;
    State m_state;
    std::vector<State> m_saved;
};

// Draws on a window's client area at any time; what is drawn stays until that part is painted again.
class CClientDC : public CDC {
public:
    explicit CClientDC(const CWnd* window) : CDC(window, false) {}
};

// The same over the whole window, its border included, with (0, 0) at the border's corner.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(const CWnd* window) : CDC(window, true) {}
};

// Puts a context's tools, origin and clipping back at the end of a scope.
class CSavedDC {
public:
    explicit CSavedDC(CDC& dc) : m_dc(dc) { m_dc.Save(); }
    ~CSavedDC() { m_dc.Restore(); }
    CSavedDC(const CSavedDC&) = delete;
    CSavedDC& operator=(const CSavedDC&) = delete;

private:
    CDC& m_dc;
};

// The size of a text as CDC::DrawText would lay it out within `width`.
CSize CalcTextSize(const CFont& font, const QString& text, int width, uint32_t format);
