#pragma once

#include "graphics/objects/GfxPixels.h"
#include "platform/system/Geometry.h"

#include <vector>

// A few rectangles that do not overlap and together hold everything that was added, and possibly more.
class CAreaSet {
public:
    // The pixels that are not transparent black, in bands of rows.
    static CAreaSet OfInk(const GfxPixels& pixels);

    void Add(CRect area);
    void Add(const CAreaSet& other);

    bool IsEmpty() const { return m_areas.empty(); }
    bool Intersects(const CRect& area) const;
    CRect GetBounds() const;
    auto begin() const { return m_areas.begin(); }
    auto end() const { return m_areas.end(); }
    bool operator==(const CAreaSet&) const = default;

private:
    std::vector<CRect> m_areas;
};
