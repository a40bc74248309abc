#pragma once

#include "platform/window/WndEvents.h"

class CSelection;

// The control ids of the main window's panels.
enum PanelId {
    kToolPanelId = 4500,
    kWorkAreaId,
    kObjectPanelId,
    kPageListId,
    kEffectPanelId,
    kPlaylistViewId,
    kScheduleViewId,
    kServerTestId = 4511,
};

// What the main window tells each of its panels that has this as a second base. A panel that has just been made gets
// all four calls.
class IDesignerPanel {
public:
    virtual ~IDesignerPanel() = default;

    // Pages were added, removed, moved or changed.
    virtual void RefreshPages() {}
    // That page of the library is now the current one.
    virtual void ShowPage(int /*index*/) {}
    // The current page's selection, or its objects, changed. Null comes before the page goes; keep no object.
    virtual void SetSelection(CSelection* /*selection*/) {}
    // g_LayoutFx has been replaced.
    virtual void ShowPlaySettings() {}
};

// What a panel tells the main window about the library's pages. Besides these, any notification from the effect
// panel means that it changed g_LayoutFx, and the tool palette's code is a ToolIndex.
struct PageNotify : NotifyHeader {
    enum Code {
        kPlaySettingsChanged = 1, // of some page, in the page itself
        kPagesChanged = 2,
        kShowPage = 3,
        kPageChosen = 256,
        kPagesReordered = 257,
        kNewPage = 258,
        kEditAttributes = 259,
        kDeletePage = 260,
        kContextMenu = 261,
    };

    int page = -1; // an index into the library; -1 for none
};
