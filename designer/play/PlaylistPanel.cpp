#include "designer/play/PlaylistPanel.h"

void CPlaylistPanel::AddColumns() {
    using namespace GridColumnFlags;
    const auto addSeconds = [this](const char* field, const char* title, uint32_t flags, int width) {
        AddColumn(field, VarType::R8, title, flags | OwnerColors | Right, width);
        m_grid.GetColumn(m_grid.GetColumnCount() - 1).minDecimals = 0;
    };
    AddNameAndEffectColumns();
    addSeconds("Still", "Stay", 0, 48);
    addSeconds("Total", "Total", ReadOnly, 56);
    AddPlaneColumns();
}
