#include "graphics/compositor/render/AreaSet.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace {

// Pixels taken at a time, in a loop that the compiler vectorises: the empty rows of a crawl's window, read every field,
// are passed over at the speed of memory.
constexpr size_t kBlock = 16;

bool HasInk(const uint32_t* block) {
    uint32_t any = 0;
    for (size_t index = 0; index < kBlock; ++index)
        any |= block[index];
    return any != 0;
}

// Empty for a row without ink.
CRect FindInkInRow(const GfxPixels& pixels, int y) {
    const auto row = std::span(pixels.data).subspan(static_cast<size_t>(y) * pixels.width, pixels.width);
    size_t from = 0;
    while (from + kBlock <= row.size() && !HasInk(&row[from]))
        from += kBlock;
    size_t to = row.size();
    while (to >= from + kBlock && !HasInk(&row[to - kBlock]))
        to -= kBlock;
    const auto isInk = [](uint32_t pixel) { return pixel != 0; };
    const auto first = std::find_if(row.begin() + from, row.begin() + to, isInk);
    if (first == row.begin() + to)
        return {};
    const auto last = std::find_if(std::make_reverse_iterator(row.begin() + to), row.rend(), isInk).base();
    return {static_cast<int>(first - row.begin()), y, static_cast<int>(last - row.begin()), y + 1};
}

} // namespace

CAreaSet CAreaSet::OfInk(const GfxPixels& pixels) {
    // Fewer empty rows than this cost less than a band of their own.
    constexpr int kMinGap = 16;
    CAreaSet ink;
    for (int y = 0; y < pixels.height; ++y) {
        const CRect row = FindInkInRow(pixels, y);
        if (row.IsEmpty())
            continue;
        if (ink.IsEmpty() || y - ink.m_areas.back().bottom >= kMinGap)
            ink.m_areas.push_back(row);
        else
            ink.m_areas.back() = ink.m_areas.back().United(row);
    }
    return ink;
}

void CAreaSet::Add(CRect area) {
    if (area.IsEmpty())
        return;
    const auto overlaps = [&area](const CRect& other) { return other.Intersects(area); };
    for (auto other = std::ranges::find_if(m_areas, overlaps); other != m_areas.end();
         other = std::ranges::find_if(m_areas, overlaps)) {
        area = area.United(*other);
        m_areas.erase(other);
    }
    m_areas.push_back(area);
}

void CAreaSet::Add(const CAreaSet& other) {
    for (const CRect& area : other)
        Add(area);
}

bool CAreaSet::Intersects(const CRect& area) const {
    return std::ranges::any_of(m_areas, [&area](const CRect& own) { return own.Intersects(area); });
}

CRect CAreaSet::GetBounds() const {
    CRect bounds;
    for (const CRect& area : m_areas)
        bounds = bounds.United(area);
    return bounds;
}
