#pragma once

#include "graphics/objects/GfxStyles.h"

#include <array>

enum class GfxCornerKind : uint8_t { Round, Cut, Inverted };

// A rectangle's corners.
struct CGfxCornerStyle {
    enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kCornerCount };

    std::array<float, kCornerCount> radius{}; // 100 is half the smaller side
    std::array<GfxCornerKind, kCornerCount> style{};

    void Reset() { *this = {}; }
    bool IsPlain() const { return *this == CGfxCornerStyle{}; }
    bool operator==(const CGfxCornerStyle&) const = default;

    void Load(const CFieldReader& in);
    void Save(const CFieldWriter& out) const;
};

// A line object's stroke.
struct CGfxLineAttr {
    float size = 5;
    GfxDashStyle dash = GfxDashStyle::Solid;

    void Reset() { *this = {}; }
    bool operator==(const CGfxLineAttr&) const = default;

    void Load(const CFieldReader& in);
    void Save(const CFieldWriter& out) const;
};

// The part of its ellipse that a circle object shows. Start and size run clockwise from 12 o'clock, in units of which
// `total` make a full turn.
struct CGfxCircleAttr {
    double total = 360;
    double start = 0;
    double size = 360;
    bool show = true;
    float radialOffset = 0; // percent of the object's size by which the slice is pulled out
    float cut = 0;          // percent of the object's size that the hole takes

    void Reset() { *this = {}; }
    bool HasValidTotal() const;
    // Brings the start, and a size of more than one turn, into one turn.
    void Normalize();
    bool operator==(const CGfxCircleAttr&) const = default;

    void Load(const CFieldReader& in);
    void Save(const CFieldWriter& out) const;
};
