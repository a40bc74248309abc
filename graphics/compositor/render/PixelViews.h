#pragma once

#include "graphics/objects/GfxPixels.h"
#include "platform/system/Geometry.h"

#include <utility>
#include <vector>

// What of the area lies inside the view; it may be empty.
GfxPixelView GetPart(const GfxPixelView& view, const CRect& area);

// Copies pixels to the location, as far as they fall inside the destination. The source's pitch is in pixels. Returns
// the part of the destination written, in its pixels; it may be empty.
CRect CopyRect32(const GfxPixelView& destination, CPoint location, const uint32_t* source, CSize size, int pitch);
CRect CopyRect32(const GfxPixelView& destination, CPoint location, const GfxPixels& source);

// The parts of a view that were written, each exactly as it was added (an area set may hold more than was added), so
// that only the rest of the view is cleared where a picture is drawn again over the one before. It keeps its memory
// from one picture to the next. For one thread at a time.
class CWrittenParts {
public:
    // In pixels of the view; what lies outside it is left out.
    void Add(const CRect& part);
    void Clear() { m_parts.clear(); }
    // Sets every pixel of the view that none of the parts holds to the value.
    void FillTheRest(const GfxPixelView& view, uint32_t value);

private:
    std::vector<CRect> m_parts;
    std::vector<int> m_edges;                 // of the bands of rows that the parts' tops and bottoms make
    std::vector<std::pair<int, int>> m_spans; // of the parts across one band
};
