#pragma once

#include "designer/commands/EditorParams.h"
#include "designer/document/DesignPage.h"

// How panels, pages and tools reach the one main window. Without it, or without the work area, which exists in the
// Editor view only, these answer null or false and do nothing. Window thread only.

class CDesignerMainWnd;
class CKTZEditor;
enum class ToolIndex;

CDesignerMainWnd* GetDesignerMainWnd();
CKTZEditor* GetEditorWnd();
CDesignPage* GetCurrentPage();

// See CKTZEditor::ExecuteCommand.
bool EditorCommand(EditorCmdCode code, const EditorParams& params = {}, bool notify = true, bool redraw = true);
// For a change that is made directly, before making it.
void AddUndoStepToCurrentPage(int code, const QString& name);

// Paints the work area's picture again, without rendering the page anew.
void RedrawEditorWnd();
// Has the panels show the current page's selection.
void UpdatePageBarsOfCurrent();
void ShowToolInPalette(ToolIndex tool);

// How the current page goes on air: a copy of its settings, taken when it becomes current.
extern CGfxLayoutFx g_LayoutFx;
