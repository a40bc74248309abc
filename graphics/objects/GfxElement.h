#pragma once

#include "graphics/objects/GfxFill.h"
#include "graphics/objects/GfxGeometry.h"
#include "graphics/objects/GfxStyles.h"

#include <functional>
#include <memory>
#include <vector>

// What every drawable thing has, be it an object of a page or a run of text: a place in page pixels, a tag, an
// outline, a face and a shadow. An element is used by one thread at a time; another thread works on a clone.
//
// Every setter raises two flags that are cleared separately: dirty (not saved yet) and changed (to be drawn again).
class CGfxElement {
public:
    static constexpr int kMaxTagLength = 254;

    CGfxElement(const CGfxElement&) = delete;
    CGfxElement& operator=(const CGfxElement&) = delete;
    virtual ~CGfxElement() = default;

    // Visits this element, then everything inside it, until the visitor returns false.
    bool ForEach(const std::function<bool(CGfxElement& element, int depth)>& visit, int depth = 0);
    // A group's objects or a text's items.
    virtual std::vector<CGfxElement*> GetChildren() { return {}; }

    // The name by which a playlist or a command addresses the element; empty when it has none.
    const QString& GetTag() const { return m_tag; }
    void SetTag(const QString& tag);

    virtual GfxRectF GetRect() const { return m_rect; }
    // A negative extent reaches to the other side of the position.
    virtual void SetRect(const GfxRectF& rect);
    GfxPointF GetPosition() const { return {m_rect.x, m_rect.y}; }
    void SetPosition(float x, float y);
    void MoveBy(float dx, float dy) { SetPosition(m_rect.x + dx, m_rect.y + dy); }
    virtual GfxPointF GetTopLeft() const { return GetPosition(); }
    // Degrees. Only the compositor applies it.
    float GetRotation() const { return m_rotation; }
    void SetRotation(float degrees) { Change(m_rotation, degrees); }

    // The shape alone; with its outline; with its shadow too; and everything that drawing can touch.
    virtual GfxRectF GetShapeBounds() const;
    virtual GfxRectF GetOutlineBounds() const;
    virtual GfxRectF GetVisualBounds() const;
    virtual GfxRectF GetDrawBounds() const { return GetVisualBounds(); }
    virtual bool HitTest(float x, float y) const;

    void SetLineStyle(const CGfxLineStyle& style);
    void SetFaceFill(const CGfxFill& fill);
    void SetLineFill(const CGfxFill& fill);
    void SetShadowFill(const CGfxFill& fill);
    void SetShadowStyle(const CGfxShadowStyle& style);
    CGfxLineStyle GetLineStyle() const { return GetShownStyle().line; }
    CGfxFill GetFaceFill() const { return GetShownStyle().faceFill; }
    CGfxFill GetLineFill() const { return GetShownStyle().lineFill; }
    CGfxFill GetShadowFill() const { return GetShownStyle().shadowFill; }
    CGfxShadowStyle GetShadowStyle() const { return GetShownStyle().shadow; }
    // Takes the other element's own five records, without passing them on to children.
    void CopyStyle(const CGfxElement& other) { Change(m_style, other.m_style); }

    // Puts the shape's outline into an empty path. Unless a kind says otherwise, that is its rectangle.
    virtual void BuildPath(GfxPath* path) const;
    virtual void PaintShadow(GfxGraphics* graphics) const;
    virtual void PaintBody(GfxGraphics* graphics) const;

    virtual bool IsDirty() const { return m_dirty; }
    // Clears both flags.
    virtual void ClearDirty();
    // Returns the changed flag and clears it.
    virtual bool TakeChanged();
    void MarkChanged() { m_dirty = m_changed = true; }

protected:
    struct Style {
        CGfxLineStyle line;
        CGfxShadowStyle shadow;
        CGfxFill lineFill;
        CGfxFill faceFill;
        CGfxFill shadowFill{0x40000000};
    };
    using StyleEdit = std::function<void(Style&)>;

    CGfxElement() = default;

    // The style setters and getters go through these two, so that an element made of others can pass them on.
    virtual void EditStyle(const StyleEdit& edit);
    virtual const Style& GetShownStyle() const { return m_style; }
    static void EditStyleOf(CGfxElement& element, const StyleEdit& edit) { element.EditStyle(edit); }
    static const Style& ShownStyleOf(const CGfxElement& element) { return element.GetShownStyle(); }
    // A black outline around a face of one colour.
    void InitStyle(float outlineWidth, uint32_t faceColor);

    virtual void LoadStyle(const CFieldReader& in);
    virtual void SaveStyle(const CFieldWriter& out) const;
    virtual float GetDefaultOutlineWidth() const { return 1; }

    // Shadow, then face and outline.
    void Paint(GfxGraphics* graphics) const;
    void PaintPath(GfxGraphics* graphics, GfxPath* path) const;
    void PaintShadowPath(GfxGraphics* graphics, GfxPath* path) const;
    void PaintBodyPath(GfxGraphics* graphics, GfxPath* path) const;
    // For an element made of others: adds the shape of each to the path.
    static void AppendShape(GfxPath* path, const CGfxElement& element);

    template <class Element>
    static std::vector<CGfxElement*> PointersTo(const std::vector<std::unique_ptr<Element>>& elements) {
        std::vector<CGfxElement*> pointers;
        for (const auto& element : elements)
            pointers.push_back(element.get());
        return pointers;
    }

    template <class Element>
    static std::vector<std::unique_ptr<Element>> ClonesOf(const std::vector<std::unique_ptr<Element>>& elements) {
        std::vector<std::unique_ptr<Element>> clones;
        for (const auto& element : elements)
            clones.push_back(element->Clone());
        return clones;
    }

    template <class Value>
    void Change(Value& member, const Value& value) {
        member = value;
        MarkChanged();
    }

    QString m_tag;
    Style m_style;
    GfxRectF m_rect{};
    float m_rotation = 0;

private:
    bool m_dirty = false;
    bool m_changed = false;
};

// The union of one kind of bounds over a range of pointers to elements. The first element always counts, a later one
// only when it has an area.
template <class Elements>
GfxRectF UnionBounds(const Elements& elements, GfxRectF (CGfxElement::*getBounds)() const) {
    GfxRectF all{};
    bool first = true;
    for (const auto& element : elements) {
        if (!element)
            continue;
        const GfxRectF bounds = ((*element).*getBounds)();
        if (first)
            all = bounds;
        else if (HasArea(bounds))
            RectFUnion(all, all, bounds);
        first = false;
    }
    return all;
}

template <class Elements>
GfxRectF UnionShapeBounds(const Elements& elements) {
    return UnionBounds(elements, &CGfxElement::GetShapeBounds);
}

template <class Elements>
GfxRectF UnionOutlineBounds(const Elements& elements) {
    return UnionBounds(elements, &CGfxElement::GetOutlineBounds);
}

template <class Elements>
GfxRectF UnionVisualBounds(const Elements& elements) {
    return UnionBounds(elements, &CGfxElement::GetVisualBounds);
}
