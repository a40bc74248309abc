#pragma once

#include "graphics/objects/GfxObjectList.h"

struct CSelectionItem {
    CGfxObject* object = nullptr;
    GfxPointF offset; // the position of the group that the object lies in; (0, 0) for an object of the page

    // In page coordinates.
    GfxRectF GetShapeBounds() const { return Moved(object->GetShapeBounds(), offset.x, offset.y); }
};

// The selected objects of a page, in the order of selecting. They stay the page's: take an object out of the
// selection before deleting it.
class CSelection {
public:
    int GetCount() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // The index must be valid.
    CGfxObject* GetAt(int index) const { return GetItem(index).object; }
    const CSelectionItem& GetItem(int index) const { return m_items.at(size_t(index)); }
    const std::vector<CSelectionItem>& GetItems() const { return m_items; }
    // Null for an empty selection.
    CGfxObject* GetFirst() const { return IsEmpty() ? nullptr : m_items.front().object; }
    CGfxObject* GetLast() const { return IsEmpty() ? nullptr : m_items.back().object; }
    // -1 when it is not selected.
    int IndexOf(const CGfxObject* object) const;

    // The selected objects of that class, or of one derived from it.
    template <class Object = CGfxObject>
    std::vector<Object*> GetObjects() const {
        std::vector<Object*> objects;
        for (const CSelectionItem& item : m_items) {
            if (auto* object = dynamic_cast<Object*>(item.object))
                objects.push_back(object);
        }
        return objects;
    }
    std::vector<CGfxObject*> GetUnlockedObjects() const;

    void Clear() { m_items.clear(); }
    void Add(CGfxObject* object) { AddWithOffset(object, {}); }
    void AddWithOffset(CGfxObject* object, GfxPointF offset) { m_items.push_back({object, offset}); }
    void SelectOnly(CGfxObject* object) { m_items = {{object}}; }
    void Toggle(CGfxObject* object);
    void RemoveAt(int index) { m_items.erase(m_items.begin() + index); }
    void RemoveLocked();
    void ReplaceAt(int index, CGfxObject* object) { m_items.at(size_t(index)) = {object}; }

    // In page coordinates; all zeros for an empty selection.
    GfxRectF GetShapeBounds() const;
    // The same with each object moved by its own amount.
    GfxRectF GetShapeBounds(const std::function<GfxPointF(const CGfxObject&)>& getShift) const;

    // -1 stands for an object that is not in the list, and is passed over when restoring.
    std::vector<int> SaveIndices(const GfxObjectList& objects) const;
    void RestoreIndices(const std::vector<int>& indices, const GfxObjectList& objects);
    bool AllIn(const GfxObjectList& objects) const;

private:
    std::vector<CSelectionItem> m_items;
};

// -1 when the object is not in the list.
int FindObjectIndex(const GfxObjectList& objects, const CGfxObject* object);

// The topmost object that passes the test, or null.
CGfxObject* FindTopmostObject(const GfxObjectList& objects, const std::function<bool(const CGfxObject&)>& passes);
CGfxObject* HitTestObjects(const GfxObjectList& objects, GfxPointF point);
