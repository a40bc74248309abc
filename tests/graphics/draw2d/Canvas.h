#pragma once

#include "graphics/draw2d/GfxFlatApi.h"
#include "tests/support/TestSupport.h"

constexpr GfxColor kBlack = 0xFF000000;
constexpr GfxColor kWhite = 0xFFFFFFFF;
constexpr GfxColor kRed = 0xFFFF0000;
constexpr GfxColor kBlue = 0xFF0000FF;

inline void PrintTo(const GfxRect& rect, std::ostream* out) {
    *out << rect.x << ',' << rect.y << ' ' << rect.width << 'x' << rect.height;
}

inline void PrintTo(const GfxRectF& rect, std::ostream* out) {
    *out << rect.x << ',' << rect.y << ' ' << rect.width << 'x' << rect.height;
}

// Transparent top-down pixels with a drawing context on them.
class CCanvas {
public:
    CCanvas(int width, int height)
        : pixels(width * height), m_width(width),
          m_graphics(GfxGraphicsRef::FromBuffer(width, height, width * kGfxBytesPerPixel, pixels.data())) {}

    operator GfxGraphics*() const { return m_graphics; }
    GfxColor At(int x, int y) const { return pixels.at(y * m_width + x); }
    int Alpha(int x, int y) const { return At(x, y) >> 24; }

    // In pixels, each counted by its alpha.
    double Area() const {
        double area = 0;
        for (const GfxColor pixel : pixels)
            area += (pixel >> 24) / 255.0;
        return area;
    }

    // The box around everything drawn.
    GfxRect Ink() const {
        int left = m_width, right = 0, top = -1, bottom = 0;
        for (int i = 0; i < std::ssize(pixels); ++i) {
            if (pixels[i] == 0)
                continue;
            left = std::min(left, i % m_width);
            right = std::max(right, i % m_width + 1);
            top = top < 0 ? i / m_width : top;
            bottom = i / m_width + 1;
        }
        return top < 0 ? GfxRect{} : GfxRect{left, top, right - left, bottom - top};
    }

    // '#' for an opaque pixel, '.' for an untouched one, '+' for any other.
    std::string Row(int y) const {
        std::string row;
        for (int x = 0; x < m_width; ++x)
            row += Alpha(x, y) == 255 ? '#' : Alpha(x, y) == 0 ? '.' : '+';
        return row;
    }

    std::vector<GfxColor> pixels;

private:
    int m_width;
    GfxGraphicsRef m_graphics;
};

// A one-coloured PNG file.
inline QString WritePicture(const CScratchFolder& folder, const QString& name, const QString& color) {
    const QString path = folder.Path(name);
    EXPECT_EQ(RunTool("convert", {"-size", "6x4", "xc:" + color, "PNG32:" + path}).exitCode, 0);
    return path;
}
