#include "checker/watch/QcSetupJobDlg.h"
#include "checker/window/CheckerMainWnd.h"
#include "tests/support/media/TestClips.h"
#include "tests/support/window/WindowTest.h"

#include <QFile>

using CheckerWindow = WindowTest;

TEST_F(CheckerWindow, ChecksDroppedFilesAndFoldersAndShowsTheirFindings) {
    const CScratchFolder folder;
    const QString broken = folder.Write("day/news/broken.mxf", "no clip");
    const QString sound = MakeTestClip(folder.Path("sound.mp4"));
    const QString text = folder.Write("day/notes.txt", "no clip");
    QFile::link(folder.Path("day"), folder.Path("day/circle"));
    CQcTaskArray tasks;
    CCheckerMainWnd window(tasks, false);
    ASSERT_TRUE(window.Create(nullptr));
    window.ShowWindow();
    auto& list = *window.GetDlgItem<CxList>(CCheckerMainWnd::kTaskList);

    EXPECT_EQ(DropOn(list, {50, 50}, {.files = {text}}), DropEffect::None);
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(DropOn(list, {50, 50}, {.files = {sound, text, folder.Path("day")}}), DropEffect::Link);
    PumpMessages();
    ASSERT_EQ(tasks.GetCount(), 2);
    EXPECT_EQ(tasks.GetAt(1)->path, broken);

    window.SendCommand(CCheckerMainWnd::kCheckAll);
    ASSERT_TRUE(WaitUntil([&] { return !tasks.FindUnchecked(); }));
    Click(list, list.GetRowRect(1)->CenterPoint());
    SaveScreenshot(window, "probexa");
    EXPECT_EQ(PixelAt(list, list.GetCellRect(0, 1)->Deflated(0, 1).TopLeft()), 0x00FF00u);
    const CTreeNode& root = *window.GetDlgItem<CxTree>(CCheckerMainWnd::kFindings)->GetRoot();
    EXPECT_EQ(root.GetChild(0)->GetChild(0)->GetName(), "[Critical] Couldn't open file");

    ChooseFromNextMenu("Clear finished");
    window.SendCommand(CCheckerMainWnd::kClearMenu);
    EXPECT_EQ(tasks.GetCount(), 0);
}

TEST_F(CheckerWindow, JobSetupStaysOpenWhileAMoveLacksItsFolder) {
    QcWatchJobSettings settings{.sourceFolder = "/media/incoming/"};
    OnNextDialog([](CWDlgClass& dialog) {
        dialog.SendCommand(CQcSetupJobDlg::kEnabled);
        dialog.SendCommand(CQcSetupJobDlg::kMoveBad);
        dialog.SendCommand(kIdOk);
        SaveScreenshot(dialog, "probexa-job");
        dialog.SendCommand(CQcSetupJobDlg::kMoveBad);
        ChooseFromNextMenu("Any clip");
        dialog.SendCommand(CQcSetupJobDlg::kThreshold);
        dialog.SendCommand(kIdOk);
    });
    EXPECT_EQ(CQcSetupJobDlg(settings).RunModal(nullptr), kIdOk);
    EXPECT_TRUE(settings.enabled);
    EXPECT_FALSE(settings.bad.enabled);
    EXPECT_EQ(settings.goodThreshold, ClipCheckVerdict::Error);
}
