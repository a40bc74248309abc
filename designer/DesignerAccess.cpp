#include "designer/DesignerAccess.h"

#include "designer/editor/KTZEditor.h"
#include "designer/window/DesignerMainWnd.h"
#include "designer/window/ToolPanel.h"

namespace {

CGfxLayoutFx MakeStartSettings() {
    CGfxLayoutFx settings;
    settings.transitions.Add(GfxTransitionType::Snap);
    return settings;
}

template <class Panel>
Panel* FindPanel(PanelId id) {
    const CDesignerMainWnd* main = GetDesignerMainWnd();
    return main ? main->GetDlgItem<Panel>(id) : nullptr;
}

} // namespace

CGfxLayoutFx g_LayoutFx = MakeStartSettings();

CKTZEditor* GetEditorWnd() {
    return FindPanel<CKTZEditor>(kWorkAreaId);
}

CDesignPage* GetCurrentPage() {
    const CDesignerMainWnd* main = GetDesignerMainWnd();
    return main ? main->GetCurrentPage() : nullptr;
}

bool EditorCommand(EditorCmdCode code, const EditorParams& params, bool notify, bool redraw) {
    CKTZEditor* editor = GetEditorWnd();
    return editor && editor->ExecuteCommand(code, params, notify, redraw);
}

void AddUndoStepToCurrentPage(int code, const QString& name) {
    if (CDesignPage* page = GetCurrentPage())
        page->AddUndoStep(code, name);
}

void RedrawEditorWnd() {
    if (CKTZEditor* editor = GetEditorWnd())
        editor->RedrawWindow();
}

void UpdatePageBarsOfCurrent() {
    if (CDesignerMainWnd* main = GetDesignerMainWnd())
        main->UpdatePageBars(main->GetCurrentPage());
}

void ShowToolInPalette(ToolIndex tool) {
    if (auto* palette = FindPanel<CToolPanel>(kToolPanelId))
        palette->SetCurrentTool(tool);
}
