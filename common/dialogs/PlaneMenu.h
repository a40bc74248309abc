#pragma once

#include "platform/system/Geometry.h"

// Lets the operator pick a graphics plane (0 to 5) or a logo plane (-1 to -3) from a menu whose top right corner lies
// at the screen point. False, with the plane unchanged, when nothing was chosen.
bool ChoosePlaneMenu(int32_t& plane, CPoint screenPoint, bool checkCurrent = true);
