#include "playout/edit/ProgramFiles.h"

#include "playout/app/CommandMenu.h"
#include "playout/app/FileTypes.h"
#include "playout/app/MessageBoxes.h"
#include "playout/model/ProgramReader.h"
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
    QString path;
    if (!MayReplaceProgram(view) || !g_FileTypes.ChooseProgram(path, view.GetDialogOwner()))
        return false;
    const auto changesOf = [&view] {
        const CItemLock lock(view.GetProgram());
        return view.GetProgram().GetChangeCount();
    };
    const uint32_t asked = changesOf();
    view.GetProgramReader().Read(
        path, view.GetProgram(), -1, CProgramReader::Answer::Newest,
        [&view, path, changesOf, asked](std::shared_ptr<CBlockItem> loaded) {
            if (!loaded) {
                view.LogViewText("Cannot load %s\n", path);
                ShowErrorBox(view.GetDialogOwner(), Format("Cannot load the file:\n%s", path));
                return;
            }
            // While the file was read, the program may have gone on air or been changed; the operator is asked
            // again about changes made meanwhile.
            if (view.IsPlayingView()) {
                view.LogViewText("Not loaded, the program is on air: %s\n", path);
                ShowErrorBox(view.GetDialogOwner(), Format("The program went on air while the file was read:\n%s", path));
                return;
            }
            if (changesOf() != asked && !MayReplaceProgram(view))
                return;
            view.GetProgramReader().TakeOver(view.GetProgram(), *loaded);
            view.ShowNewProgram();
        });
    return true;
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
