#include "graphics/objects/GfxRole.h"

#include <atomic>

namespace {

std::atomic<GfxRole> g_role{GfxRole::Playout};

} // namespace

void SetGfxRole(GfxRole role) {
    g_role = role;
}

GfxRole GetGfxRole() {
    return g_role;
}
