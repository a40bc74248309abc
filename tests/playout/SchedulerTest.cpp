#include "playout/scheduler/Scheduler.h"

#include "playout/automation/MosServer.h"
#include "playout/engine/AutoPlayHold.h"
#include "playout/engine/Engine.h"
#include "playout/engine/Logos.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/Programs.h"
#include "tests/playout/PlayoutTest.h"

#include <QRegularExpression>

namespace {

constexpr uint32_t kMonday = 0x01;
constexpr uint32_t kTuesday = 0x02;
constexpr uint32_t kWeekdays = 0x1F;

// A moment of January 2024, whose first day was a Monday.
int64_t At(int day, const QString& time) {
    return DateTimeToLocalMs(QDateTime(QDate(2024, 1, day), QTime::fromString(time, Qt::ISODateWithMs), Qt::UTC));
}

void SetSchedule(CBlockItem& playlist, const QString& time, uint32_t days = 0, int cueStart = 0, int cueStop = 0) {
    playlist.SetPropertyInt("SHType", 1);
    playlist.SetPropertyInt("SHTime", QTime::fromString(time).msecsSinceStartOfDay() / 10);
    playlist.SetPropertyInt("SHDate", days);
    playlist.SetPropertyInt("CueSecStart", cueStart);
    playlist.SetPropertyInt("CueSecStop", cueStop);
}

class SchedulerTest : public PlayoutTest {
protected:
    SchedulerTest() { Restart(); }

    void Restart() {
        m_scheduler = Start().GetExtensions().Find<CScheduler>();
        View().m_clock = [this] { return m_now; };
    }

    CSchedulerWnd& View() const { return m_scheduler->GetView(); }

    CBlockItem& AddScheduled(const QString& items) { return AddPlaylist(View(), items); }

    void TickAt(int64_t now) {
        m_now = now;
        m_scheduler->OnSecond();
    }

    // Leaves the main program some 10 s into a clip, and returns that.
    CPlayItem* PlayMainProgram() {
        CBlockItem& playlist = AddPlaylist(ClipXml(R"(Loop="-1")"));
        m_window->PlayItemAt({&playlist, 0}, 10'000, QueueMode::Cut);
        EXPECT_TRUE(WaitUntil([] { return g_PlayoutStatus.position > 10 * kRefTimePerSecond; }));
        return playlist.GetItem(0);
    }

    void Trigger(uint32_t lines) const { m_window->SendMessage(g_msgGpiTrigger, 1, lines); }

    void RunGpiAction(const QString& key) const {
        m_window->GetGpiPort().GetInputLines()[0].action = FindGpiInputAction(key);
        Trigger(kModemCts);
    }

    int64_t m_now = At(1, "08:00:00");
    CScheduler* m_scheduler = nullptr;
};

} // namespace

TEST(Schedule, IsDueInsideItsWindowOnItsOwnWeekday) {
    const struct {
        const char* time;
        uint32_t days;
        int cueStart;
        int day;
        const char* now;
        bool due;
    } cases[] = {
        {"10:00:00", 0, 0, 1, "09:59:58.999", false},      {"10:00:00", 0, 0, 1, "09:59:59", true},
        {"10:00:00", 0, 0, 1, "10:00:00.999", true},       {"10:00:00", 0, 0, 1, "10:00:01", false},
        {"10:00:00", kWeekdays, 0, 5, "10:00:00", true},   {"10:00:00", kWeekdays, 0, 6, "10:00:00", false},
        {"00:00:00", kTuesday, 0, 1, "23:59:59", true},    {"00:00:00", kMonday, 0, 1, "23:59:59", false},
        {"10:00:00", 0, 5000, 1, "09:59:54", false},       {"10:00:00", 0, 5000, 1, "09:59:55", true},
        {"10:00:00", 0, 5000, 1, "10:00:05", true},        {"10:00:00", 0, 5000, 1, "10:00:06", false},
        {"23:59:58", kMonday, 5000, 2, "00:00:03", true},  {"23:59:58", kTuesday, 5000, 2, "00:00:03", false},
        {"00:00:02", kTuesday, 5000, 1, "23:59:57", true}, {"00:00:02", kMonday, 5000, 1, "23:59:57", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(Format("%s at %s on day %d", row.time, row.now, row.day).toStdString());
        CBlockItem playlist;
        SetSchedule(playlist, row.time, row.days, row.cueStart);
        const int64_t now = At(row.day, row.now);
        EXPECT_EQ(FindDueOccurrence(playlist, StartTrigger::Time, now).has_value(), row.due && row.cueStart == 0);
        EXPECT_EQ(FindDueOccurrence(playlist, StartTrigger::CueTone, now).has_value(), row.due && row.cueStart > 0);
    }
}

TEST(Schedule, TheStopDelayRunsAcrossMidnight) {
    CBlockItem playlist;
    SetSchedule(playlist, "23:59:30", 0, 0, 60'000);
    for (const Occurrence& started : {Occurrence{playlist.GetId(), At(1, "23:59:30")}, Occurrence{}}) {
        EXPECT_FALSE(MayStopOnCue(playlist, started, At(1, "23:59:59")));
        EXPECT_FALSE(MayStopOnCue(playlist, started, At(2, "00:00:29")));
        EXPECT_TRUE(MayStopOnCue(playlist, started, At(2, "00:00:30")));
    }
    // Started by a tone just before its day began.
    SetSchedule(playlist, "00:00:02", 0, 5000, 1000);
    EXPECT_FALSE(MayStopOnCue(playlist, {playlist.GetId(), At(2, "00:00:02")}, At(1, "23:59:59")));
}

TEST_F(SchedulerTest, TakesTheAirOnceAtMidnightAndGivesItBackWhereItWasHeld) {
    const CPlayItem* const main = PlayMainProgram();
    CBlockItem& news = AddScheduled(ClipXml(R"(TrimO="600")"));
    const CBlockItem& other = AddScheduled(ClipXml());
    SetSchedule(news, "00:00:00", kTuesday);

    View().SetActive(false);
    TickAt(At(1, "23:59:59"));
    EXPECT_FALSE(IsAutoPlayHeld());
    View().SetActive(true);
    TickAt(m_now);
    ASSERT_EQ(GetAutoPlayHoldItem(), main->GetId());
    const RefTime held = GetAutoPlayHoldPosition();
    EXPECT_GT(held, 10 * kRefTimePerSecond);

    ASSERT_TRUE(WaitUntil([&] { return news.GetItem(0)->GetPlayMarks().second >= 0; }));
    ASSERT_TRUE(WaitForOnAir(main));
    EXPECT_GE(g_PlayoutStatus.position, held - kRefTimePerSecond / 10);
    EXPECT_LT(other.GetItem(0)->GetPlayMarks().first, 0);
    TickAt(At(2, "00:00:00"));
    EXPECT_FALSE(IsAutoPlayHeld());
}

TEST_F(SchedulerTest, TheMainProgramsLastItemResumesOnlyOnce) {
    CBlockItem& playlist = AddPlaylist(ClipXml());
    AddScheduled(ClipXml(R"(TrimO="200")"));
    m_window->SelectItemById(playlist.GetItem(0)->GetId(), false);
    m_window->CueIfIdle(29'800);
    ASSERT_TRUE(WaitUntil([] { return !IsPlayerIdle(); }));
    View().Play(CommandSource::Gui);
    ASSERT_TRUE(WaitUntil([] { return IsPlayerIdle() && !IsAutoPlayHeld(); }));
    EXPECT_EQ(GetUserLog().count("AutoPlay resume at:00:00:29"), 1);
}

TEST_F(SchedulerTest, AFailedStartDropsOnlyItsOwnHold) {
    const CPlayItem* const main = PlayMainProgram();
    CBlockItem& empty = AddScheduled("<Note>nothing to play</Note>");
    CBlockItem& news = AddScheduled(ClipXml());
    SetSchedule(empty, "10:00:00");
    SetSchedule(news, "11:00:00");

    TickAt(At(1, "10:00:00"));
    EXPECT_FALSE(IsAutoPlayHeld());
    EXPECT_TRUE(GetUserLog().contains("[SCHEDULER] AutoPlay error 2"));
    TickAt(At(1, "11:00:00"));
    ASSERT_TRUE(WaitForOnAir(news.GetItem(0)));
    TickAt(At(2, "10:00:00"));
    EXPECT_EQ(GetAutoPlayHoldItem(), main->GetId());
}

TEST_F(SchedulerTest, CueTonesStartItEveryDayAndStopItAfterItsDelay) {
    const CPlayItem* const main = PlayMainProgram();
    CBlockItem& adverts = AddScheduled(ClipXml() + ClipXml() + ClipXml());
    SetSchedule(adverts, "23:59:58", 0, 5000, 60'000);
    for (const int day : {2, 3}) {
        TickAt(At(day - 1, "23:59:58"));
        EXPECT_FALSE(IsAutoPlayHeld());
        m_now = At(day, "00:00:01");
        ASSERT_TRUE(m_scheduler->OnCueTonePlay());
        EXPECT_FALSE(m_scheduler->OnCueTonePlay());
        ASSERT_TRUE(WaitForOnAir(adverts.GetItem(0)));

        EXPECT_FALSE(m_scheduler->OnCueToneStop());
        m_now = At(day, "00:00:58");
        EXPECT_TRUE(m_scheduler->OnCueToneStop());
        EXPECT_TRUE(WaitUntil([main] { return g_Player.IsQueued(main->GetId()); }));
        EXPECT_EQ(g_Player.GetStatus().currentId, adverts.GetItem(0)->GetId());
        EXPECT_TRUE(m_scheduler->OnCueToneStop());
        ASSERT_TRUE(WaitForOnAir(main));
    }
}

TEST_F(SchedulerTest, PlayTakesTheAirAndStopOrTheLastNextGivesItBack) {
    const CPlayItem* const main = PlayMainProgram();
    const CBlockItem& news = AddScheduled(ClipXml());
    View().Stop(CommandSource::Gui);
    EXPECT_FALSE(IsPlayerIdle());
    for (const auto command : {&CProgramView::Stop, &CProgramView::Next}) {
        View().Play(CommandSource::Gui);
        ASSERT_TRUE(WaitForOnAir(news.GetItem(0)));
        // As an edit does; the return is queued again.
        g_Player.FlushQueue();
        ASSERT_TRUE(WaitUntil([main] { return g_Player.IsQueued(main->GetId()); }));
        (View().*command)(CommandSource::Gui);
        ASSERT_TRUE(WaitForOnAir(main));
        EXPECT_GT(g_PlayoutStatus.position, 10 * kRefTimePerSecond);
    }
}

TEST_F(SchedulerTest, AHoldThatNothingResumedIsNotUsedAgain) {
    PlayMainProgram();
    const CBlockItem& news = AddScheduled(ClipXml());
    View().Play(CommandSource::Gui);
    ASSERT_TRUE(WaitForOnAir(news.GetItem(0)));
    CBlockItem& later = AddPlaylist(ClipXml());
    m_window->PlayItemAt({&later, 0}, kFromTrimIn, QueueMode::Cut);
    ASSERT_TRUE(WaitForOnAir(later.GetItem(0)));

    View().Play(CommandSource::Gui);
    EXPECT_EQ(GetAutoPlayHoldItem(), later.GetItem(0)->GetId());
}

TEST_F(SchedulerTest, ItsWindowProgramAndSwitchOutlastARestart) {
    AddScheduled(ClipXml());
    ASSERT_TRUE(g_SchedulerProgram.SaveFile(m_folder.Path("breaks.qzpp")));
    for (const bool shown : {true, false, true}) {
        m_window->SendCommand(CPlayoutMainWnd::kScheduleButton);
        ASSERT_EQ(View().IsWindow(), shown);
    }
    SaveScreenshot(View(), "scheduler");
    View().SendCommand(CSchedulerWnd::kActivateButton);

    Restart();
    EXPECT_TRUE(View().IsWindowVisible());
    EXPECT_FALSE(View().IsActive());
    EXPECT_EQ(View().GetClipList().GetRowItemCount(), 1);

    ChooseFromNextMenu("New");
    View().SendCommand(CProgramView::kProgramButton);
    EXPECT_EQ(g_SchedulerProgram.GetChildCount(), 0);
    EXPECT_FALSE(g_SchedulerProgram.GetContinue());
    View().SendClose();
    Restart();
    EXPECT_FALSE(View().IsWindow());
}

TEST_F(SchedulerTest, TheScheduleDialogIsLoggedAndMayLoseItsWindow) {
    AddScheduled(ClipXml()).SetName("News");
    m_scheduler->ShowSchedulerWindow(true);
    const auto openDialog = [this] {
        CMPlaylistList& list = View().GetPlaylistList();
        ChooseFromNextMenu("Schedule");
        RightClick(list, list.GetRowRect(0)->TopLeft() + CPoint(4, 4));
    };
    AnswerNextDialog(kIdOk);
    openDialog();
    EXPECT_TRUE(GetUserLog().contains(QRegularExpression("Time (set|cleared) for News")));

    // The dialog disables only the scheduler's window, so the main window's button can still close that.
    OnNextDialog([this](CWDlgClass&) { m_window->SendCommand(CPlayoutMainWnd::kScheduleButton); });
    openDialog();
    EXPECT_FALSE(View().IsWindow());
}

TEST_F(SchedulerTest, GpiLinesActInTheirOrderAndReachTheSchedulerOnlyWhileItShows) {
    CBlockItem& playlist = AddPlaylist(ClipXml() + ClipXml());
    const CBlockItem& news = AddScheduled(ClipXml());
    CGpiPort::InputLines& lines = m_window->GetGpiPort().GetInputLines();
    lines[0].action = FindGpiInputAction("Play");
    lines[3].action = FindGpiInputAction("Pause");
    Trigger(kModemRlsd | kModemRing | kModemCts);
    EXPECT_TRUE(WaitUntil([] { return g_Player.GetState() == PlayerState::Paused; }));

    m_window->GetClipList().SelectOnly(0);
    for (const auto& [loop, row] : {std::pair(0, 1), {0, 2}, {0, 2}, {-1, 0}}) {
        playlist.SetLoop(loop);
        RunGpiAction("StopNC");
        EXPECT_EQ(m_window->GetClipList().GetLastSelected(), row);
    }
    RunGpiAction("StopNL");
    EXPECT_EQ(m_window->GetPlaylistList().GetLastSelected(), 1);
    RunGpiAction("Lg10");
    EXPECT_EQ(g_MasterLogoPreset, 10);
    RunGpiAction("LgOff");
    EXPECT_EQ(g_MasterLogoPreset, -1);

    RunGpiAction("ScPlay");
    EXPECT_TRUE(IsPlayerIdle());
    m_scheduler->ShowSchedulerWindow(true);
    RunGpiAction("ScPlay");
    ASSERT_TRUE(WaitForOnAir(news.GetItem(0)));
    RunGpiAction("ScStop");
    EXPECT_TRUE(IsPlayerIdle());
}

TEST_F(SchedulerTest, GpiLinesAreReportedWithTheirActions) {
    ASSERT_TRUE(g_NetSrv.Start(0));
    CTcpSocket client;
    ASSERT_EQ(client.Connect({SocketAddress::kLoopback, g_NetSrv.GetPort()}, -1), 0);
    ASSERT_TRUE(WaitUntil([] { return g_NetSrv.GetConnectionCount() == 1; }));
    m_window->GetGpiPort().GetInputLines()[3].action = FindGpiInputAction("LgOff");
    Trigger(kModemCts | kModemRlsd);
    Trigger(kModemRing);

    QByteArray received;
    EXPECT_TRUE(WaitUntil([&] {
        for (char byte = 0; client.Receive({&byte, 1}) == 1u;)
            received += byte;
        return received.contains(R"(<GPI RNG="1" />)");
    }));
    EXPECT_TRUE(received.simplified().contains(R"(<GPI CTS="1" RLS="1"> <GPIActions RLS="LgOff" /> </GPI>)"));
}

// A step of the wall clock, as a time server makes, or a tick that came late, must not skip a start without a word.
TEST_F(SchedulerTest, AStartThatTheClockWentPastIsMadeOnceIfUnderAMinuteLate) {
    CBlockItem& news = AddScheduled(ClipXml());
    news.SetName("News");
    SetSchedule(news, "10:00:00");
    const auto starts = [this] { return GetUserLog().count("AutoPlay scheduled list News"); };
    const auto lateStarts = [this] { return GetUserLog().count("AutoPlay of News is"); };

    // The first look at the clock knows nothing of the time before it.
    TickAt(At(1, "10:00:30"));
    EXPECT_EQ(starts(), 0);
    TickAt(At(2, "09:59:00"));
    TickAt(At(2, "10:01:00"));
    EXPECT_EQ(starts(), 0);

    TickAt(At(3, "09:59:30"));
    TickAt(At(3, "10:00:59"));
    EXPECT_EQ(starts(), 1);
    EXPECT_TRUE(GetUserLog().contains("AutoPlay of News is 59 s late: the clock went past its time"));
    TickAt(At(3, "10:01:00"));
    // Stepped back over it, the clock finds the turn that was made.
    TickAt(At(3, "09:59:58"));
    TickAt(At(3, "10:00:00"));
    EXPECT_EQ(starts(), 1);

    TickAt(At(4, "09:59:59"));
    EXPECT_EQ(starts(), 2);
    EXPECT_EQ(lateStarts(), 1);
}
