#pragma once

#include "graphics/compositor/items/GRFXPlane.h"

class CGfxLayout;

// Puts the texts and property texts into the page's tagged objects, from the last pair to the first.
void ApplyTags(CGfxLayout& page, const LayerTags& tags);

// The items that show a page without groups, bottom to top, armed to come on with the transitions. What lies outside
// the layer or is too large to be held is left out.
std::vector<std::shared_ptr<CGRFXPlane>> BuildItems(CGfxLayout& page, const PlaneSite& site,
                                                    const CGRFXEffectList& effects);
