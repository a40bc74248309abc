#include "designer/window/PanelTable.h"

#include "designer/editor/KTZEditor.h"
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

constexpr PanelDef kPanels[] = {
    {kToolPanelId, kAlways, [](int, int) { return CRect::FromSize(0, 20, 100, 144); }, Make<CToolPanel>},

    {kPageListId, kAlways, [](int, int h) { return CRect::FromSize(0, 164, 100, h - 184); }, Make<CPageListPanel>},

    {kWorkAreaId, DesignerView::Editor, [](int w, int h) { return CRect::FromSize(100, 20, w - 228, h - 168); },
     Make<CKTZEditor>},
};

} // namespace

std::span<const PanelDef> GetPanelTable() {
    return kPanels;
}
