#pragma once

#include "graphics/objects/GRFXEffectList.h"
#include "platform/system/Geometry.h"

// A page's transitions as the panels show them. They edit the first step only.

// A default step, of no type, for an empty list.
CGRFXEffect GetFirstStep(const CGRFXEffectList& list);
// Adds it to an empty list.
void SetFirstStep(CGRFXEffectList& list, const CGRFXEffect& step);
bool HasDuration(const CGRFXEffect& step);
CGRFXEffectList MakeSnapList();

// "Snap", "Fade.Push D" ...
QString FormatEffectList(const CGRFXEffectList& list);
// A menu of the types and four directions. False, with the step unchanged, when it was dismissed.
bool ChooseTransition(CPoint screenPoint, CGRFXEffect& step);
