#include "playout/edit/ProgramFiles.h"

#include "playout/app/CommandMenu.h"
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

void ShowProgramMenu(CProgramView& view, const std::function<void()>& afterNew) {
    const auto runNew = [&] {
        if (NewProgram(view) && afterNew)
            afterNew();
    };
    const auto runOpen = [&] { OpenProgram(view); };
    const uint32_t unlessOnAir = view.IsPlayingView() ? MenuFlag::Grayed : 0;
    CCommandMenu menu;
    menu.Add("New", runNew, unlessOnAir);
    menu.AddSeparator();
    menu.Add("Open", runOpen, unlessOnAir);
    menu.AddSeparator();
    menu.Add("Save", [&] { view.SaveProgram(); });
    menu.Add("Save As", [&] { view.SaveProgramAs(); });
    menu.RunUnder(view.GetProgramBar(), CProgramView::kProgramButton);
}
