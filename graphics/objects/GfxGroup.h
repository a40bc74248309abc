#pragma once

#include "graphics/objects/GfxObjectList.h"

// Objects that are moved, scaled and styled together. Their coordinates are relative to the group's position.
class CGfxGroup : public CGfxObject {
public:
    CGfxGroup() : CGfxObject(GfxObjectType::Group) {}

    // Whoever changes the list calls MarkChanged.
    GfxObjectList& GetObjects() { return m_children; }
    const GfxObjectList& GetObjects() const { return m_children; }
    void AddChild(std::unique_ptr<CGfxObject> child);
    // Empties the group and returns its children in the coordinates of the group's parent.
    GfxObjectList ReleaseChildren();

    std::vector<CGfxElement*> GetChildren() override;
    GfxRectF GetRect() const override { return UniteChildren(&CGfxElement::GetRect); }
    GfxRectF GetShapeBounds() const override { return UniteChildren(&CGfxElement::GetShapeBounds); }
    GfxRectF GetOutlineBounds() const override { return UniteChildren(&CGfxElement::GetOutlineBounds); }
    GfxRectF GetVisualBounds() const override { return UniteChildren(&CGfxElement::GetVisualBounds); }
    GfxPointF GetTopLeft() const override;
    bool HitTest(float x, float y) const override;
    void ScaleAround(double sx, double sy, GfxPointF origin) override;

    void BuildPath(GfxPath* path) const override;
    void PaintShadow(GfxGraphics* graphics) const override;
    void PaintBody(GfxGraphics* graphics) const override;
    void Draw(GfxGraphics* graphics) override;

    bool IsDirty() const override;
    void ClearDirty() override;
    bool TakeChanged() override;
    void SetTagValue(const QString& name, const QString& value) override;
    void CollectTagged(std::vector<CGfxObject*>* objects, QStringList* names) override;

    void CopyFrom(const CGfxObject& other) override;
    void CopyIdentityFrom(const CGfxObject& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

protected:
    explicit CGfxGroup(GfxObjectType type) : CGfxObject(type) {}

    virtual GfxRectF UniteChildren(GfxRectF (CGfxElement::*getBounds)() const) const;
    void EditStyle(const StyleEdit& edit) override;
    // The first child's.
    const Style& GetShownStyle() const override;

    GfxObjectList m_children; // without null entries
};
