#pragma once

#include "designer/commands/EditorParams.h"
#include "designer/document/DesignPage.h"

struct CommandOutcome {
    bool done = false;    // also when nothing had to change
    bool changed = false; // the page is marked modified and must be shown anew
    QString refusal;      // why it was not done, when the user is to be told
};

// Applies a command to a page's selection. The parameter must be the one that the command takes.
CommandOutcome RunEditorCommand(CDesignPage& page, EditorCmdCode code, const EditorParams& params = {},
                                bool recordUndo = true);

// Whether the command may restyle a text that a text tool is editing, without ending that edit.
bool IsTextStyleCommand(EditorCmdCode code);
