#include "media/core/XKeptAreas.h"

#include "media/core/Ffmpeg.h"

#include <algorithm>
#include <cstring>

namespace {

// Packed formats only: every pixel of a row takes the same bytes, half of a pair's in UYVY, so that an area may start
// or end inside a pair as the keying's do.
ptrdiff_t BytesOfPixels(const CXAVFrame& frame, int pixels) {
    return ptrdiff_t{av_image_get_linesize(frame.GetFormat(), 2, 0)} / 2 * pixels;
}

} // namespace

void CXKeptAreas::Keep(const CXAVFrame& frame, int left, int top, int width, int height) {
    const int right = std::min(left + width, frame.GetWidth());
    const int bottom = std::min(top + height, frame.GetHeight());
    left = std::max(left, 0);
    top = std::max(top, 0);
    uint8_t* const pixels = Reserve(frame, left, top, right - left, bottom - top);
    if (!pixels)
        return;
    const Area& area = m_areas.back();
    for (int row = 0; row < area.rows; ++row)
        std::memcpy(pixels + area.bytes * row,
                    frame.GetData() + static_cast<ptrdiff_t>(top + row) * frame.GetPitch() + area.offset, area.bytes);
}

uint8_t* CXKeptAreas::Reserve(const CXAVFrame& frame, int left, int top, int width, int height) {
    if (frame.IsEmpty() || width <= 0 || height <= 0 || left < 0 || top < 0 || width > frame.GetWidth() - left ||
        height > frame.GetHeight() - top)
        return nullptr;
    const Area area = {.top = top,
                       .rows = height,
                       .offset = BytesOfPixels(frame, left),
                       .bytes = static_cast<size_t>(BytesOfPixels(frame, left + width) - BytesOfPixels(frame, left)),
                       .at = m_used};
    m_used += area.bytes * area.rows;
    if (m_pixels.size() < m_used)
        m_pixels.resize(m_used);
    m_areas.push_back(area);
    return &m_pixels[area.at];
}

void CXKeptAreas::PutBack(CXAVFrame& frame) const {
    for (const Area& area : m_areas) {
        if (area.top + area.rows > frame.GetHeight() ||
            area.offset + static_cast<ptrdiff_t>(area.bytes) > BytesOfPixels(frame, frame.GetWidth()))
            continue;
        for (int row = 0; row < area.rows; ++row)
            std::memcpy(frame.GetData() + static_cast<ptrdiff_t>(area.top + row) * frame.GetPitch() + area.offset,
                        &m_pixels[area.at + area.bytes * row], area.bytes);
    }
}

void CXKeptAreas::Clear() {
    m_areas.clear();
    m_used = 0;
}
