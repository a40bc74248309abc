#include "common/dialogs/LiveInputMenus.h"
#include "common/foundation/Text.h"
#include "common/kit/TabContainer.h"
#include "media/input/XLiveInputManager.h"
#include "platform/window/DragDrop.h"
#include "playout/view/ItemList.h"
#include "playout/clocks/PopupClocks.h"
#include "playout/engine/Engine.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/Programs.h"
#include "playout/pages/StatusPages.h"
#include "tests/playout/PlayoutTest.h"

namespace {

class StatusPagesTest : public PlayoutTest {
protected:
    StatusPagesTest() { Start(); }

    CStatusPages& Pages() { return *m_window->GetExtensions().Find<CStatusPages>(); }
    CPopupClocks& Clocks() { return *m_window->GetExtensions().Find<CPopupClocks>(); }
    // Gives the page its window, as choosing its tab does.
    void ShowPage(const QString& title) {
        CMTabContainer& tabs = m_window->GetStatusPages();
        for (int index = 0; index < tabs.GetTabCount(); ++index) {
            if (tabs.GetTabText(index, true) == title)
                tabs.SelectTab(index, true);
        }
    }
};

} // namespace

TEST_F(StatusPagesTest, TheTabsComeInTheirOrder) {
    CMTabContainer& tabs = m_window->GetStatusPages();
    QStringList titles;
    for (int index = 0; index < tabs.GetTabCount(); ++index)
        titles << tabs.GetTabText(index, true);
    EXPECT_EQ(titles.join('|'), "Play|Live inputs 1|Live inputs 2|System|File info|Search");
}

TEST_F(StatusPagesTest, ACountdownShowsItsValueOrDashes) {
    CPopCountdownWnd& remain = Clocks().GetCountdown(PopupClockId::ClipRemain);
    CPopCountdownWnd& elapsed = Clocks().GetCountdown(PopupClockId::ClipElapsed);
    remain.ClearValue();
    EXPECT_EQ(remain.GetText(), "--:--:--");
    for (CPopCountdownWnd* clock : {&remain, &elapsed})
        clock->SetValue(10000, 70000);
    EXPECT_EQ(remain.GetText(), "00:01:00");
    EXPECT_EQ(elapsed.GetText(), "00:00:10");
    remain.SetValue(-5, 3600000 * 2 + 61999);
    EXPECT_EQ(remain.GetText(), "02:01:01");
    remain.ClearValue();
    EXPECT_EQ(remain.GetText(), "--:--:--");

    // A narrow, tall window still holds the widest text.
    const int height = CPopDigitsWnd::FitDigits({60, 300}, "-00:00:00");
    EXPECT_LE(MeasureText(CPopDigitsWnd::DigitsFont(height), "-00:00:00").cx, 60);
    EXPECT_GT(CPopDigitsWnd::FitDigits({204, 166}, "-00:00:00"), height);
}

TEST_F(StatusPagesTest, TheMainWindowFeedsTheClocksAndTheyOpenAgainAfterARestart) {
    const CBlockItem& list = AddPlaylist(ClipXml() + ClipXml());
    m_window->GetClipList().SelectOnly(0);
    m_window->Play(CommandSource::Gui);
    ASSERT_TRUE(WaitForOnAir(list.GetItem(0)));
    EXPECT_TRUE(WaitUntil([&] { return Clocks().GetCountdown(PopupClockId::ClipTotal).GetText() == "00:00:30"; }));
    EXPECT_EQ(Clocks().GetCountdown(PopupClockId::ListTotal).GetText(), "00:01:00");
    m_window->Stop(CommandSource::Gui);

    CToolWndList& list2 = m_window->GetToolWindows();
    CPopCountdownWnd& stop = Clocks().GetCountdown(PopupClockId::TimeToStop);
    list2.Toggle(&stop);
    list2.Toggle(&Clocks().GetClock());
    ASSERT_TRUE(stop.IsWindow());
    EXPECT_EQ(stop.GetWindowText(), "Time to Stop");
    EXPECT_EQ(Clocks().GetClock().GetWindowText(), "Clock");
    SaveScreenshot(stop, "castora-time-to-stop");
    // Closing by its own close box is remembered as well.
    Clocks().GetClock().PostClose();
    EXPECT_TRUE(WaitUntil([&] { return !Clocks().GetClock().IsWindow(); }));
    m_window->GetToolWindows().SaveAll();

    Start();
    EXPECT_TRUE(Clocks().GetCountdown(PopupClockId::TimeToStop).IsWindow());
    EXPECT_FALSE(Clocks().GetClock().IsWindow());
    EXPECT_FALSE(Clocks().GetCountdown(PopupClockId::ClipRemain).IsWindow());
}

TEST_F(StatusPagesTest, SearchCountsAndWalksRoundAndEndsWithoutAMatch) {
    AddPlaylist(R"(<Note>Alpha news</Note><Note>Beta</Note><Note>alpha weather</Note>)").SetName("Alpha list");
    AddPlaylist(R"(<Note>Gamma</Note>)");
    CSearchDlg& search = Pages().GetSearchPage();
    const struct {
        QString text;
        bool lists;
        bool items;
        QString result;
    } cases[] = {
        {"", false, true, ""},
        {"ALPHA", false, true, "2 items found."},
        {"list", false, true, "No items found."},
        {"list", true, false, "1 item found."},
        {"alpha", true, true, "3 items found."},
        {"gam", false, true, "1 item found."},
    };
    for (const auto& c : cases) {
        search.SetScope(c.lists, c.items);
        search.SetSearchText(c.text);
        EXPECT_EQ(search.CountMatches(), c.result) << c.text.toStdString();
    }

    search.SetScope(false, true);
    search.SetSearchText("alpha");
    CBlockItem& first = *g_MainProgram.GetItem(0)->As<CBlockItem>();
    m_window->SelectItemById(first.GetItem(0)->GetId(), false);
    const auto selected = [&] { return m_window->GetSelectedItem()->GetName(); };
    ASSERT_TRUE(search.FindNext(true));
    EXPECT_EQ(selected(), "alpha weather");
    ASSERT_TRUE(search.FindNext(true));
    EXPECT_EQ(selected(), "Alpha news");
    ASSERT_TRUE(search.FindNext(false));
    EXPECT_EQ(selected(), "alpha weather");

    // From no selection at all, a text that nothing has ends the walk.
    m_window->GetClipList().SetItemList(nullptr);
    m_window->GetPlaylistList().SelectOnly(-1);
    search.SetSearchText("nothing like it");
    EXPECT_FALSE(search.FindNext(true));
    EXPECT_FALSE(search.FindNext(false));
}

TEST_F(StatusPagesTest, TheSystemPageSumsUpTheQueueAndItsPools) {
    QueueStats stats;
    stats.count = 3;
    stats.caches[0] = {.videoBytes = 4 * 1048576, .audioBytes = 1048576, .limit = 8 * 1048576};
    stats.caches[1] = {.videoBytes = 0, .audioBytes = 3 * 1048576 / 2, .limit = 0};
    EXPECT_EQ(CSystemStatsWnd::FormatCacheLines(stats), "0. 50% (8Mb)\r\n1. 1.50Mb\r\n2. 0.00Mb");
    EXPECT_EQ(CSystemStatsWnd::FormatCacheLines({}), "");
    EXPECT_FALSE(CSystemStatsWnd::IsPoolInAlarm(7, 8));
    EXPECT_TRUE(CSystemStatsWnd::IsPoolInAlarm(6, 8));

    ShowPage("System");
    CSystemStatsWnd& page = Pages().GetSystemPage();
    ASSERT_TRUE(page.IsWindow());
    page.Refresh();
    EXPECT_EQ(page.GetDlgItemText(CSystemStatsWnd::kQueueSummary), "0 (00:00:00.00)");
    EXPECT_TRUE(page.GetDlgItemText(CSystemStatsWnd::kMemory).startsWith("Free "));
}

TEST_F(StatusPagesTest, FileInfoShowsTheSelectedClipsStreams) {
    const CBlockItem& list = AddPlaylist(ClipXml() + "<Note>n</Note>");
    const ClipFileInfo info = ReadClipFileInfo(list.GetItem(0)->As<CClipItem>()->GetFileName());
    EXPECT_FALSE(info.videoFormat.isEmpty());
    EXPECT_TRUE(info.videoTimes.startsWith("Start: 00:00:00.00  Len:00:00:30.00")) << info.videoTimes.toStdString();
    EXPECT_EQ(info.frameRate, "25.00");
    EXPECT_TRUE(info.resolution.contains(" x ") && info.resolution.contains("Aspect: "));
    EXPECT_TRUE(ReadClipFileInfo(m_folder.Path("none.mp4")) == ClipFileInfo{});

    ShowPage("File info");
    CFileInfoWnd& page = Pages().GetFileInfoPage();
    m_window->GetClipList().SelectOnly(0);
    EXPECT_EQ(page.GetPath(), list.GetItem(0)->As<CClipItem>()->GetFileName());
    page.ReadNow();
    EXPECT_EQ(page.GetDlgItemText(CFileInfoWnd::kFrameRate), "25.00");
    m_window->GetClipList().SelectOnly(1);
    EXPECT_EQ(page.GetDlgItemText(CFileInfoWnd::kHeader), "NA");
    EXPECT_EQ(page.GetDlgItemText(CFileInfoWnd::kFrameRate), "");
}

TEST_F(StatusPagesTest, ThePlayPageFollowsTheClipAndMovesItOnlyWhilePaused) {
    const CBlockItem& list = AddPlaylist(ClipXml(R"(TrimI="2000" TrimO="20000")"));
    ShowPage("Play");
    CLocateWnd& page = Pages().GetPlayPage();
    ASSERT_TRUE(page.IsWindow());
    m_window->GetClipList().SelectOnly(0);
    m_window->Pause(CommandSource::Gui);
    ASSERT_TRUE(WaitUntil([] { return g_Player.GetStatus().paused; }));
    page.UpdateFromStatus(g_Player.GetStatus());
    EXPECT_EQ(page.GetBar().GetRangeEnd(), g_Player.GetStatus().length);
    ASSERT_EQ(page.GetBar().GetSegmentCount(), 1);
    EXPECT_EQ(page.GetBar().GetSegment(0)->I, 2 * kRefTimePerSecond);
    EXPECT_EQ(page.GetBar().GetPosition(), 2 * kRefTimePerSecond);

    page.GetBar().SetPosition(10 * kRefTimePerSecond);
    TrimmerNotify moved;
    page.GetBar().SendNotify(moved, TrimmerNotify::kPositionMoved);
    EXPECT_TRUE(WaitUntil([] { return g_Player.GetStatus().position == 10 * kRefTimePerSecond; }));
    (void)list;
}

TEST(LiveInputsPage, ShowsWhatASignalMeasures) {
    const std::pair<VideoFormat, QString> cases[] = {
        {{.width = 1920, .height = 1080, .rate = {25, 1}, .fieldMode = FieldMode::TopFirst}, "1920x1080 i25"},
        {{.width = 1280, .height = 720, .rate = {50, 1}, .fieldMode = FieldMode::Progressive}, "1280x720 p50"},
        {{.width = 720, .height = 486, .rate = {30000, 1001}, .fieldMode = FieldMode::BottomFirst}, "720x486 i29.97"},
        {{.width = 0, .height = 0, .rate = {25, 1}}, " 25"},
    };
    for (const auto& [format, text] : cases)
        EXPECT_EQ(CLiveInputsWnd::FormatMeasuredFormat(format), text);
}

TEST_F(StatusPagesTest, ALiveInputPageChoosesDevicesAndKeepsTheCueToneChannels) {
    ShowPage("Live inputs 1");
    CLiveInputsWnd& page = Pages().GetLiveInputsPage(0);
    ASSERT_TRUE(page.IsWindow());
    EXPECT_EQ(CLiveInputsWnd::GetTileSize(224), (CSize{320, 180}));
    EXPECT_EQ(page.GetDlgItemText(CLiveInputsWnd::kDevice + 2), "None");
    EXPECT_EQ(page.GetDlgItemText(CLiveInputsWnd::kStandard + 2), "");

    const auto bars = g_InputDevices.FindByKey("Virtual.Bars");
    ASSERT_TRUE(bars);
    page.SetDevice(2, bars);
    EXPECT_EQ(m_settings.GetStringOr(GetLiveInputSection(2), "Device"), "Virtual.Bars");
    page.SetCueToneChannels(2, 4);
    EXPECT_TRUE(page.IsDlgButtonChecked(CLiveInputsWnd::kCueTone + 2));
    page.SetStandard(2, kStandardNtsc);
    EXPECT_EQ(g_LiveInputs.GetInput(2)->GetCueToneChannels(), 4u);
    EXPECT_EQ(page.GetDlgItemText(CLiveInputsWnd::kStandard + 2), GetVideoStandardName(kStandardNtsc));
    EXPECT_EQ(m_settings.GetStringOr(GetLiveInputSection(2), "Video.Standard"), GetVideoStandardName(kStandardNtsc));
    page.SetDevice(2, bars);
    EXPECT_EQ(g_LiveInputs.GetInput(2)->GetCueToneChannels(), 4u);

    page.SetDevice(2, std::nullopt);
    EXPECT_EQ(g_LiveInputs.GetInput(2), nullptr);
    EXPECT_FALSE(m_settings.GetSections().contains(GetLiveInputSection(2)));
    EXPECT_TRUE(FromUtf16Le(CLiveInputsWnd::MakeLiveItemXml(2)).contains(R"(<Live InpNo="2" DurR="3600000" />)"));

    // A tile is dragged as a live item of its input, whether or not the input exists.
    QByteArray dragged;
    SetDragRunner([&](const CDataObject& data, uint32_t) {
        dragged = data.Get(kClipsFormat);
        return DropEffect::Copy;
    });
    const CRect tile = page.ScreenToClient(page.GetDlgItem(CLiveInputsWnd::kTile + 1)->GetWindowRect());
    DragMouse(page, tile.CenterPoint(), tile.CenterPoint() + CPoint{30, 0});
    SetDragRunner({});
    EXPECT_EQ(dragged, CLiveInputsWnd::MakeLiveItemXml(1));
}
