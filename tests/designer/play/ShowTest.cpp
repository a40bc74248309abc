#include "designer/dialogs/PlayScheduleDlg.h"
#include "designer/play/PlaylistPanel.h"
#include "designer/play/SchedulePanel.h"
#include "tests/designer/play/ServerTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using enum GfxTransitionType;

class PlaylistTest : public ServerTest {
protected:
    enum Column { kName = 1, kEffect, kDuration, kStay, kTotal, kPlane, kG0, kEndPoint = kG0 + 9 };

    PlaylistTest() {
        MakePages({"A", "B", "C"});
        main->ShowView(DesignerView::Playlist);
        Player().m_clock = [this] { return now; };
    }

    CPlaylistPanel& Panel() const { return *main->GetDlgItem<CPlaylistPanel>(kPlaylistViewId); }
    CPlaylistPlayer& Player() const { return Panel().GetPlayer(); }
    CMaGrid& Grid() const { return Panel().GetGrid(); }
    CPoint Cell(int column, int row) const { return Grid().GetCellRect(column, row)->CenterPoint(); }
    void Choose(int column, int row, const QString& item) const {
        ChooseFromNextMenu(item);
        Click(Grid(), Cell(column, row));
    }
    // What the server is told by a tick at that time, without the PlayEffect behind each command.
    QStringList TickAt(int64_t time) {
        now = time;
        Player().Tick();
        return server.TakeCommands().filter("Setup");
    }

    int64_t now = 0;
};

TEST_F(PlaylistTest, PagesAirAtTheirTimes) {
    Info(0).settings.transitions.Add(Fade, 500);
    Info(0).stay = 2.5;
    Info(0).clearAtEnd = true;
    Info(1).stay = Info(2).stay = 1;
    Player().SendCommand(CPlayerBar::kPlayButton);
    EXPECT_THAT(TickAt(2999), ElementsAre("SetupEffect #Layer_000 A"));
    SaveScreenshot(*main, "playlist");

    Click(Grid(), Cell(kName, 2));
    EXPECT_THAT(TickAt(3090), ElementsAre("SetupOUTEffect #Layer_000", "SetupEffect #Layer_001 B"));
    EXPECT_EQ(Grid().GetCurrentRow(), 1);
    EXPECT_THAT(TickAt(4000), ElementsAre("SetupEffect #Layer_002 C"));
    EXPECT_THAT(TickAt(5050), IsEmpty());
    EXPECT_EQ(Player().GetDlgItemText(CPlaylistPlayer::kTime), "00:00:05.00");

    Player().SendCommand(CPlayerBar::kPlayButton);
    EXPECT_FALSE(Player().IsPlaying());
    Player().CheckDlgButton(CPlaylistPlayer::kLoop, kChecked);
    Player().SendCommand(CPlayerBar::kPlayButton);
    EXPECT_THAT(TickAt(5050), ElementsAre("SetupEffect #Layer_000 A"));
}

TEST_F(PlaylistTest, ALoopOfPagesWithoutLengthStartsOnePerTick) {
    Player().CheckDlgButton(CPlaylistPlayer::kLoop, kChecked);
    main->SelectPage(2);
    Player().SendCommand(CPlayerBar::kPlayButton);
    // Only the test's own ticks: the bar's timer would start another title wherever the wait for the commands' sending
    // outlasts its tenth of a second, as on a busy machine or under a sanitizer.
    Player().KillTimer(CPlayerBar::kTickTimer);
    EXPECT_THAT(TickAt(0), ElementsAre("SetupEffect #Layer_002 C", "SetupEffect #Layer_000 A"));
    EXPECT_THAT(TickAt(0), ElementsAre("SetupEffect #Layer_001 B"));
}

TEST_F(PlaylistTest, CellsChangeTheirOwnAttributeOnly) {
    Info(1).settings.transitions.Add(Fade, 200);
    Info(1).settings.transitions.Add(Push, 900);
    Grid().SetCellText(1, "Name", "Renamed");
    Grid().SetCellText(1, "EffDur", "1000");
    Grid().SetCellText(1, "Still", "1000000");
    EXPECT_EQ(Info(1).name, "Renamed");
    EXPECT_EQ(Info(1).settings.transitions[0].duration, 200);
    EXPECT_EQ(Info(1).stay, 0);

    Click(Grid(), Cell(kDuration, 1));
    TypeText("1.001");
    PressKey(Key::Return);
    Choose(kEffect, 1, "Push/Left");
    Choose(kEndPoint, 1, "Clear");
    Click(Grid(), Cell(kG0 + 7, 1));
    EXPECT_EQ(g_LayoutFx.transitions[0], (CGRFXEffect{Push, 1001, 3.1415927f}));
    EXPECT_EQ(Grid().ReadCell(kPlane, 1).text, "LOGO 1");
    EXPECT_TRUE(Info(1).clearAtEnd);

    Click(Grid(), Cell(kDuration, 0));
    TypeText("5");
    EXPECT_TRUE(Grid().HasFocus());
}

TEST_F(PlaylistTest, ApplyingToOtherPagesMarksThoseThatChange) {
    Info(0).settings.transitions.Add(Fade, 500);
    Info(0).stay = 4;
    Info(2).settings.layer = 0;
    const auto apply = [&](const QString& item) {
        ChooseFromNextMenu(item);
        RightClick(Grid(), Cell(kTotal, 0));
    };
    apply("Apply Fade/To GRFX 0");
    apply("Apply 0.5 sec effect duration/To All");
    EXPECT_EQ(Info(2).settings.transitions, Info(0).settings.transitions);
    EXPECT_TRUE(Library().GetPage(2)->IsDirty());
    EXPECT_FALSE(Library().GetPage(1)->IsDirty());
    apply("Apply 4 sec still duration/To All");
    EXPECT_EQ(Player().GetDlgItemText(CPlaylistPlayer::kTotal), "00:00:13.00");
}

TEST_F(PlaylistTest, DeletingTakesThePageAskedAboutAndLeavesOneCurrent) {
    Click(Grid(), Cell(kName, 0));
    OnNextDialog([&](CWDlgClass& question) {
        main->SelectPage(1);
        question.EndDialog(kIdYes);
    });
    PressKey(Key::Delete);
    EXPECT_EQ(Info(0).name, "B");

    main->ShowView(DesignerView::Scheduler);
    main->GetDlgItem<CSchedulePanel>(kScheduleViewId)->GetGrid().SetFocus();
    ExpectMessage("Delete Image?", kIdYes);
    PressKey(Key::Delete);
    PressKey(Key::Delete);
    EXPECT_EQ(Library().GetPageCount(), 1);
    EXPECT_EQ(Page().Info().name, "B");
}

TEST_F(PlaylistTest, TheSchedulerFollowsTheChosenPageUnlessItRuns) {
    Info(0).stay = 1;
    Info(1).stay = 2.5;
    main->ShowView(DesignerView::Scheduler);
    auto& panel = *main->GetDlgItem<CSchedulePanel>(kScheduleViewId);
    CSchedulePlayer& player = panel.GetPlayer();
    Click(panel.GetGrid(), panel.GetGrid().GetCellRect(5, 2)->CenterPoint());
    EXPECT_EQ(player.GetIndex(), 2);
    EXPECT_EQ(player.GetPosition(), 3500);
    Info(0).stay = 2;
    panel.RefreshPages();
    EXPECT_EQ(player.GetPosition(), 4500);

    player.SendCommand(CPlayerBar::kPlayButton);
    Click(panel.GetGrid(), panel.GetGrid().GetCellRect(5, 0)->CenterPoint());
    EXPECT_EQ(player.GetIndex(), 2);
}

TEST_F(ServerTest, AMondayScheduleFiresOnceEveryMonday) {
    constexpr int kNoon = 12 * 3600 * 100;
    MakePages({"A", "B"});
    Library().GetPage(0)->ScheduleIn() = {.time = kNoon, .days = 1};
    Library().GetPage(1)->ScheduleOut() = {.type = 1, .time = kNoon, .days = 0x11};
    main->ShowView(DesignerView::Scheduler);
    auto& panel = *main->GetDlgItem<CSchedulePanel>(kScheduleViewId);
    OnNextDialog([](CWDlgClass& dialog) {
        dialog.CheckDlgButton(CPlayScheduleDlg::kActive, kChecked);
        dialog.SendCommand(kIdOk);
    });
    Click(panel.GetGrid(), panel.GetGrid().GetCellRect(2, 0)->CenterPoint());
    EXPECT_TRUE(Library().IsModified());
    EXPECT_EQ(panel.GetGrid().ReadCell(3, 1).text, "12:00:00 Mo.Fr.");

    QDateTime now;
    CSchedulePlayer& player = panel.GetPlayer();
    player.m_clock = [&] { return now; };
    const auto tickAt = [&](QDate day, QTime time) {
        now = {day, time};
        player.Tick();
        return server.TakeCommands().filter("Setup");
    };
    player.SendCommand(CPlayerBar::kPlayButton);
    for (const QDate monday : {QDate(2024, 1, 1), QDate(2024, 1, 8)}) {
        EXPECT_THAT(tickAt(monday, {11, 59, 59, 999}), IsEmpty());
        EXPECT_EQ(player.PendingToday(Page(), now), CSchedulePlayer::kIn);
        SaveScreenshot(*main, "scheduler");
        EXPECT_THAT(tickAt(monday, {12, 0, 1}), ElementsAre("SetupOUTEffect #Layer_001", "SetupEffect #Layer_000 A"));
        EXPECT_THAT(tickAt(monday, {12, 0, 1, 100}), IsEmpty());
        EXPECT_THAT(tickAt(monday.addDays(1), {12, 0}), IsEmpty());
    }
}

} // namespace
