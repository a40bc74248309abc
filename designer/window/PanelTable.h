#pragma once

#include "designer/window/DesignerPanel.h"

#include <memory>
#include <optional>
#include <span>

class CPageLibrary;

// What takes turns in the centre of the main window.
enum class DesignerView { Editor, Playlist, Scheduler };

// A child of the main window, which makes, places and destroys it.
struct PanelDef {
    PanelId id;
    std::optional<DesignerView> view; // it exists in this view only
    // From the main window's client size.
    CRect (*getPlace)(int width, int height);
    // The object with its window made; the main window then places and shows it.
    std::unique_ptr<CWnd> (*create)(CWnd* parent, int id, CPageLibrary& library);
};

std::span<const PanelDef> GetPanelTable();
