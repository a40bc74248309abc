#pragma once

#include "platform/window/internal/WindowState.h"

// Lets the mouse move or resize a top-level window until the left button is released.
void BeginFrameDrag(WindowState& top, HitArea area);
// A menu or a drag has taken the mouse, and the buttons will be released where the layer does not see it.
void YieldMouse();
// The mouse has left the program's windows.
void RouteMouseLeave();
// The key state that a drag reports in place of key events.
void SetHeldKeys(uint32_t mouseKeys);
// The state that the toolkit's Alt key adds to the next injected mouse event.
void SetAltHeld(bool held);
