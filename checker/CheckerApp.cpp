#include "checker/CheckerApp.h"

#include "checker/tasks/QcBatch.h"
#include "checker/watch/QcWatchWnd.h"
#include "checker/window/CheckerIdentity.h"
#include "checker/window/CheckerMainWnd.h"
#include "common/kit/ProgramSetup.h"

namespace {

// False when the user would rather not go on with the libraries that are installed.
template <class Window, class... Arguments>
bool RunWindow(int argc, char** argv, Arguments&&... arguments) {
    const CProgramSetup setup(argc, argv, "Probexa");
    MkThemeColors();
    SetAppTitle(kCheckerTitle);
    SetAppIcon(LoadBitmapResource("checker/probexa.svg"));
    if (!setup.ConfirmFfmpegVersions())
        return false;
    Window(arguments...).RunModal(nullptr);
    return true;
}

} // namespace

int RunChecker(int argc, char** argv) {
    QStringList arguments;
    for (const char* argument : std::span(argv, argc).subspan(1))
        arguments.append(QString::fromLocal8Bit(argument));
    if (arguments == QStringList{"--watch"})
        return RunWindow<CQcWatchWnd>(argc, argv) ? EXIT_SUCCESS : EXIT_FAILURE;

    CQcTaskArray tasks;
    CQcBatch batch(arguments, tasks);
    const bool isBatch = !arguments.isEmpty();
    if (isBatch && (batch.IsHidden() || tasks.GetCount() == 0))
        batch.CheckAll();
    else if (!RunWindow<CCheckerMainWnd>(argc, argv, tasks, isBatch))
        return EXIT_FAILURE;
    const bool answered = batch.WriteQcResults();
    return answered && !batch.HasUnreadableRequest() ? EXIT_SUCCESS : EXIT_FAILURE;
}
