#include "graphics/objects/GfxGroup.h"

#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxPainting.h"

#include <utility>

namespace {

constexpr FieldKey kChildren{"GROup", "Group"};

} // namespace

void CGfxGroup::AddChild(std::unique_ptr<CGfxObject> child) {
    m_children.push_back(std::move(child));
    MarkChanged();
}

GfxObjectList CGfxGroup::ReleaseChildren() {
    for (const auto& child : m_children)
        child->MoveBy(m_rect.x, m_rect.y);
    MarkChanged();
    return std::exchange(m_children, {});
}

std::vector<CGfxElement*> CGfxGroup::GetChildren() {
    return PointersTo(m_children);
}

GfxRectF CGfxGroup::UniteChildren(GfxRectF (CGfxElement::*getBounds)() const) const {
    return Moved(UnionBounds(m_children, getBounds), m_rect.x, m_rect.y);
}

GfxPointF CGfxGroup::GetTopLeft() const {
    const GfxRectF bounds = GetShapeBounds();
    return {bounds.x, bounds.y};
}

bool CGfxGroup::HitTest(float x, float y) const {
    return std::ranges::any_of(m_children,
                               [&](const auto& child) { return child->HitTest(x - m_rect.x, y - m_rect.y); });
}

void CGfxGroup::ScaleAround(double sx, double sy, GfxPointF origin) {
    if (m_children.empty())
        return;
    ScaleObjects(m_children, sx, sy, {origin.x - m_rect.x, origin.y - m_rect.y});
    GfxPointF corner = m_children.front()->GetPosition();
    for (const auto& child : m_children)
        corner = {std::min(corner.x, child->GetPosition().x), std::min(corner.y, child->GetPosition().y)};
    MoveBy(corner.x, corner.y);
    for (const auto& child : m_children)
        child->MoveBy(-corner.x, -corner.y);
}

void CGfxGroup::EditStyle(const StyleEdit& edit) {
    if (m_children.empty())
        edit(m_style);
    for (const auto& child : m_children)
        EditStyleOf(*child, edit);
    MarkChanged();
}

const CGfxElement::Style& CGfxGroup::GetShownStyle() const {
    return m_children.empty() ? m_style : ShownStyleOf(*m_children.front());
}

void CGfxGroup::BuildPath(GfxPath* path) const {
    for (const auto& child : m_children)
        AppendShape(path, *child);
}

void CGfxGroup::PaintShadow(GfxGraphics* graphics) const {
    for (const auto& child : m_children)
        child->PaintShadow(graphics);
}

void CGfxGroup::PaintBody(GfxGraphics* graphics) const {
    for (const auto& child : m_children)
        child->PaintBody(graphics);
}

void CGfxGroup::Draw(GfxGraphics* graphics) {
    const CTransformScope scope(graphics, GetPosition());
    for (const auto& child : m_children)
        child->Draw(graphics);
}

bool CGfxGroup::IsDirty() const {
    return CGfxObject::IsDirty() || std::ranges::any_of(m_children, &CGfxObject::IsDirty);
}

void CGfxGroup::ClearDirty() {
    CGfxObject::ClearDirty();
    for (const auto& child : m_children)
        child->ClearDirty();
}

bool CGfxGroup::TakeChanged() {
    bool changed = CGfxObject::TakeChanged();
    for (const auto& child : m_children)
        changed |= child->TakeChanged();
    return changed;
}

void CGfxGroup::SetTagValue(const QString& name, const QString& value) {
    for (const auto& child : m_children)
        child->SetTagValue(name, value);
}

void CGfxGroup::CollectTagged(std::vector<CGfxObject*>* objects, QStringList* names) {
    CGfxObject::CollectTagged(objects, names);
    for (const auto& child : m_children)
        child->CollectTagged(objects, names);
}

void CGfxGroup::CopyFrom(const CGfxObject& other) {
    CGfxObject::CopyFrom(other);
    if (const auto* group = SameKind<CGfxGroup>(other))
        m_children = ClonesOf(group->m_children);
}

void CGfxGroup::CopyIdentityFrom(const CGfxObject& other) {
    CGfxObject::CopyIdentityFrom(other);
    if (const auto* group = SameKind<CGfxGroup>(other)) {
        for (size_t index = 0; index < std::min(m_children.size(), group->m_children.size()); ++index)
            m_children[index]->CopyIdentityFrom(*group->m_children[index]);
    }
}

void CGfxGroup::Load(const CFieldReader& in) {
    CGfxObject::Load(in);
    LoadGfxObjects(m_children, in.Child(kChildren));
}

void CGfxGroup::Save(const CFieldWriter& out) const {
    CGfxObject::Save(out);
    SaveGfxObjects(ObjectsOf(m_children), out.Child(kChildren));
}
