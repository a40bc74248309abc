#pragma once

#include "graphics/objects/GfxGroup.h"

// A group with a box of its own, in which it lays its children out. All shadows lie behind all bodies.
class CGfxChart : public CGfxGroup {
public:
    // Fits the children to the box. Scaling does so by itself; call it after changing the children or their values.
    virtual void LayoutSegments() = 0;

    GfxRectF GetRect() const override { return m_rect; }
    void ScaleAround(double sx, double sy, GfxPointF origin) override;
    void Draw(GfxGraphics* graphics) override;
    void Load(const CFieldReader& in) override;

protected:
    using CGfxGroup::CGfxGroup;

    GfxRectF UniteChildren(GfxRectF (CGfxElement::*getBounds)() const) const override;
};

// A pie chart: circles that each fill the whole box and show their own slice of it.
class CGfxPye : public CGfxChart {
public:
    CGfxPye() : CGfxChart(GfxObjectType::Pye) {}

    void LayoutSegments() override;
};

// The side from which bars grow.
enum class GfxBarBase : uint8_t { Bottom, Left, Top, Right };

struct GfxBarSettings {
    double fullValue = 100; // the value of a bar as long as the box
    float gap = 0;
    GfxBarBase baseLine = GfxBarBase::Bottom;
    uint8_t gapType = 0; // 0: the gap is in percent of the box; else in pixels

    bool operator==(const GfxBarSettings&) const = default;
};

// A bar chart: rectangles side by side, each placed by its segment.
class CGfxBar : public CGfxChart {
public:
    CGfxBar() : CGfxChart(GfxObjectType::Bar) {}

    const GfxBarSettings& GetSettings() const { return m_settings; }
    void SetSettings(const GfxBarSettings& settings) { Change(m_settings, settings); }

    // Also reduces a gap that would leave no room for the bars.
    void LayoutSegments() override;
    void CopyFrom(const CGfxObject& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

private:
    float FitGap(float across);

    GfxBarSettings m_settings;
};
