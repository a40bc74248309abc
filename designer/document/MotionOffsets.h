#pragma once

#include "designer/document/Selection.h"

// Where objects are along their timelines. A motion key above 0 is that many milliseconds into the exit timeline; any
// other is that far back along the entry timeline. Offsets are in page coordinates.

// Nothing when the object has no timeline for that key.
std::optional<GfxPointF> GetObjectOffsetAt(int key, const CGfxObject& object);
// Makes the exit timeline pass through the offset at that key. Keys below 1 are ignored.
void SetObjectOffsetAt(int key, CGfxObject& object, GfxPointF offset);

CGfxObject* HitTestAtKey(int key, GfxPointF point, const GfxObjectList& objects);
GfxRectF GetSelectionFrameAtKey(int key, const CSelection& selection);
