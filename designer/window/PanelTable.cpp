#include "designer/window/PanelTable.h"

#include "designer/editor/KTZEditor.h"
#include "designer/play/EffectPlayPanel.h"
#include "designer/play/PlaylistPanel.h"
#include "designer/play/SchedulePanel.h"
#include "designer/play/ServerTestWnd.h"
#include "designer/window/ObjectSidePanel.h"
#include "designer/window/PageListPanel.h"
#include "designer/window/ToolPanel.h"

namespace {

template <class Panel>
std::unique_ptr<Panel> Construct(CPageLibrary& library) {
    if constexpr (std::is_constructible_v<Panel, CPageLibrary&>)
        return std::make_unique<Panel>(library);
    else
        return std::make_unique<Panel>();
}

// For a flat panel, a dialog used as a page, or anything with a Create(parent, id). Its constructor takes the library
// or nothing.
template <class Panel>
std::unique_ptr<CWnd> Make(CWnd* parent, int id, CPageLibrary& library) {
    std::unique_ptr<Panel> panel = Construct<Panel>(library);
    if constexpr (std::is_base_of_v<CFPWindow, Panel>)
        panel->Create(parent, id, {});
    else if constexpr (requires { panel->CreateDlgWindow(parent, id); })
        panel->CreateDlgWindow(parent, id);
    else
        panel->Create(parent, id);
    return panel;
}

constexpr std::optional<DesignerView> kAlways;

CRect GetShowPlace(int width, int height) {
    return CRect::FromSize(100, 20, width - 228, height - 40);
}

constexpr PanelDef kPanels[] = {
    {kToolPanelId, kAlways, [](int, int) { return CRect::FromSize(0, 20, 100, 144); }, Make<CToolPanel>},

    {kPageListId, kAlways, [](int, int h) { return CRect::FromSize(0, 164, 100, h - 184); }, Make<CPageListPanel>},

    {kEffectPanelId, kAlways, [](int w, int) { return CRect::FromSize(w - 128, 20, 128, 244); },
     Make<CEffectPlayPanel>},

    {kServerTestId, kAlways, [](int w, int) { return CRect::FromSize(w - 128, 264, 128, 84); }, Make<CServerTestWnd>},

    {kPlaylistViewId, DesignerView::Playlist, GetShowPlace, Make<CPlaylistPanel>},

    {kScheduleViewId, DesignerView::Scheduler, GetShowPlace, Make<CSchedulePanel>},

    {kWorkAreaId, DesignerView::Editor, [](int w, int h) { return CRect::FromSize(100, 20, w - 228, h - 168); },
     Make<CKTZEditor>},

    {kObjectPanelId, DesignerView::Editor, [](int w, int h) { return CRect::FromSize(100, h - 148, w - 100, 128); },
     Make<CObjectSidePanel>},
};

} // namespace

std::span<const PanelDef> GetPanelTable() {
    return kPanels;
}
