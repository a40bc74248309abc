#include "common/dialogs/AboutDlg.h"
#include "common/kit/FieldEdit.h"
#include "media/audio/DtmfGenerator.h"
#include "media/audio/XFilterDTMF.h"
#include "playout/dialogs/InternalLiveEventDlg.h"
#include "playout/setup/ChooseBoardDlg.h"
#include "playout/setup/PlaySetupDlg.h"
#include "playout/setup/SetTimecodeDlg.h"
#include "playout/setup/ShortcutsDlg.h"
#include "playout/tools/ClipReportDlg.h"
#include "playout/tools/DtmfLogWnd.h"
#include "tests/playout/SetupTest.h"
#include "tests/support/media/TestClips.h"

TEST_F(SetupTest, ATimecodeIsSplitAndJoinedByWholeFramesPerSecond) {
    CSetTimecodeDlg dialog({30000, 1001}, 0, 200'000);
    dialog.m_position = 3661 * 30 + 29;
    ExpectDialog(kIdOk, [&](CWnd&) {
        auto& edit = *dialog.GetDlgItem<CMFieldEdit>(CSetTimecodeDlg::kTimecode);
        EXPECT_EQ(edit.GetWindowText(), "01:01:01.29");
        edit.SetFieldValue(0, 2);
        Press(dialog, kIdOk);
        EXPECT_FALSE(dialog.IsEnding());
        edit.SetFieldValue(0, 0);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_position, 61 * 30 + 29);
}

TEST_F(SetupTest, ChoiceDialogsFollowTheirControls) {
    constexpr int kUhd = 41;
    for (const auto& [index, group] : {std::pair(0, "UHD/"), std::pair(1, "4K/")}) {
        CChooseBoardDlg board(CChooseBoardDlg::kShowSdiOut);
        board.m_board = index;
        ExpectDialog(kIdOk, [&, group = group](CWnd&) {
            Choose(board, CChooseBoardDlg::kStandard, group + GetVideoStandardName(kUhd));
            Press(board, CChooseBoardDlg::kField2);
        });
        board.DoModal();
        EXPECT_EQ(std::tie(board.m_board, board.m_standardId, board.m_timecodeFlags), std::tuple(index, kUhd, 0x200u));
    }

    CPlaySetupDlg play;
    ExpectDialog(kIdOk, [&](CWnd&) {
        Choose(play, CPlaySetupDlg::kAction, "Immediate");
        Choose(play, CPlaySetupDlg::kCacheFrames, "150");
    });
    play.DoModal();
    EXPECT_EQ(std::tie(play.m_immediate, play.m_cacheFrames), std::tuple(true, 150));

    CInternalLiveEventDlg live;
    ExpectDialog(kIdOk, [&](CWnd&) { Choose(live, CInternalLiveEventDlg::kBlendMode, "Internal"); });
    live.DoModal();
    EXPECT_EQ(live.m_blendMode, 0);
}

TEST_F(SetupTest, AClipReportListsStreamsAndPackets) {
    const QString path = m_folder.Path("clip.mp4");
    MakeTestClip(path, {.frames = 50});
    ExpectDialog(kIdOk, [](CWnd& dialog) {
        const QString report = dialog.GetDlgItemText(CClipReportDlg::kReport);
        for (const char* text :
             {"2 streams:\r\nStream 1: Video Codec tag:[", "(Can decode)\r\nStart:00:00:00.00  Len:00:00:02.00",
              "Rate:25.00 scale:25/1\r\n", "Frames:50\r\n", "Stream 2: Audio"})
            EXPECT_TRUE(report.contains(text)) << text << " in " << report.toStdString();
    });
    CClipReportDlg(path).DoModal();

    const QString report = BuildClipReport(path, ClipReportKind::Long);
    EXPECT_EQ(report.count("0.V."), 50);
    EXPECT_TRUE(report.endsWith("--- end of file ---\r\n"));
    EXPECT_EQ(BuildClipReport("/no.mp4", ClipReportKind::Long), "Error -2 Couldn't open file /no.mp4\r\n");
}

TEST_F(SetupTest, TheDtmfLogListsWhatItsFilterHearsAndDropsOldLines) {
    CXFilterDTMF filter;
    CDtmfLogWnd window(&filter);
    window.Create(nullptr);
    Press(window, CDtmfLogWnd::kEnable);

    const auto second = std::make_shared<CXAudioSample>();
    second->data.resize(kAudioSampleRate * kAudioChannels);
    CDtmfGenerator tones;
    tones.Send("123#", 1);
    tones.Mix(second->data);
    CXTapFilter source("Source");
    CXBasePin& pin = *source.FindPin(0, PinKind::Audio, PinDirection::Output);
    pin.Connect(filter.FindPin(0, PinKind::Audio, PinDirection::Input));
    pin.Deliver(AudioSamplePtr(second));

    auto& list = *window.GetDlgItem<CListBox>(CDtmfLogWnd::kList);
    ASSERT_TRUE(WaitUntil([&] { return list.GetCount() == 1; }));
    EXPECT_TRUE(list.GetText(0).endsWith("\t123#"));
    SaveScreenshot(window, "DTMF log");

    while (list.GetCount() < 5001)
        list.AddString("older");
    window.AddLine("newest");
    EXPECT_EQ(list.GetCount(), 5001);
    EXPECT_EQ(list.GetText(0), "older");
}

TEST_F(SetupTest, TheShortcutColumnsStayAligned) {
    ExpectDialog(kIdOk, [](CWnd& dialog) {
        const QStringList actions = dialog.GetDlgItemText(CShortcutsDlg::kActions).split('\n');
        const QStringList keys = dialog.GetDlgItemText(CShortcutsDlg::kKeys).split('\n');
        EXPECT_EQ(keys.value(actions.indexOf("Add Note")), "Shift+Ctrl+N");
    });
    ChooseFromNextMenu("Shortcuts");
    m_window->SendCommand(CPlayoutMainWnd::kHelpButton);
}

TEST_F(SetupTest, TheAboutBoxOffersTheWebSite) {
    ExpectDialog(kIdOk, [](CWnd& dialog) {
        const CWnd* const button = dialog.GetDlgItem(CAboutDlg::kGoToWeb);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetWindowText(), "go to web");
    });
    ChooseFromNextMenu("About");
    m_window->SendCommand(CPlayoutMainWnd::kHelpButton);
}
