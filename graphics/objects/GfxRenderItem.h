#pragma once

#include "graphics/objects/GfxTimeline.h"
#include "platform/system/Geometry.h"

enum class GfxRenderItemKind : uint8_t {
    Static = 0, // a run of objects that never change
    Keyed = 4,  // one such object that moves along a timeline
    Live = 8,
    Clock = 16,
    Timer = 24,
    ExternalText = 32,
    Crawl = 40,
    Roll = 48,
    Kxa = 64,
    Clip = 66,
    PictureSequence = 72,
};

// A piece of a page that the compositor shows as one textured rectangle.
struct GfxRenderItem {
    // The shape alone for live windows, timers, external texts and picture sequences; the whole text of a crawl or a
    // roll; room for a longer time for a clock; else the bounds.
    CRect outline{};
    CRect bounds{}; // on the page
    int first = 0;  // the first object; -1 is the background, which comes before object 0
    int end = 0;    // after the last object
    GfxRenderItemKind kind = GfxRenderItemKind::Static;
    // How many of the page's keys are this item's. Keys follow each other item by item, IN before OUT.
    int inKeys = 0;
    int outKeys = 0;
};

struct GfxRenderKey {
    GfxTransform transform{};
    uint32_t duration = 0; // milliseconds from the previous key's transform to this one

    bool operator==(const GfxRenderKey&) const = default;
};
