#pragma once

// The program that uses the object model. The designer gives objects identifiers and locks, shows external texts as
// soon as a page is loaded and frames crawls and rolls; playout drops the data lines above 608-line clips.
enum class GfxRole { Playout, RenderServer, Designer };

// Called once at start-up, before any object exists. Until then the role is Playout.
void SetGfxRole(GfxRole role);
GfxRole GetGfxRole();

inline bool IsDesignerRole() {
    return GetGfxRole() == GfxRole::Designer;
}
