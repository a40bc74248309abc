#include "playout/edit/ProgramFiles.h"

#include "playout/app/FileTypes.h"
#include "playout/app/MessageBoxes.h"
#include "playout/view/ProgramView.h"

namespace {

// The program may have gone on air during the question.
bool MayReplaceProgram(CProgramView& view) {
    return !view.IsPlayingView() && view.AskSaveProgram() && !view.IsPlayingView();
}

} // namespace

bool NewProgram(CProgramView& view) {
    if (!MayReplaceProgram(view))
        return false;
    view.GetProgram().Clear();
    view.GetProgram().AcceptChanges();
    view.ShowNewProgram();
    return true;
}

bool OpenProgram(CProgramView& view) {
    if (!MayReplaceProgram(view))
        return false;
    const FileOutcome outcome = g_FileTypes.OpenProgram(view.GetProgram(), view.GetDialogOwner());
    if (outcome) {
        view.ShowNewProgram();
    } else if (outcome.HasFailed()) {
        view.LogViewText("Cannot load %s\n", outcome.path);
        ShowErrorBox(view.GetDialogOwner(), Format("Cannot load the file:\n%s", outcome.path));
    }
    return outcome.done;
}
