#include "designer/document/Selection.h"

int CSelection::IndexOf(const CGfxObject* object) const {
    const auto found = std::ranges::find(m_items, object, &CSelectionItem::object);
    return found != m_items.end() ? int(found - m_items.begin()) : -1;
}

std::vector<CGfxObject*> CSelection::GetUnlockedObjects() const {
    std::vector<CGfxObject*> objects = GetObjects();
    std::erase_if(objects, std::mem_fn(&CGfxObject::IsLocked));
    return objects;
}

void CSelection::Toggle(CGfxObject* object) {
    if (const int index = IndexOf(object); index >= 0)
        RemoveAt(index);
    else
        Add(object);
}

void CSelection::RemoveLocked() {
    std::erase_if(m_items, [](const CSelectionItem& item) { return item.object->IsLocked(); });
}

GfxRectF CSelection::GetShapeBounds() const {
    return GetShapeBounds([](const CGfxObject&) { return GfxPointF{}; });
}

GfxRectF CSelection::GetShapeBounds(const std::function<GfxPointF(const CGfxObject&)>& getShift) const {
    GfxRectF all;
    for (const CSelectionItem& item : m_items) {
        const GfxPointF shift = getShift(*item.object);
        const GfxRectF bounds = Moved(item.GetShapeBounds(), shift.x, shift.y);
        if (&item == &m_items.front())
            all = bounds;
        else if (HasArea(bounds))
            RectFUnion(all, all, bounds);
    }
    return all;
}

std::vector<int> CSelection::SaveIndices(const GfxObjectList& objects) const {
    std::vector<int> indices;
    for (const CSelectionItem& item : m_items)
        indices.push_back(FindObjectIndex(objects, item.object));
    return indices;
}

void CSelection::RestoreIndices(const std::vector<int>& indices, const GfxObjectList& objects) {
    Clear();
    for (const int index : indices) {
        if (index >= 0 && index < std::ssize(objects))
            Add(objects[size_t(index)].get());
    }
}

bool CSelection::AllIn(const GfxObjectList& objects) const {
    return std::ranges::all_of(SaveIndices(objects), [](int index) { return index >= 0; });
}

int FindObjectIndex(const GfxObjectList& objects, const CGfxObject* object) {
    const auto found = std::ranges::find(objects, object, &GfxObjectList::value_type::get);
    return found != objects.end() ? int(found - objects.begin()) : -1;
}

CGfxObject* FindTopmostObject(const GfxObjectList& objects, const std::function<bool(const CGfxObject&)>& passes) {
    const auto found =
        std::find_if(objects.rbegin(), objects.rend(), [&](const auto& object) { return object && passes(*object); });
    return found != objects.rend() ? found->get() : nullptr;
}

CGfxObject* HitTestObjects(const GfxObjectList& objects, GfxPointF point) {
    return FindTopmostObject(objects, [point](const CGfxObject& object) { return object.HitTest(point.x, point.y); });
}
