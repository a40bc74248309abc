#include "common/foundation/Format.h"
#include "graphics/compositor/CgLayerNames.h"
#include "media/input/CueToneCodes.h"
#include "media/source/MediaDeadline.h"
#include "platform/window/Application.h"
#include "playout/engine/AutoPlayHold.h"
#include "playout/engine/Engine.h"
#include "playout/engine/Logos.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/LogoPresets.h"
#include "playout/model/Programs.h"
#include "tests/playout/PlayoutTest.h"
#include "tests/support/faults/HeldReads.h"
#include "tests/support/media/TestClips.h"

namespace {

class OnAirTest : public PlayoutTest {
protected:
    OnAirTest() { Start(); }

    static bool ShowsGraphics(int plane) { return g_Compositor->FindLayer(GetCgLayerName(plane))->GetItemCount() > 0; }
    // Once the logos' pages have been read and drawn, those that were dropped too.
    [[nodiscard]] static bool LogosLoaded() {
        return WaitUntil([] { return !IsLogoLoading(); });
    }
};

// Keeps what the main window tells its extensions.
struct CListener : CMainWndExtension {
    void OnClockTimes(PopupClockId clock, std::optional<PlayProgress> times) override {
        left[clock] = times ? times->length - times->position : -1;
    }
    bool OnCueTonePlay() override { return Hear("play") && startsOnTone; }
    bool OnCueToneStop() override { return Hear("stop"); }

    bool Hear(const QString& tone) {
        EXPECT_EQ(std::this_thread::get_id(), windowThread);
        tones.append(tone);
        return true;
    }

    const std::thread::id windowThread = std::this_thread::get_id();
    std::map<PopupClockId, int64_t> left;
    QStringList tones;
    bool startsOnTone = false;
};

} // namespace

TEST_F(OnAirTest, AWalkEndsOnACycleWithNothingToQueue) {
    const QString missing = R"(<Clip File="/nowhere/a.mp4" DurR="1000" Loop="-1" />)";
    const std::pair<QString, QString> cycles[] = {{R"(<Note>a</Note><Note Loop="-1">b</Note>)", ""},
                                                  {"<Note>a</Note>" + missing, ""},
                                                  {"<Note>a</Note><Note>b</Note>", R"(Loop="-1")"}};
    for (const auto& [items, attributes] : cycles) {
        CPlayItem& first = *AddPlaylist(items, attributes).GetItem(0);
        for (const HandOffResult& result :
             {QueueFromItemAtTrim(QueueMode::Append, first), QueueAfterItem(QueueMode::Append, first)})
            EXPECT_TRUE(result.ReachedEnd() && result.ChangedLists() && !result.WasQueued()) << items.toStdString();
    }
    EXPECT_EQ(g_Player.GetQueueCount(), 0);
}

TEST_F(OnAirTest, TheFileDecidesAClipsValidityAndLength) {
    const CBlockItem& list =
        AddPlaylist(R"(<Clip File="/nowhere/a.mp4" DurR="1000" />)" + ClipXml(R"(CVaF="4")").replace("30000", "7"));
    g_MainProgram.AcceptChanges();
    EXPECT_EQ(HandItemToPlayer(*list.GetItem(0), kFromTrimIn, QueueMode::Append).bits,
              HandOffResult::kMarkedUnplayable);
    EXPECT_EQ(HandItemToPlayer(*list.GetItem(0), kFromTrimIn, QueueMode::Append).bits, 0u);
    EXPECT_FALSE(list.GetItem(0)->IsValid());
    EXPECT_FALSE(list.HasChanges());

    EXPECT_TRUE(HandItemToPlayer(*list.GetItem(1), kFromTrimIn, QueueMode::Append).ChangedLists());
    EXPECT_EQ(list.GetItem(1)->GetDuration(), 30000);
}

TEST_F(OnAirTest, CueDuringPlayQueuesAClipFromItsTrimInAndAgainTakesItOut) {
    const CBlockItem& list = AddPlaylist(ClipXml() + ClipXml(R"(TrimI="10000")"), R"(NoCont="1")");
    const ItemId trimmed = list.GetItem(1)->GetId();
    m_window->Pause(CommandSource::Gui);
    ASSERT_TRUE(WaitUntil([] { return !IsPlayerIdle(); }));
    m_window->SelectItemById(trimmed, false);
    for (const bool queued : {true, false, true}) {
        m_window->CueCommand(CommandSource::Gui);
        EXPECT_TRUE(WaitUntil([&] { return g_Player.IsQueued(trimmed) == queued; }));
    }
    m_window->Next(CommandSource::Gui);
    EXPECT_EQ(g_Player.GetStatus().position, 10 * kRefTimePerSecond);
}

TEST_F(OnAirTest, TheListsCountersAndClocksFollowThePlayer) {
    m_window->GetExtensions().Add<CListener>();
    auto& left = m_window->GetExtensions().Find<CListener>()->left;
    const CBlockItem& list =
        AddPlaylist(ClipXml(R"(TrimI="10000")") + ClipXml(R"(TrimO="5000")") + R"(<Event Event="0" />)");
    CRemoteControl(*m_window).NetCueItem(list.GetItem(0)->GetId(), 12000, [](bool) {});
    m_window->GetClipList().SelectOnly(1);
    ASSERT_TRUE(WaitForOnAir(list.GetItem(0)));

    EXPECT_TRUE(g_PlayerCued && m_window->IsPlayingView());
    EXPECT_EQ(g_PlayingPlaylistId, list.GetId());
    EXPECT_EQ(m_window->GetCounters().GetUpper().GetReading().digits, "00:00:23");
    EXPECT_EQ(m_window->GetCounters().GetLower().GetReading().digits, "00:00:18");
    EXPECT_EQ(m_window->GetClipList().GetCellText(1, ListColumn::TimeToStart), "00:00:18");
    EXPECT_EQ(left[PopupClockId::TimeToStart], 18000);
    EXPECT_EQ(left[PopupClockId::TimeToEnd], 23000);
    EXPECT_EQ(left[PopupClockId::TimeToStop], 23000);
    EXPECT_EQ(left[PopupClockId::ProgramTotal], 25000);

    m_window->Play(CommandSource::Keyboard);
    EXPECT_FALSE(g_PlayerCued);
    EXPECT_TRUE(WaitUntil([&] { return list.GetItem(0)->GetPlayMarks().mode == PlayMarkMode::First; }));
    m_window->Next(CommandSource::Gpi);
    EXPECT_TRUE(WaitUntil([&] { return list.GetItem(0)->GetPlayMarks().mode == PlayMarkMode::Second; }));
    EXPECT_GE(list.GetItem(0)->GetPlayMarks().first, 0);
    EXPECT_TRUE(GetUserLog().contains("[MAIN] PLAY.Sct Unpause") && GetUserLog().contains("[MAIN] NEXT.Gpi"));
}

TEST_F(OnAirTest, TheLockSilencesCommandsButNotThoseThatNameAnItem) {
    const CBlockItem& list = AddPlaylist(ClipXml(R"(TrimI="10000")"));
    CRemoteControl remote(*m_window);
    m_window->ToggleOperatorLock();
    remote.NetPlay([](bool) {});
    m_window->StopCue(CommandSource::Gui);
    m_window->JumpCommand(CommandSource::Gui);
    EXPECT_TRUE(IsPlayerIdle());

    EXPECT_TRUE(WaitForAnswer([&](NetAnswer answer) { remote.NetPlayItem(list.GetItem(0)->GetId(), 0, answer); }));
    remote.NetStop();
    EXPECT_GE(g_Player.GetStatus().position, 10 * kRefTimePerSecond);
}

TEST_F(OnAirTest, ARemoteCueOfAnIdlePlayerTakesItsPositionOrTheTrimIn) {
    const ItemId id = AddPlaylist(ClipXml(R"(TrimI="10000")")).GetItem(0)->GetId();
    CRemoteControl remote(*m_window);
    for (const auto& [position, seconds] : {std::pair<int64_t, int64_t>(0, 10), {20000, 20}}) {
        remote.NetCueItem(id, position, [](bool) {});
        EXPECT_TRUE(WaitUntil([&] { return g_Player.GetStatus().position == seconds * kRefTimePerSecond; }))
            << position;
        remote.NetStop();
        ASSERT_TRUE(WaitUntil(IsPlayerIdle));
    }
}

TEST_F(OnAirTest, TheHeldItemResumesWhenTheOtherProgramEnds) {
    const CBlockItem& list = AddPlaylist(ClipXml());
    auto other = std::make_unique<CBlockItem>();
    ASSERT_TRUE(other->LoadFile(m_folder.Write("b.qzpl", R"(<Block><Event Event="1" DurR="200" /></Block>)")));
    CPlayItem& wait = *other->GetItem(0);
    g_SchedulerProgram.InsertItemAt(0, std::move(other));

    m_window->CueIfIdle(20000);
    ASSERT_TRUE(WaitUntil([] { return !IsPlayerIdle(); }));
    ASSERT_TRUE(AutoPlayHold());
    HandItemToPlayer(wait, kFromTrimIn, QueueMode::Cut);
    EXPECT_FALSE(AutoPlayHold());
    g_Player.Play();
    ASSERT_TRUE(
        WaitUntil([&] { return !IsAutoPlayHeld() && g_Player.GetStatus().currentId == list.GetItem(0)->GetId(); }));
    EXPECT_GE(g_Player.GetStatus().position, 20 * kRefTimePerSecond);
}

// While a clip plays, the player asks for the next one; the answer opens it. An open that takes long, up to a share
// that does not answer at all, must never hold the window thread that serves the control port, nor lose what plays.
TEST_F(OnAirTest, ASlowOpenDelaysOnlyItsOwnClipAndNeverTheWindowThread) {
    using namespace std::chrono;
    const QString slow = m_folder.Path("slow.mp4");
    MakeTestClip(slow, {.frames = 750, .audio = {}});
    struct Case {
        milliseconds delay;
        bool opens;
    };
    for (const Case& test : {Case{kClipOpenDeadline + 1000ms, false}, Case{kClipOpenDeadline * 3 / 4, true}}) {
        SCOPED_TRACE(test.delay.count());
        // By value: an open that was given up on asks the hook on a thread of its own, which may outlive this case.
        SetClipOpenDelayHook([slow, delay = test.delay](const QString& path) { return path == slow ? delay : 0ms; });
        const std::shared_ptr<void> unhook(nullptr, [](void*) { SetClipOpenDelayHook(nullptr); });
        const CBlockItem& list =
            AddPlaylist(ClipXml() + Format(R"(<Clip File="%s" DurR="30000" />)", slow) + ClipXml(), R"(Loop="-1")");
        const ItemId first = list.GetItem(0)->GetId();
        const ItemId next = list.GetItem(test.opens ? 1 : 2)->GetId();

        CRemoteControl remote(*m_window);
        remote.NetPlayItem(first, 0, [](bool) {});
        auto last = steady_clock::now();
        steady_clock::duration longestHold{};
        const bool queued = WaitUntil([&] {
            const auto now = steady_clock::now();
            longestHold = std::max(longestHold, now - std::exchange(last, now));
            return g_Player.IsQueued(next);
        });
        ASSERT_TRUE(queued);
        EXPECT_LT(longestHold, 500ms);

        const PlayerStatus status = g_Player.GetStatus();
        EXPECT_TRUE(status.active && status.currentId == first);
        ASSERT_EQ(status.queuedCount, 2);
        EXPECT_EQ(status.queuedIds[1], next);
        EXPECT_EQ(list.GetItem(1)->IsValid(), test.opens);
        remote.NetStop();
        ASSERT_TRUE(WaitUntil(IsPlayerIdle));
    }
}

// A cut to a clip whose open is slow, up to a share that does not answer, keeps what is on air until the clip is open,
// and holds neither the window thread nor the client's answer longer than that.
TEST_F(OnAirTest, ACutToASlowClipLeavesWhatIsOnAirAndTheWindowThreadUntilItIsOpen) {
    using namespace std::chrono;
    const QString slow = m_folder.Path("slow.mp4");
    MakeTestClip(slow, {.frames = 750, .audio = {}});
    CRemoteControl remote(*m_window);
    enum class Command { NetJump, NetNext, Jump };
    struct Case {
        Command command;
        milliseconds delay;
        bool opens;
    };
    const Case cases[] = {{Command::NetJump, 800ms, true},
                          {Command::NetNext, 800ms, true},
                          {Command::Jump, 800ms, true},
                          {Command::NetJump, kClipOpenDeadline + 500ms, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(Format("%d %d", int(test.command), int(test.delay.count())).toStdString());
        const CBlockItem& list = AddPlaylist(ClipXml() + Format(R"(<Clip File="%s" DurR="30000" />)", slow));
        const CPlayItem* const first = list.GetItem(0);
        CPlayItem* const target = list.GetItem(1);
        ASSERT_TRUE(WaitForAnswer([&](NetAnswer answer) { remote.NetPlayItem(first->GetId(), 0, answer); }));
        ASSERT_TRUE(WaitForOnAir(first));
        // By value: an open that was given up on asks the hook on a thread of its own, which may outlive this case.
        SetClipOpenDelayHook([slow, delay = test.delay](const QString& path) { return path == slow ? delay : 0ms; });
        const std::shared_ptr<void> unhook(nullptr, [](void*) { SetClipOpenDelayHook(nullptr); });
        // Only what follows the clip on air waits for it, so that the cut has the slow one to open.
        g_Player.FlushQueue();

        auto answer = std::make_shared<std::optional<bool>>();
        const NetAnswer keep = [answer](bool carriedOut) { *answer = carriedOut; };
        const auto begun = steady_clock::now();
        switch (test.command) {
        case Command::NetJump:
            remote.NetJump(target->GetId(), -1, keep);
            break;
        case Command::NetNext:
            remote.NetNext(keep);
            break;
        case Command::Jump:
            m_window->JumpTo(*target);
            *answer = true;
            break;
        }
        EXPECT_LT(steady_clock::now() - begun, 200ms);
        steady_clock::duration longestHold{};
        bool keptTheAir = true;
        ASSERT_TRUE(WaitTimingTheWindowThread([&] {
            const auto now = steady_clock::now();
            const bool open = g_Player.GetStatus().currentId == target->GetId();
            keptTheAir =
                keptTheAir && (open || now - begun >= test.delay || g_Player.GetStatus().currentId == first->GetId());
            return answer->has_value() && (open || !test.opens) && now - begun >= test.delay;
        }, longestHold));
        EXPECT_LT(longestHold, 200ms);
        EXPECT_TRUE(keptTheAir);
        EXPECT_EQ(**answer, test.opens);
        EXPECT_EQ(g_Player.GetStatus().currentId, (test.opens ? target : first)->GetId());
        EXPECT_FALSE(IsPlayerIdle());
        remote.NetStop();
        ASSERT_TRUE(WaitUntil(IsPlayerIdle));
    }
}

// From idle, the player stays idle until the selection's clip is open, and a network PLAY is answered then, or with
// an error when the clip cannot be opened. While a clip plays, a cued clip is queued behind it once open, and a second
// cue meanwhile gives it up. None of them holds the window thread.
TEST_F(OnAirTest, StartsFromIdleAndCuesLeaveThePlayerAndTheWindowThreadUntilTheClipIsOpen) {
    using namespace std::chrono;
    const QString slow = m_folder.Path("slow.mp4");
    MakeTestClip(slow, {.frames = 750, .audio = {}});
    CRemoteControl remote(*m_window);
    enum class Command { NetPlay, Pause, StopCue, Cue, NetCue, NetCueItem, CueTwice };
    struct Case {
        Command command;
        milliseconds delay;
        bool opens;
        // Once the clip is open; Idle for the cues during play, which leave what plays.
        PlayerState state;
    };
    const Case cases[] = {{Command::NetPlay, 800ms, true, PlayerState::Playing},
                          {Command::NetPlay, kClipOpenDeadline + 500ms, false, PlayerState::Idle},
                          {Command::Pause, 800ms, true, PlayerState::Paused},
                          {Command::StopCue, 800ms, true, PlayerState::Paused},
                          {Command::Cue, 800ms, true, PlayerState::Idle},
                          {Command::NetCue, 800ms, true, PlayerState::Idle},
                          {Command::NetCueItem, 800ms, true, PlayerState::Idle},
                          {Command::CueTwice, 800ms, false, PlayerState::Idle}};
    for (const Case& test : cases) {
        SCOPED_TRACE(Format("%d %d", int(test.command), int(test.delay.count())).toStdString());
        const bool fromIdle = test.command == Command::NetPlay || test.command == Command::Pause ||
                              test.command == Command::StopCue;
        const QString slowXml = Format(R"(<Clip File="%s" DurR="30000" />)", slow);
        const CBlockItem& list = AddPlaylist(fromIdle ? slowXml : ClipXml() + slowXml, R"(NoCont="1")");
        const CPlayItem* const first = list.GetItem(0);
        const CPlayItem* const target = list.GetItem(fromIdle ? 0 : 1);
        if (!fromIdle) {
            ASSERT_TRUE(WaitForAnswer([&](NetAnswer answer) { remote.NetPlayItem(first->GetId(), 0, answer); }));
            ASSERT_TRUE(WaitForOnAir(first));
        }
        m_window->SelectItemById(target->GetId(), false);
        // By value: an open that was given up on asks the hook on a thread of its own, which may outlive this case.
        SetClipOpenDelayHook([slow, delay = test.delay](const QString& path) { return path == slow ? delay : 0ms; });
        const std::shared_ptr<void> unhook(nullptr, [](void*) { SetClipOpenDelayHook(nullptr); });

        auto answer = std::make_shared<std::optional<bool>>();
        const NetAnswer keep = [answer](bool carriedOut) { *answer = carriedOut; };
        const bool network =
            test.command == Command::NetPlay || test.command == Command::NetCue || test.command == Command::NetCueItem;
        const auto begun = steady_clock::now();
        switch (test.command) {
        case Command::NetPlay:
            remote.NetPlay(keep);
            break;
        case Command::Pause:
            m_window->Pause(CommandSource::Gui);
            break;
        case Command::StopCue:
            m_window->StopCue(CommandSource::Gui);
            break;
        case Command::Cue:
            m_window->CueCommand(CommandSource::Gui);
            break;
        case Command::NetCue:
            remote.NetCue(keep);
            break;
        case Command::NetCueItem:
            remote.NetCueItem(target->GetId(), -1, keep);
            break;
        case Command::CueTwice:
            m_window->CueCommand(CommandSource::Gui);
            m_window->CueCommand(CommandSource::Gui);
            break;
        }
        if (network) {
            // The answer waits for the clip.
            EXPECT_FALSE(answer->has_value());
        } else {
            *answer = test.opens;
        }
        EXPECT_LT(steady_clock::now() - begun, 200ms);
        const auto keepsTheAir = [&] {
            return fromIdle ? IsPlayerIdle()
                            : g_Player.GetStatus().currentId == first->GetId() && !g_Player.IsQueued(target->GetId());
        };
        const auto done = [&] {
            return fromIdle ? g_Player.GetState() == test.state : g_Player.IsQueued(target->GetId()) == test.opens;
        };
        steady_clock::duration longestHold{};
        bool keptTheAir = true;
        ASSERT_TRUE(WaitTimingTheWindowThread([&] {
            const auto now = steady_clock::now();
            keptTheAir = keptTheAir && (now - begun >= test.delay - 50ms || keepsTheAir());
            return answer->has_value() && now - begun >= test.delay + 100ms && done();
        }, longestHold));
        EXPECT_LT(longestHold, 200ms);
        EXPECT_TRUE(keptTheAir);
        EXPECT_EQ(**answer, test.opens);
        if (!fromIdle) {
            EXPECT_EQ(g_Player.GetStatus().currentId, first->GetId());
        }
        remote.NetStop();
        ASSERT_TRUE(WaitUntil(IsPlayerIdle));
    }
}

// What changes while the next clip is being opened decides what is queued when the open is done: a clip taken out
// meanwhile leaves its place to the one after it, a clip given another file opens that, and a stop wants no answer.
TEST_F(OnAirTest, AnOpenUnderWayGivesWayToWhatChangedMeanwhile) {
    using namespace std::chrono;
    constexpr milliseconds kDelay{600};
    const QString slow = m_folder.Path("slow.mp4");
    const QString shorter = m_folder.Path("shorter.mp4");
    MakeTestClip(slow, {.frames = 750, .audio = {}});
    MakeTestClip(shorter, {.frames = 250, .audio = {}});
    std::atomic<bool> entered = false;
    SetClipOpenDelayHook([&](const QString& path) {
        if (path != slow)
            return 0ms;
        entered = true;
        return kDelay;
    });
    const std::shared_ptr<void> unhook(nullptr, [](void*) { SetClipOpenDelayHook(nullptr); });
    CRemoteControl remote(*m_window);

    enum class Change { TakeOut, OtherFile, Stop };
    for (const Change change : {Change::TakeOut, Change::OtherFile, Change::Stop}) {
        SCOPED_TRACE(int(change));
        CBlockItem& list =
            AddPlaylist(ClipXml() + Format(R"(<Clip File="%s" DurR="30000" />)", slow) + ClipXml(), R"(Loop="-1")");
        const ItemId first = list.GetItem(0)->GetId();
        const ItemId slowId = list.GetItem(1)->GetId();
        const ItemId last = list.GetItem(2)->GetId();
        entered = false;
        remote.NetPlayItem(first, 0, [](bool) {});
        ASSERT_TRUE(WaitUntil([&] { return entered.load(); }));
        const auto openEnds = steady_clock::now() + kDelay;

        switch (change) {
        case Change::TakeOut:
            list.DeleteItemAt(1);
            ASSERT_TRUE(WaitUntil([&] { return g_Player.IsQueued(last); }));
            break;
        case Change::OtherFile: {
            auto& clip = static_cast<CClipItem&>(*list.GetItem(1));
            {
                const CItemLock lock(clip);
                clip.SetFile(shorter);
            }
            ASSERT_TRUE(WaitUntil([&] { return g_Player.IsQueued(slowId); }));
            EXPECT_EQ(clip.GetDuration(), 10000);
            break;
        }
        case Change::Stop:
            remote.NetStop();
            ASSERT_TRUE(WaitUntil([&] { return steady_clock::now() > openEnds; }));
            MeasureEventLoopLoad(300ms);
            EXPECT_EQ(g_Player.GetQueueCount(), 0);
            EXPECT_TRUE(IsPlayerIdle());
            break;
        }
        if (change != Change::Stop) {
            const PlayerStatus status = g_Player.GetStatus();
            EXPECT_TRUE(status.active && status.currentId == first);
            EXPECT_EQ(status.queuedCount, 2);
        }
        remote.NetStop();
        ASSERT_TRUE(WaitUntil(IsPlayerIdle));
    }
}

TEST_F(OnAirTest, ALogoCountsAsShownOnlyWhileItIs) {
    g_LogoPresets.SetAt(0, {"one", MakePage("one.kmy"), -1});
    g_LogoPresets.SetAt(1, {"two", MakePage("two.kmy"), -2});
    g_LogoPresets.SetAt(2, {"gone", m_folder.Path("gone.kmy"), -1});
    SetMasterLogo(1);
    ASSERT_TRUE(LogosLoaded());
    SetMasterLogo(3);
    ASSERT_TRUE(LogosLoaded());
    EXPECT_TRUE(g_ShownLogoPreset == 1 && ShowsGraphics(-1));
    SetMasterLogo(2);
    ASSERT_TRUE(LogosLoaded());
    EXPECT_TRUE(!ShowsGraphics(-1) && ShowsGraphics(-2));

    ASSERT_TRUE(m_window->SetupOutput());
    ASSERT_TRUE(LogosLoaded());
    EXPECT_TRUE(ShowsGraphics(-2));
    m_window->SendCommand(CTransportButtons::kClearCg);
    EXPECT_FALSE(ShowsGraphics(-2));
    // Cleared with the rest, the logo is no longer shown, so the same preset can show it again.
    EXPECT_EQ(g_ShownLogoPreset, 0);
    SetMasterLogo(2);
    ASSERT_TRUE(LogosLoaded());
    EXPECT_TRUE(ShowsGraphics(-2));

    // A preset that does not exist gives way to the playlist's, and that to the button's.
    const CBlockItem& list = AddPlaylist(R"(<Note SLogo="99">a</Note><Note SLogo="-1">b</Note>)", R"(SLogo="1")");
    const CBlockItem& plain = AddPlaylist("<Note>c</Note>");
    for (const auto& [item, shown] : {std::pair(list.GetItem(0), 1), {list.GetItem(1), -1}, {plain.GetItem(0), 2}}) {
        ApplyClipLogo(item->GetId());
        ASSERT_TRUE(LogosLoaded());
        EXPECT_EQ(g_ShownLogoPreset, shown);
    }
}

TEST_F(OnAirTest, ALogoPageThatIsSlowToReadHoldsNothingAndNeverShowsOnceAnotherLogoIsDue) {
    const QString slow = MakePage("slow.kmy");
    g_LogoPresets.SetAt(0, {"slow", slow, -1});
    g_LogoPresets.SetAt(1, {"two", MakePage("two.kmy"), -2});
    g_LogoPresets.SetAt(2, {"three", MakePage("three.kmy"), -1});
    const CBlockItem& list = AddPlaylist(R"(<Note SLogo="1">slow</Note><Note SLogo="2">two</Note>)"
                                         R"(<Note SLogo="3">three</Note><Note SLogo="-1">off</Note>)");
    const auto clipLogo = [&](int index) { return [&list, index] { ApplyClipLogo(list.GetItem(index)->GetId()); }; };
    const struct {
        const char* name;
        std::function<void()> next;
        int shown;
        std::vector<int> planes; // that show a logo in the end
    } cases[] = {
        {"the next clip's logo on another plane", clipLogo(1), 2, {-2}},
        {"the next clip's logo on the same plane", clipLogo(2), 3, {-1}},
        {"the next clip without a logo", clipLogo(3), CPlayItem::kLogoOff, {}},
        {"Clear CG", [&] { m_window->SendCommand(CTransportButtons::kClearCg); }, 0, {}},
    };
    for (const auto& [name, next, shown, planes] : cases) {
        SCOPED_TRACE(name);
        SetMasterLogo(CPlayItem::kLogoOff);
        m_window->SendCommand(CTransportButtons::kClearCg);
        {
            CHeldReads held(slow);
            const auto started = std::chrono::steady_clock::now();
            clipLogo(0)();
            ASSERT_TRUE(held.WaitUntilHeld());
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
            EXPECT_TRUE(IsLogoLoading());
            next();
            // Not behind the page that is still being read.
            ASSERT_TRUE(WaitUntil([&] { return g_ShownLogoPreset == shown; }));
            EXPECT_EQ(g_ShownLogoPreset, shown);
        }
        ASSERT_TRUE(LogosLoaded());
        EXPECT_EQ(g_ShownLogoPreset, shown);
        for (const int plane : {-1, -2})
            EXPECT_EQ(g_Compositor->FindLayer(GetCgLayerName(plane))->GetItemCount(), std::ranges::count(planes, plane))
                << plane;
    }
}

TEST_F(OnAirTest, CueTonesReachTheWindowThreadAndOneCodeCanServeForBoth) {
    m_window->GetExtensions().Add<CListener>();
    CListener& listener = *m_window->GetExtensions().Find<CListener>();
    const auto hear = [&](const QString& keys) {
        std::jthread([keys] { g_CueToneCodes.Dispatch(keys); }).join();
        EXPECT_TRUE(WaitUntil([&] { return !listener.tones.isEmpty(); }));
        return std::exchange(listener.tones, {}).join(' ');
    };
    EXPECT_EQ(hear("12345#"), "play");
    EXPECT_EQ(hear("54321*"), "stop");
    g_CueToneCodes.SetCodes("1a", "1A");
    EXPECT_EQ(hear("1A"), "play stop");
    listener.startsOnTone = true;
    EXPECT_EQ(hear("1A"), "play");
}

TEST_F(OnAirTest, AGpiEventSwitchesEachLineByItsTwoBits) {
    struct CLines : IModemLines {
        std::optional<uint32_t> ReadInputs() override { return 0; }
        bool SetOutput(ModemOutput, bool) override { return true; }
    };
    CGpiPort port(*m_window, [](uint32_t) { return std::make_unique<CLines>(); });
    ASSERT_TRUE(port.Open(1));
    for (const auto& [value, dtr, rts] : {std::tuple(0x9, true, false), {0xF, true, false}, {0x6, false, true}}) {
        port.SetGpiOutLines(value);
        EXPECT_EQ(std::pair(port.GetOutputs(kModemDtr), port.GetOutputs(kModemRts)), std::pair(dtr, rts)) << value;
    }
}
