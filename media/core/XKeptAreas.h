#pragma once

#include "media/core/XAVFrame.h"

#include <cstdint>
#include <vector>

// The pixels of some areas of a packed frame as they were before something was drawn over them in the frame itself,
// so that a copy of the frame can be made clean again: graphics keyed into a picture that its holder may have to show
// again without them. It keeps its memory from one frame to the next. For one thread at a time.
class CXKeptAreas {
public:
    // Keeps the pixels of the area, in pixels of the frame and clipped to it, as they are now. All the areas are kept
    // before any of them is written, so where two overlap, both hold the clean pixels.
    void Keep(const CXAVFrame& frame, int left, int top, int width, int height);
    // Room for the pixels of an area that lies wholly within the frame, which the caller copies there, row after row,
    // each row's bytes alone, before it writes any of them: a way to keep an area in the pass that writes over it.
    // Null where the area does not lie within the frame, and then nothing is kept. Valid until the next call.
    uint8_t* Reserve(const CXAVFrame& frame, int left, int top, int width, int height);
    // Writes the kept pixels into a frame of the same size and format, such as a copy of the one that they came from.
    void PutBack(CXAVFrame& frame) const;
    void Clear();
    bool IsEmpty() const { return m_areas.empty(); }

private:
    struct Area {
        int top;
        int rows;
        ptrdiff_t offset; // from the start of each row, in bytes
        size_t bytes;     // of each row
        size_t at;        // in m_pixels
    };

    std::vector<Area> m_areas;
    // Its first m_used bytes are the areas'. It never shrinks, so that the bytes of each frame's areas, copied over at
    // once, are not first zeroed as a vector's growth would.
    std::vector<uint8_t> m_pixels;
    size_t m_used = 0;
};
