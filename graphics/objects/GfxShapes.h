#pragma once

#include "graphics/objects/GfxObject.h"
#include "graphics/objects/GfxShapeAttrs.h"

// The range of values that a rectangle stands for in a bar chart.
struct GfxSegment {
    double start = 0;
    double size = 100;

    bool operator==(const GfxSegment&) const = default;
};

class CGfxRect : public CGfxObject {
public:
    CGfxRect();

    const CGfxCornerStyle& GetCorners() const { return m_corners; }
    void SetCorners(const CGfxCornerStyle& corners) { Change(m_corners, corners); }
    const GfxSegment& GetSegment() const { return m_segment; }
    void SetSegment(const GfxSegment& segment) { Change(m_segment, segment); }

    GfxPointF GetTopLeft() const override;
    void BuildPath(GfxPath* path) const override;
    void CopyFrom(const CGfxObject& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

private:
    CGfxCornerStyle m_corners;
    GfxSegment m_segment;
};

// Where a line's end lies, seen from its start.
enum class GfxLineDirection : uint8_t { RightDown, RightUp, LeftDown, LeftUp };

// A diagonal of its rectangle. The stroke is the object's face, so it can have an outline of its own.
class CGfxLine : public CGfxObject {
public:
    CGfxLine();

    GfxLineDirection GetDirection() const { return m_direction; }
    void SetDirection(GfxLineDirection direction) { Change(m_direction, direction); }
    const CGfxLineAttr& GetLineAttr() const { return m_attr; }
    void SetLineAttr(const CGfxLineAttr& attr) { Change(m_attr, attr); }

    void BuildPath(GfxPath* path) const override;
    void CopyFrom(const CGfxObject& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

private:
    GfxLineDirection m_direction = GfxLineDirection::RightDown;
    CGfxLineAttr m_attr;
};

// An ellipse, a slice of one, or a ring segment.
class CGfxCircle : public CGfxObject {
public:
    CGfxCircle();

    const CGfxCircleAttr& GetCircleAttr() const { return m_attr; }
    void SetCircleAttr(const CGfxCircleAttr& attr) { Change(m_attr, attr); }

    // A negative extent mirrors the slice.
    void SetRect(const GfxRectF& rect) override;
    void BuildPath(GfxPath* path) const override;
    void CopyFrom(const CGfxObject& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

private:
    CGfxCircleAttr m_attr;
};

// What lies behind a page's objects. Only its face fill is stored.
class CGfxBackground : public CGfxObject {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 576;

    explicit CGfxBackground(int width = kDefaultWidth, int height = kDefaultHeight);

    bool IsTransparent() const { return m_style.faceFill.IsTransparent(); }
    // Takes the page's size, which is no change to be saved, and draws.
    void DrawAtSize(GfxGraphics* graphics, int width, int height);

    void Draw(GfxGraphics* graphics) override { PaintBody(graphics); }
    std::unique_ptr<CGfxObject> Clone() const override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;
};
