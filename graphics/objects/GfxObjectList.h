#pragma once

#include "graphics/objects/GfxObject.h"

// The objects of a page or a group in drawing order. While the designer edits a text its entry is null, so everything
// that walks a list skips null entries.
using GfxObjectList = std::vector<std::unique_ptr<CGfxObject>>;

// A default object; null for the background and for codes that are not assigned.
std::unique_ptr<CGfxObject> CreateGfxObject(GfxObjectType type);

// Replaces the list by the stored objects, skipping those of unknown kinds. False when nothing there holds a list.
bool LoadGfxObjects(GfxObjectList& objects, const CFieldReader& in);
void SaveGfxObjects(const std::vector<const CGfxObject*>& objects, const CFieldWriter& out);

bool LoadGfxObjectsFromNode(GfxObjectList& objects, const CStorageNode* node, const QString& folder);
void SaveGfxObjectsToNode(const std::vector<const CGfxObject*>& objects, CStorageNode& node, const QString& folder);

// The objects of a list or a selection, without null entries.
template <class Objects>
std::vector<const CGfxObject*> ObjectsOf(const Objects& objects) {
    std::vector<const CGfxObject*> present;
    for (const auto& object : objects) {
        if (object)
            present.push_back(&*object);
    }
    return present;
}

void InsertObjects(GfxObjectList& list, size_t index, GfxObjectList objects);

// False for texts, text clocks and timers, whose size follows from their font.
bool IsScalable(GfxObjectType type);

template <class Objects>
void ScaleObjects(const Objects& objects, double sx, double sy, GfxPointF origin) {
    for (const auto& object : objects) {
        if (object && IsScalable(object->GetType()))
            object->ScaleAround(sx, sy, origin);
    }
}
