#include "tests/playout/EditingTest.h"

#include "common/foundation/Text.h"
#include "common/kit/MkMessageBox.h"
#include "media/source/MediaDeadline.h"
#include "platform/system/FileFaults.h"
#include "platform/window/Application.h"
#include "playout/app/Options.h"
#include "playout/app/Security.h"
#include "playout/automation/MosServer.h"
#include "playout/dialogs/ExportListDlg.h"
#include "playout/dialogs/LogoPresetDlg.h"
#include "playout/dialogs/ScheduleDlg.h"
#include "playout/edit/LogoCommands.h"
#include "playout/engine/AutoPlayHold.h"
#include "playout/engine/Engine.h"
#include "playout/engine/HandOff.h"
#include "playout/engine/Logos.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/LogoPresets.h"
#include "playout/model/ClipFileChecker.h"
#include "playout/model/Programs.h"
#include "playout/trim/ClipTrims.h"
#include "playout/window/RemoteControl.h"
#include "tests/support/media/TestClips.h"

#include <QDir>
#include <QRegularExpression>
#include <future>

using testing::HasSubstr;

namespace {

void ExpectMessage(const QString& text, int answer = kIdOk) {
    OnNextDialog([=](CWDlgClass& dialog) {
        EXPECT_THAT(dynamic_cast<CMkMessageBoxDlg&>(dialog).GetText().toStdString(), HasSubstr(text.toStdString()));
        dialog.SendCommand(answer);
    });
}

CDataObject MakeDrag(const char* format, const QString& xml) {
    CDataObject data;
    data.formats[format] = ToUtf16Le(xml + QChar(0));
    return data;
}

std::vector<ItemId> GetQueue() {
    const PlayerStatus status = g_Player.GetStatus();
    return {status.queuedIds.begin(), status.queuedIds.begin() + status.queuedCount};
}

bool WaitForQueue(std::initializer_list<const CPlayItem*> items) {
    std::vector<ItemId> ids;
    std::ranges::transform(items, std::back_inserter(ids), &CPlayItem::GetId);
    return WaitUntil([&] {
        return GetQueue() == ids && g_Player.GetStatus().entryState == EntryState::Requested &&
               g_PlayoutStatus.queuedIds == g_Player.GetStatus().queuedIds && g_PlayerActive;
    });
}

// With a heartbeat behind it, whose answer marks the end of the request's.
void SendOver(CTcpSocket& socket, const QString& request) {
    socket.Send(("<mos>" + request + "<heartbeat/></mos>").toUtf8());
}

// All that arrives up to the answer of a heartbeat.
QString AnswersOver(CTcpSocket& socket) {
    QByteArray answers;
    EXPECT_TRUE(WaitUntil([&] {
        std::array<char, 4096> buffer;
        answers += QByteArrayView(buffer.data(), qsizetype(socket.Receive(buffer).value_or(0)));
        return answers.contains("</heartbeat>") && answers.endsWith(">\r\n");
    }));
    return QString::fromUtf8(answers);
}

// All that arrives in answer, up to the heartbeat's that follows the request.
QString AskOver(CTcpSocket& socket, const QString& request) {
    SendOver(socket, request);
    return AnswersOver(socket);
}

// A client of the control server, which the test serves from its own thread.
class CControlClient {
public:
    CControlClient() {
        EXPECT_TRUE(g_NetSrv.Start(0));
        EXPECT_EQ(m_socket.Connect({SocketAddress::kLoopback, g_NetSrv.GetPort()}, -1), 0);
    }
    ~CControlClient() { g_NetSrv.Stop(); }

    QString Ask(const QString& request) { return AskOver(m_socket, request); }
    // Ask in two steps, for the window thread to run in between.
    void Send(const QString& request) { SendOver(m_socket, request); }
    QString Answers() { return AnswersOver(m_socket); }

    bool IsRefused(const QString& operation, const QString& sources, const QString& target = {}) {
        return Ask(Format("<ElementAction operation='%s'>%s<sources>%s</sources></ElementAction>", operation, target,
                          sources))
            .contains("<status>ERROR</status>");
    }

private:
    CTcpSocket m_socket;
};

// Another client, which only listens.
class CListener {
public:
    CListener() {
        EXPECT_EQ(m_socket.Connect({SocketAddress::kLoopback, g_NetSrv.GetPort()}, -1), 0);
        Heard();
    }

    // The operations of the edits that the server has told since the last call: all that it sent before it answers a
    // heartbeat.
    QStringList Heard() {
        static const QRegularExpression kOperation(R"(<ElementAction operation=["'](\w+))");
        QStringList operations;
        for (const QRegularExpressionMatch& match : kOperation.globalMatch(AskOver(m_socket, {})))
            operations.append(match.captured(1));
        return operations;
    }

private:
    CTcpSocket m_socket;
};

QString Src(const CPlayItem& item) {
    return Format("<Src itemID='%s'/>", item.GetIdText());
}

} // namespace

TEST_F(EditingTest, ReordersCopiesPastesAndDeletesRows) {
    const CBlockItem& list = AddPlaylist(Notes("abcd"));
    Clips().SelectOnly(0);
    Clips().SelectItem(1);
    CIndexArray rows = Clips().GetSelectedItems();
    Clips().MoveRows(rows, 3);
    EXPECT_EQ(NamesIn(list), "c|a|b|d");

    Choose(Clips(), 1, "Copy");
    Choose(Clips(), 4, "Paste");
    EXPECT_EQ(NamesIn(list), "c|a|b|d|a");

    ExpectMessage("Remove Item from Playlist?", kIdNo);
    Choose(Clips(), 0, "Remove");
    ExpectMessage("Remove Item from Playlist?", kIdYes);
    Choose(Clips(), 2, "Remove");
    EXPECT_EQ(NamesIn(list), "c|a|d|a");

    Clips().SetFocus();
    Clips().SelectOnly(0);
    Clips().SelectItem(2);
    PressKey(Key::Delete, Modifier::Shift);
    EXPECT_EQ(NamesIn(list), "a|a");
    EXPECT_THAT(GetUserLog().toStdString(), testing::AllOf(HasSubstr("DEL.Gui"), HasSubstr("DEL(Shift).Sct")));
}

TEST_F(EditingTest, TakesDroppedFilesAndSaysWhetherAllItemsArrived) {
    ClipXml();
    CDataObject files;
    files.files = {m_folder.Path("clip.mp4"), m_folder.Write("broken.qzpl", "<Block"),
                   m_folder.Write("news.qzpl", ("<Block lst_Name='News'>" + Notes("ab") + "</Block>").toUtf8()),
                   m_folder.Write("day.qzpp", "<Block><Block lst_Name='X'/><Block lst_Name='Y'/></Block>")};
    DropFiles(Clips(), 0, files);
    EXPECT_EQ(NamesIn(*g_MainProgram.GetItem(0)), "clip|Begin news|a|b|End news|Begin day|End day");
    DropFiles(Playlists(), 0, files);
    EXPECT_EQ(NamesIn(g_MainProgram), "News|X|Y|<<NEW ENTRY>>");

    const auto move = [](CxList& list, const char* format, const QString& xml) {
        return DropOn(list, PointOf(list, 0), MakeDrag(format, xml)) == DropEffect::Move;
    };
    EXPECT_TRUE(move(Playlists(), kListsFormat, "<List><Block lst_Name='1'/><Block lst_Name='2'/></List>"));
    EXPECT_FALSE(move(Playlists(), kListsFormat, "<List><Note>n</Note></List>"));
    EXPECT_EQ(NamesIn(g_MainProgram), "1|2|News|X|Y|<<NEW ENTRY>>");

    const QString withBadClip = "<List><Note>n</Note><Clip File='/nowhere/a.mp4' CVaF='1'/></List>";
    EXPECT_FALSE(move(Clips(), kClipsFormat, "<Other><Note>n</Note></Other>"));
    ExpectMessage("Have a problem", kIdNo);
    EXPECT_FALSE(move(Clips(), kClipsFormat, withBadClip));
    g_WarnBadClips = false;
    EXPECT_TRUE(move(Clips(), kClipsFormat, withBadClip));
    EXPECT_EQ(Clips().GetRowItemCount(), 3);
}

// Chosen in Insert or dropped, a file that cannot be played is asked about, or else taken or left as the settings say.
TEST_F(EditingTest, AnUnplayableFileIsAskedAboutOrTakenAndLoggedAsTheSettingsSay) {
    const QString bad = m_folder.Write("bad.mp4", "not a clip");
    AddPlaylist(Notes("n"));
    Playlists().SelectOnly(0);
    const struct {
        bool warn;
        bool allow;
        int answer; // 0: no question
        bool taken;
    } cases[] = {
        {true, false, kIdYes, true},
        {true, true, kIdNo, false},
        {false, true, 0, true},
        {false, false, 0, false},
    };
    for (const auto& [warn, allow, answer, taken] : cases) {
        for (const bool dropped : {false, true}) {
            SCOPED_TRACE(testing::Message() << warn << allow << answer << dropped);
            g_WarnBadClips = warn;
            g_AllowBadClips = allow;
            const int rows = Clips().GetRowItemCount();
            const int logged = GetUserLog().count("BAD clip to insert: bad");
            if (!dropped)
                ChooseNextFile(bad);
            if (answer)
                ExpectMessage("The clip:\n" + bad + "\n\nHave a problem", answer);
            if (dropped) {
                CDataObject files;
                files.files = {bad};
                DropFiles(Clips(), 0, files);
            } else {
                Editor().InsertClipsFromFiles(CommandSource::Gui);
                EXPECT_TRUE(WaitUntil([&] { return !m_window->GetProgramReader().IsBusy(); }));
            }
            EXPECT_EQ(Clips().GetRowItemCount(), rows + int(taken));
            EXPECT_EQ(GetUserLog().count("BAD clip to insert: bad"), logged + int(taken));
        }
    }
}

TEST_F(EditingTest, AnItemThatGoesDuringADialogOrAMenuIsLeftAlone) {
    CBlockItem& list = AddPlaylist(Notes("abcd"));
    AddPlaylist(Notes("x"));
    const auto deleteFirst = [&](CBlockItem& block) {
        block.DeleteItemAt(0);
        m_window->RefreshAfterChange();
    };
    Playlists().SelectOnly(0);
    for (const char* entry : {"Edit item", "Note"}) {
        ConfirmNextDialog("Set Note", [&](CWDlgClass&) {
            TypeText("new");
            deleteFirst(list);
        });
        Choose(Clips(), 0, entry);
    }
    SetMenuChooser([&](const std::vector<MenuItem>& items) {
        deleteFirst(list);
        return std::ranges::find(items, "Note", &MenuItem::text)->id;
    });
    RightClick(Clips(), PointOf(Clips(), 0));
    SetMenuChooser({});
    EXPECT_EQ(NamesIn(list), "d");
    EXPECT_EQ(list.GetItem(0)->GetNote(), "");

    OnNextDialog([&](CWDlgClass& question) {
        deleteFirst(g_MainProgram);
        question.SendCommand(kIdYes);
    });
    Choose(Playlists(), 0, "Remove");
    EXPECT_EQ(g_MainProgram.GetChildCount(), 1);
}

TEST_F(EditingTest, TheQueueFollowsAnEditAndItsItemsCannotBeDeleted) {
    CBlockItem& later = AddPlaylist(ClipXml() + ClipXml() + ClipXml());
    CBlockItem& onAir = AddPlaylist(ClipXml() + Notes("n"));
    g_MainProgram.MoveItem(1, 0);
    m_window->RefreshAfterChange();
    const CPlayItem *current = onAir.GetItem(0), *a = later.GetItem(0), *b = later.GetItem(1);
    m_window->CueCommand(CommandSource::Gui);
    ASSERT_TRUE(WaitForQueue({current, a}));

    later.MoveItem(2, 1);
    EXPECT_EQ(GetQueue().size(), 2u);
    later.MoveItem(2, 0);
    ASSERT_TRUE(WaitForQueue({current, b}));

    ExpectMessage("Cannot delete - List is playing!");
    Choose(Playlists(), 1, "Remove");
    ExpectMessage("Cannot delete - Item is playing!");
    Choose(Clips(), 0, "Remove");
    ExpectMessage("Cannot delete - Clip is playing!");
    Clips().DeleteSelectedRows();
    EXPECT_EQ(later.GetChildCount(), 3);

    Editor().SetLoop(CommandSource::Gui, *onAir.GetItem(0), CPlayItem::kEndlessLoop);
    ASSERT_TRUE(WaitForQueue({current, current}));

    // A note that loops leaves nothing to play.
    onAir.GetItem(1)->SetLoop(CPlayItem::kEndlessLoop);
    Editor().SetLoop(CommandSource::Gui, *onAir.GetItem(0), 0);
    EXPECT_TRUE(WaitForQueue({current}));
}

TEST_F(EditingTest, ANetworkClientCanNeitherDeleteNorMoveAwayWhatIsOnAirQueuedOrHeld) {
    CBlockItem& onAir = AddPlaylist(ClipXml() + ClipXml() + ClipXml() + ClipXml());
    CBlockItem& other = AddPlaylist(Notes("x"));
    const CPlayItem *current = onAir.GetItem(0), *queued = onAir.GetItem(1), *later = onAir.GetItem(2);
    m_window->SelectItemById(current->GetId(), false);
    m_window->CueCommand(CommandSource::Gui);
    ASSERT_TRUE(WaitForQueue({current, queued}));
    CControlClient client;

    for (const CPlayItem* item : {current, queued, static_cast<const CPlayItem*>(&onAir)}) {
        EXPECT_TRUE(client.IsRefused("DELETE", Src(*item)));
        EXPECT_TRUE(client.IsRefused("MOVE", Src(*item), Format("<target Into='%s'/>", other.GetIdText())));
    }
    EXPECT_TRUE(client.IsRefused("DELETE", Src(*queued) + Src(*onAir.GetItem(3))));
    EXPECT_EQ(onAir.GetChildCount(), 3);
    EXPECT_FALSE(client.IsRefused("MOVE", Src(*queued), Format("<target Into='%s'/>", onAir.GetIdText())));
    EXPECT_EQ(onAir.GetItem(2), queued);
    // The on-air follower drops a hold at its next tick once the main program plays, as it does here, so the held
    // item is asked about before the event loop runs again; the control server asks the same question.
    SetAutoPlayHold(later->GetId(), 0);
    EXPECT_TRUE(IsItemInUse(*later));
    ClearAutoPlayHold();
    EXPECT_FALSE(client.IsRefused("DELETE", Src(*later)));
    EXPECT_TRUE(client.IsRefused("INSERT", "<Note>y</Note>", "<target Into='0000FFFF'/>"));
    EXPECT_EQ(g_MainProgram.GetChildCount(), 2);
    EXPECT_EQ(onAir.GetChildCount(), 2);
    EXPECT_TRUE(WaitForQueue({current, queued}));
    EXPECT_TRUE(GetUserLog().contains("Cannot delete " + current->GetIdText()));
}

// Each edit of a client leaves the queue as the same edit on the screen would: what follows the clip on air is what
// the program now plays next.
TEST_F(EditingTest, TheQueueFollowsEveryEditOfANetworkClient) {
    CBlockItem& list = AddPlaylist(ClipXml() + ClipXml() + ClipXml() + ClipXml());
    CPlayItem *current = list.GetItem(0), *next = list.GetItem(1), *later = list.GetItem(2), *last = list.GetItem(3);
    m_window->CueCommand(CommandSource::Gui);
    ASSERT_TRUE(WaitForQueue({current, next}));
    CControlClient client;
    const auto edit = [&](const char* operation, const QString& target, const QString& sources) {
        EXPECT_FALSE(client.IsRefused(operation, sources, target)) << operation;
    };
    const auto after = [&](const CPlayItem& item) {
        return Format("<target Into='%s' After='%s'/>", list.GetIdText(), item.GetIdText());
    };

    edit("INSERT", after(*current), ClipXml());
    CPlayItem* const inserted = list.GetItem(1);
    EXPECT_TRUE(WaitForQueue({current, inserted}));
    edit("MOVE", after(*current), Src(*last));
    EXPECT_TRUE(WaitForQueue({current, last}));
    // The clip queued next goes further down.
    edit("MOVE", after(*later), Src(*last));
    EXPECT_TRUE(WaitForQueue({current, inserted}));
    edit("DELETE", {}, Src(*next));
    EXPECT_TRUE(WaitForQueue({current, inserted}));

    // A new trim of the clip queued next: it is queued again, 2 s shorter.
    const RefTime queued = g_Player.GetStatus().queuedDuration;
    client.Ask(Format("<ElementAction operation='PROPERTIES'><target ID='%s' TrimIn='2000'/></ElementAction>",
                      inserted->GetIdText()));
    EXPECT_TRUE(WaitUntil([&] { return g_Player.GetStatus().queuedDuration == queued - 2 * kRefTimePerSecond; }));
    EXPECT_TRUE(WaitForQueue({current, inserted}));
    // A loop of the clip on air plays it again.
    client.Ask(Format("<ElementAction operation='PROPERTIES'><target ID='%s' Loop='-1'/></ElementAction>",
                      current->GetIdText()));
    EXPECT_TRUE(WaitForQueue({current, current}));
}

TEST_F(EditingTest, AnEditKeepsAQueuedChangeToTheOtherProgram) {
    CBlockItem& list = AddPlaylist(ClipXml());
    m_window->CueCommand(CommandSource::Gui);
    ASSERT_TRUE(WaitForQueue({list.GetItem(0)}));
    g_SchedulerProgram.InsertItemAt(0, list.CloneItem());
    CPlayItem* const other = g_SchedulerProgram.GetItem(0)->GetItem(0);
    HandItemToPlayer(*other, kFromTrimIn, QueueMode::Append);
    ASSERT_TRUE(WaitForQueue({list.GetItem(0), other}));
    list.CopyItem(0, 1);
    EXPECT_EQ(GetQueue().back(), other->GetId());
}

namespace {

bool PlayFile(CRemoteControl& remote, const QString& path, int index) {
    return WaitForAnswer([&](NetAnswer answer) { remote.NetPlayProgramFile(path, index, 0, 0, answer); });
}

} // namespace

TEST_F(EditingTest, ADamagedProgramLeavesTheLoadedOneAndItsFileAlone) {
    AddPlaylist(Notes("a"), "lst_Name='Kept'");
    const QString damaged = m_folder.Write("damaged.qzpp", "<Block><Block lst_Name=");
    ExpectMessage("unsaved changes", kIdCancel);
    Choose(CProgramView::kProgramButton, "New");
    ExpectMessage("unsaved changes", kIdNo);
    ChooseNextFile(damaged);
    ExpectMessage(damaged);
    Choose(CProgramView::kProgramButton, "Open");
    // The file is read off the window thread; its message comes once the read's answer is back.
    EXPECT_TRUE(WaitUntil([&] { return !m_window->GetProgramReader().IsBusy(); }));
    EXPECT_EQ(NamesIn(g_MainProgram), "Kept");
    EXPECT_EQ(g_MainProgram.GetFileName(), "");

    // A network client fares no better, and the index of the program itself plays nothing either.
    CRemoteControl remote(*m_window);
    EXPECT_FALSE(PlayFile(remote, damaged, 2));
    EXPECT_FALSE(PlayFile(remote, {}, 0));
    EXPECT_TRUE(IsPlayerIdle());
    EXPECT_EQ(NamesIn(g_MainProgram), "Kept");
    EXPECT_EQ(g_MainProgram.GetFileName(), "");
    EXPECT_EQ(ContentOf(damaged), "<Block><Block lst_Name=");
}

TEST_F(EditingTest, AProgramOpenedFromTheMenuIsReadOffTheWindowThreadAndAChangeMadeMeanwhileIsAskedAbout) {
    using namespace std::chrono_literals;
    // So many items that reading them takes the window thread far longer than the bound below.
    const QString large = m_folder.Write(
        "large.qzpp", ("<Block><Block lst_Name='Large'>" + QString("<Note>n</Note>").repeated(200'000) + "</Block></Block>")
                          .toUtf8());
    // Asked again only about a change made while the file was read; no answer: no change, so no second question.
    for (const int answer : std::initializer_list<int>{kIdCancel, kIdNo, 0}) {
        AddPlaylist(Notes("a"), "lst_Name='Kept'");
        ExpectMessage("unsaved changes", kIdNo);
        ChooseNextFile(large);
        const QString before = NamesIn(g_MainProgram);
        Choose(CProgramView::kProgramButton, "Open");
        // The command has returned to this thread, the window's, with the file being read by a thread of the reader's.
        EXPECT_TRUE(m_window->GetProgramReader().IsBusy());
        EXPECT_TRUE(WaitUntil([] { return CountThreads("Program reader") == 1; }));
        EXPECT_EQ(NamesIn(g_MainProgram), before);
        bool asked = answer == 0;
        if (answer != 0) {
            AddPlaylist(Notes("b"), "lst_Name='Meanwhile'");
            OnNextDialog([&](CWDlgClass& dialog) {
                EXPECT_THAT(dynamic_cast<CMkMessageBoxDlg&>(dialog).GetText().toStdString(),
                            HasSubstr("unsaved changes"));
                asked = true;
                dialog.SendCommand(answer);
            });
        }
        const QString expected = answer == kIdCancel ? "Kept|Meanwhile" : "Large";
        std::chrono::steady_clock::duration longestHold{};
        ASSERT_TRUE(WaitTimingTheWindowThread(
            [&] { return asked && !m_window->GetProgramReader().IsBusy() && NamesIn(g_MainProgram) == expected; },
            longestHold));
        EXPECT_LT(longestHold, 250ms);
        EXPECT_EQ(g_MainProgram.GetFileName(), answer == kIdCancel ? "" : large);
    }
    EXPECT_EQ(g_MainProgram.GetItem(0)->GetChildCount(), 200'000);
}

TEST_F(EditingTest, AProgramFileDroppedOnTheListIsReadOffTheWindowThread) {
    using namespace std::chrono_literals;
    // So many items that reading them takes the window thread far longer than the bound below.
    CDataObject files;
    files.files = {m_folder.Write(
        "large.qzpp", ("<Block><Block lst_Name='Large'>" + QString("<Note>n</Note>").repeated(200'000) + "</Block></Block>")
                          .toUtf8())};
    AddPlaylist(Notes("a"), "lst_Name='Kept'");
    DropOn(Playlists(), PointOf(Playlists(), 0), files);
    // The drop has returned to this thread, the window's, with the file being read by a thread of the reader's.
    EXPECT_TRUE(m_window->GetProgramReader().IsBusy());
    EXPECT_TRUE(WaitUntil([] { return CountThreads("Item reader") == 1; }));
    EXPECT_EQ(NamesIn(g_MainProgram), "Kept");
    std::chrono::steady_clock::duration longestHold{};
    ASSERT_TRUE(WaitTimingTheWindowThread([&] { return !m_window->GetProgramReader().IsBusy(); }, longestHold));
    EXPECT_LT(longestHold, 250ms);
    EXPECT_EQ(NamesIn(g_MainProgram), "Large|Kept");
    EXPECT_EQ(g_MainProgram.GetItem(0)->GetChildCount(), 200'000);
}

// Each Insert dialog's file is held as a share that hardly answers would hold it, until the test lets it go: the
// dialog's command comes back at once, the window thread goes on, and the items go in before the row selected when
// the dialog closed, though another row is selected meanwhile.
TEST_F(EditingTest, TheInsertDialogsReadTheirFilesOffTheWindowThreadAndPutThemInWhereTheyWereAskedFor) {
    using namespace std::chrono_literals;
    ClipXml();
    const QString clip = m_folder.Path("clip.mp4");
    const QString list = m_folder.Write("list.qzpl", ("<Block lst_Name='List'>" + Notes("xy") + "</Block>").toUtf8());
    struct Case {
        const char* name;
        QString file;
        void (CProgramEditor::*insert)(CommandSource) const;
        bool intoPlaylists;
        QString expected;
    } cases[] = {
        {"clips", clip, &CProgramEditor::InsertClipsFromFiles, false, "a|clip|b"},
        {"from lists", list, nullptr, false, "a|x|y|b"},
        {"playlists", list, &CProgramEditor::InsertPlaylistsFromFiles, true, "Kept|List|Other"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        g_MainProgram.Clear();
        m_window->ShowNewProgram();
        CBlockItem& kept = AddPlaylist(Notes("ab"), "lst_Name='Kept'");
        Playlists().SelectOnly(0);
        Clips().SelectOnly(1);
        if (test.intoPlaylists) {
            AddPlaylist({}, "lst_Name='Other'");
            Playlists().SelectOnly(1);
        }

        // By value: a hook may be asked on a thread that outlives the case. Bounded, so that a build that reads on
        // the window thread fails the bound below rather than hanging.
        const auto held = std::make_shared<std::promise<void>>();
        const auto wait = [gate = held->get_future().share(), file = test.file](const QString& path) {
            if (path == file)
                gate.wait_for(10s);
        };
        SetClipOpenDelayHook([wait](const QString& path) {
            wait(path);
            return 0ms;
        });
        SetFileFaultHook([wait](FileStep step, const QString& path) {
            if (step == FileStep::Read)
                wait(path);
            return 0;
        });
        const std::shared_ptr<void> unhook(nullptr, [](void*) {
            SetClipOpenDelayHook(nullptr);
            SetFileFaultHook(nullptr);
        });

        ChooseNextFile(test.file);
        const auto begun = std::chrono::steady_clock::now();
        if (test.insert)
            (Editor().*test.insert)(CommandSource::Gui);
        else
            Editor().InsertFromLists(CommandSource::Gui, Clips().GetLastSelected());
        // A command that waited for its file would take the whole hold; a machine busy with other tests takes a few
        // hundred milliseconds for the dialog's command alone.
        EXPECT_LT(std::chrono::steady_clock::now() - begun, 2s);
        EXPECT_TRUE(m_window->GetProgramReader().IsBusy());
        EXPECT_EQ(NamesIn(test.intoPlaylists ? static_cast<const CPlayItem&>(g_MainProgram) : kept),
                  test.intoPlaylists ? "Kept|Other" : "a|b");
        (test.intoPlaylists ? static_cast<CxList&>(Playlists()) : Clips()).SelectOnly(0);

        held->set_value();
        ASSERT_TRUE(WaitUntil([&] { return !m_window->GetProgramReader().IsBusy(); }));
        EXPECT_EQ(NamesIn(test.intoPlaylists ? static_cast<const CPlayItem&>(g_MainProgram) : kept), test.expected);
    }
}

namespace {

// Holds every open of the file, as a share that hardly answers would, until Release; bounded, so that a build that
// opens on the window thread fails a test's bounds rather than hanging. By value in the hook: a hook may be asked on a
// thread that outlives the test.
class CHeldOpens {
public:
    explicit CHeldOpens(const QString& path) {
        using namespace std::chrono_literals;
        SetClipOpenDelayHook([gate = m_gate->get_future().share(), opens = m_opens, path](const QString& opened) {
            if (opened == path) {
                ++*opens;
                gate.wait_for(3s);
            }
            return 0ms;
        });
    }
    ~CHeldOpens() { SetClipOpenDelayHook(nullptr); }

    int GetOpens() const { return *m_opens; }
    void Release() { m_gate->set_value(); }

private:
    const std::shared_ptr<std::promise<void>> m_gate = std::make_shared<std::promise<void>>();
    const std::shared_ptr<std::atomic<int>> m_opens = std::make_shared<std::atomic<int>>(0);
};

} // namespace

// A client inserts two clips whose opens the test holds: they are opened off the window thread, so another client is
// answered meanwhile, and they go in where asked once open. The inserting client's later requests wait for them: its
// list, asked for behind the insert, holds them.
TEST_F(EditingTest, ANetworkInsertOpensItsClipsOffTheWindowThreadAndThatClientsLaterRequestsSeeThem) {
    using namespace std::chrono_literals;
    CBlockItem& list = AddPlaylist(Notes("ab"));
    const QString clip = ClipXml();
    CHeldOpens held(m_folder.Path("clip.mp4"));
    CControlClient client;
    CListener listener;

    const auto sent = std::chrono::steady_clock::now();
    client.Send(Format("<ElementAction operation='INSERT'><target Into='%s' After='%s'/><sources>%s%s</sources>"
                       "</ElementAction><getlist/>",
                       list.GetIdText(), list.GetItem(0)->GetIdText(), clip, clip));
    ASSERT_TRUE(WaitUntil([&] { return held.GetOpens() > 0; }));
    EXPECT_EQ(listener.Heard(), QStringList());
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 1s);
    EXPECT_EQ(NamesIn(list), "a|b");

    held.Release();
    const QString answers = client.Answers();
    EXPECT_EQ(NamesIn(list), "a|clip|clip|b");
    EXPECT_EQ(held.GetOpens(), 2);
    const qsizetype listed = answers.indexOf("<retlist");
    ASSERT_GE(listed, 0);
    EXPECT_LT(answers.indexOf("INSERT"), listed);
    EXPECT_EQ(answers.mid(listed).count("clip.mp4"), 2);
    EXPECT_EQ(listener.Heard(), QStringList{"INSERT"});
}

// The edit was asked for: a client that leaves before its clips are open still has them put in, and the others told.
TEST_F(EditingTest, ANetworkInsertGoesInThoughItsClientLeftBeforeItsClipsWereOpen) {
    CBlockItem& list = AddPlaylist(Notes("ab"));
    const QString clip = ClipXml();
    CHeldOpens held(m_folder.Path("clip.mp4"));
    CControlClient client;
    {
        CTcpSocket leaving;
        ASSERT_EQ(leaving.Connect({SocketAddress::kLoopback, g_NetSrv.GetPort()}, -1), 0);
        SendOver(leaving, Format("<ElementAction operation='INSERT'><target Into='%s'/><sources>%s</sources>"
                                 "</ElementAction>",
                                 list.GetIdText(), clip));
        ASSERT_TRUE(WaitUntil([&] { return held.GetOpens() > 0; }));
    }
    ASSERT_TRUE(WaitUntil([] { return g_NetSrv.GetConnectionCount() == 1; }));
    held.Release();
    EXPECT_TRUE(WaitUntil([&] { return NamesIn(list) == "a|b|clip"; }));
    EXPECT_THAT(client.Ask({}).toStdString(), HasSubstr("INSERT"));
}

TEST_F(EditingTest, ANetworkPlayOfAProgramFileChangesNothingUnlessItCanPlay) {
    CBlockItem& onAir = AddPlaylist(ClipXml() + ClipXml(), "lst_Name='Kept'");
    m_window->SelectItemById(onAir.GetItem(0)->GetId(), false);
    m_window->CueCommand(CommandSource::Gui);
    ASSERT_TRUE(WaitForQueue({onAir.GetItem(0), onAir.GetItem(1)}));
    const QString good = m_folder.Write(
        "good.qzpp", ("<Block><Block lst_Name='Next'><Note>n</Note>" + ClipXml() + "</Block></Block>").toUtf8());
    const QString damaged = m_folder.Write("damaged.qzpp", "<Block><Block lst_Name=");
    const QString missingClip =
        m_folder.Write("missing.qzpp", "<Block><Block><Clip File='/nowhere/a.mp4' DurR='1000' /></Block></Block>");

    CRemoteControl remote(*m_window);
    const std::pair<QString, int> refused[] = {{m_folder.Path("absent.qzpp"), 3},
                                               {damaged, 2},
                                               {missingClip, 2},
                                               {good, 0},
                                               {good, 1},
                                               {good, 2},
                                               {good, 4},
                                               {good, -1},
                                               {{}, 0},
                                               {{}, 99}};
    for (const auto& [path, index] : refused) {
        EXPECT_FALSE(PlayFile(remote, path, index)) << path.toStdString() << " " << index;
        EXPECT_EQ(NamesIn(g_MainProgram), "Kept");
        EXPECT_TRUE(WaitForQueue({onAir.GetItem(0), onAir.GetItem(1)}));
    }
    EXPECT_TRUE(PlayFile(remote, good, 3));
    EXPECT_EQ(NamesIn(g_MainProgram), "Next");
    EXPECT_EQ(g_MainProgram.GetFileName(), good);
    EXPECT_TRUE(WaitForOnAir(g_MainProgram.GetItem(0)->GetItem(1)));
}

TEST_F(EditingTest, ANetworkPlayOfAClipThatCannotBeOpenedAfterAllLeavesTheChannelPlaying) {
    CBlockItem& onAir = AddPlaylist(ClipXml() + ClipXml(), "lst_Name='Kept'");
    m_window->SelectItemById(onAir.GetItem(0)->GetId(), false);
    m_window->CueCommand(CommandSource::Gui);
    ASSERT_TRUE(WaitForQueue({onAir.GetItem(0), onAir.GetItem(1)}));
    // The file is there when the program is loaded and checked, but no clip can be opened from it, as though it had
    // gone between the check and the open.
    const QString broken = m_folder.Write("broken.mp4", QByteArray(4096, 'x'));
    const QString program = m_folder.Write(
        "broken.qzpp",
        Format("<Block><Block lst_Name='Next'><Clip File='%s' DurR='1000' /></Block></Block>", broken).toUtf8());

    CRemoteControl remote(*m_window);
    EXPECT_FALSE(PlayFile(remote, program, 2));
    EXPECT_EQ(NamesIn(g_MainProgram), "Kept");
    EXPECT_EQ(g_MainProgram.GetFileName(), "");
    EXPECT_TRUE(WaitForQueue({onAir.GetItem(0), onAir.GetItem(1)}));
    EXPECT_FALSE(IsPlayerIdle());
}

TEST_F(EditingTest, SavesAndExportsAPlaylistAndReportsAFailure) {
    QDir().mkpath(m_folder.Path("lists"));
    const QString path = m_folder.Path("lists/news.qzpl");
    g_FileTypes.GetFolder(CFileTypes::kPlaylists) = ExtractFolder(path);
    ChooseNextFile(path);
    Choose(CProgramView::kPlaylistButton, "Save");
    ASSERT_EQ(NamesIn(g_MainProgram), "news");

    Choose(Clips(), 0, "Insert event/STOP");
    ConfirmNextDialog("Export List", [](CWDlgClass& dialog) { dialog.SendCommand(CExportListDlg::kCustom); });
    ChooseNextFile(m_folder.Path("table"));
    Choose(CProgramView::kPlaylistButton, "Export");
    EXPECT_TRUE(ContentOf(m_folder.Path("table.xml")).size() > 0);
    g_ExportListSettings = {};

    QDir(m_folder.Path("lists")).removeRecursively();
    ExpectMessage(path);
    Choose(CProgramView::kPlaylistButton, "Save");
    EXPECT_TRUE(g_MainProgram.GetItem(0)->HasChanges());
    EXPECT_THAT(GetUserLog().toStdString(), HasSubstr("Cannot save"));
}

TEST_F(EditingTest, TheClipMenuKeepsASubtitleFileThatLiesElsewhere) {
    auto& clip = *AddPlaylist(ClipXml()).GetItem(0)->As<CClipItem>();
    const QString beside = m_folder.Write("clip.srt", "");
    const QString elsewhere = m_folder.Write("texts/R&D.srt", "");
    Choose(Clips(), 0, "Subtitles/clip.srt");
    EXPECT_EQ(clip.GetSubtitles(), beside);
    clip.SetProperty("Subtitles", elsewhere);
    Choose(Clips(), 0, "Subtitles/RD.srt");
    ChooseNextFile(beside);
    Choose(Clips(), 0, "CCaptions/Assign CCaptions");
    EXPECT_EQ(clip.GetSubtitles(), elsewhere);
    EXPECT_EQ(clip.GetCaptions(), beside);
}

TEST_F(EditingTest, ALogoPresetNeedsAFileAndANameOfItsOwn) {
    const CPlayItem& clip = *AddPlaylist(ClipXml()).GetItem(0);
    ExpectMessage("logo preset is not set", kIdNo);
    Choose(Clips(), 0, "Logo/" + g_LogoPresets.GetName(1));
    EXPECT_EQ(clip.GetLogo(), CPlayItem::kLogoDefault);

    ExpectMessage("logo preset is not set", kIdYes);
    ConfirmNextDialog("Preset logo setup", [&](CWDlgClass& dialog) {
        dialog.SetDlgItemText(CLogoPresetDlg::kName, g_LogoPresets.GetName(0));
        ExpectMessage("already exist");
        dialog.SendCommand(kIdOk);
        TypeText("Station");
        ChooseNextFile(MakePage("logo.kmy"));
        dialog.SendCommand(CLogoPresetDlg::kBrowse);
    });
    Choose(CMainStatusBar::kLogoPreset, g_LogoPresets.GetName(1));
    EXPECT_LE(g_ShownLogoPreset, 0);
    m_window->SendCommand(CMainStatusBar::kLogo);
    ASSERT_TRUE(WaitUntil([] { return !IsLogoLoading(); }));
    EXPECT_EQ(g_ShownLogoPreset, 2);

    const int count = g_LogoPresets.GetCount();
    ConfirmNextDialog("Preset logo setup");
    AddLogoPreset(nullptr);
    Start();
    ASSERT_TRUE(WaitUntil([] { return !IsLogoLoading(); }));
    EXPECT_EQ(g_LogoPresets.GetCount(), count + 1);
    EXPECT_EQ(m_window->GetStatusBar().GetButtonText(CMainStatusBar::kLogoPreset), "Station");
    EXPECT_EQ(g_ShownLogoPreset, 2);
    m_window->SendCommand(CMainStatusBar::kLogo);
    EXPECT_EQ(g_ShownLogoPreset, CPlayItem::kLogoOff);
}

TEST_F(EditingTest, UnderTheLockOnlyHelpOpensAMenu) {
    const CBlockItem& list = AddPlaylist(Notes("a"));
    int menus = 0;
    SetMenuChooser([&](const std::vector<MenuItem>&) { return ++menus, 0; });
    const auto tryAll = [&] {
        menus = 0;
        for (const int id : std::initializer_list<int>{
                 CPlayoutMainWnd::kSystemButton, CPlayoutMainWnd::kViewButton, CPlayoutMainWnd::kSettingsButton,
                 CPlayoutMainWnd::kHelpButton, CMainStatusBar::kLogoPreset, CProgramView::kProgramButton,
                 CProgramView::kProgramContButton, CProgramView::kProgramLoopButton, CProgramView::kPlaylistButton,
                 CProgramView::kPlaylistContButton, CProgramView::kPlaylistLoopButton})
            m_window->SendCommand(id);
        RightClick(Clips(), PointOf(Clips(), 0));
        RightClick(Clips(), {120, 4});
        RightClick(Playlists(), PointOf(Playlists(), 0));
        RightClick(*m_window->GetDlgItem(COutputMonitors::kMeterId), {4, 4});
        return menus;
    };
    EXPECT_EQ(tryAll(), 15);
    m_window->ToggleOperatorLock();
    EXPECT_EQ(tryAll(), 1);
    // With nothing to save and the player idle, only the lock keeps the close box from the exit, which would store
    // the logo settings.
    g_MainProgram.AcceptChanges();
    g_LogoMaster.index = 1;
    m_window->SendClose();
    EXPECT_NE(m_settings.GetInt("Logo setup", "Master.Index", 0), 1);
    Clips().DeleteSelection(true);
    DropOn(Clips(), PointOf(Clips(), 0), MakeDrag(kClipsFormat, "<List><Note>n</Note></List>"));
    EXPECT_EQ(NamesIn(list), "a");
    SetMenuChooser({});
    m_window->ToggleOperatorLock();
    m_window->SendClose();
    EXPECT_EQ(m_settings.GetInt("Logo setup", "Master.Index", 0), 1);
}

TEST_F(EditingTest, UnderTheLockTheCloseBoxDoesNothingAndTheExitKeepsTheLogoSwitch) {
    g_LogoPresets.SetAt(1, {"Station", MakePage("station.kmy"), -1});
    g_LogoMaster = {1, true};
    m_window->ToggleOperatorLock();
    m_window->PostClose();
    PumpMessages();
    // The exit would have stored the logo setup.
    EXPECT_FALSE(m_settings.HasKey("Logo setup", "Master.On"));

    m_window->ToggleOperatorLock();
    m_window->PostClose();
    EXPECT_TRUE(WaitUntil([&] { return m_settings.HasKey("Logo setup", "Master.On"); }));
    EXPECT_EQ(m_settings.GetStringOr("Logo setup", "Master.Index"), "1");
    EXPECT_EQ(m_settings.GetStringOr("Logo setup", "Master.On"), "1");
    EXPECT_EQ(m_settings.GetStringOr("Logo setup", "Name_1"), "Station");
}

// Whoever edits, a client that did not ask hears of the edit once, in the message that names it; files dropped
// together are one insert.
TEST_F(EditingTest, EveryEditIsToldOnceToTheOtherClients) {
    const QString checked = m_folder.Path("checked.mp4");
    MakeTestClip(checked, {.frames = 25, .audio = {}});
    CBlockItem& list = AddPlaylist(ClipXml() + Format(R"(<Clip File="%s"/>)", checked) + Notes("ab"));
    CClipItem& clip = *list.GetItem(0)->As<CClipItem>();
    CClipItem& checkedClip = *list.GetItem(1)->As<CClipItem>();
    const CPlayItem& note = *list.GetItem(2);
    CControlClient asking;
    CListener listener;
    const struct {
        const char* source;
        std::function<void()> edit;
        QStringList heard;
    } cases[] = {
        {"window move",
         [&] {
             CIndexArray rows;
             rows.push_back(3);
             Clips().MoveRows(rows, 0);
         },
         {"MOVE"}},
        {"window delete",
         [&] {
             Clips().SetFocus();
             Clips().SelectOnly(0);
             PressKey(Key::Delete, Modifier::Shift);
         },
         {"DELETE"}},
        // The client that asked hears its request once as well.
        {"network client",
         [&] {
             asking.Ask({});
             const QString answer = asking.Ask(Format(
                 "<ElementAction operation='PROPERTIES'><target ID='%s' Note='n'/></ElementAction>", note.GetIdText()));
             EXPECT_EQ(answer.count("<ElementAction"), 1);
         },
         {"PROPERTIES"}},
        {"trimmer reply",
         [&] {
             CXTrimSegList segments;
             segments.Add({clip.GetId(), kRefTimePerSecond, 2 * kRefTimePerSecond});
             ApplyTrimSegments(g_MainProgram, clip, segments);
         },
         {"PROPERTIES"}},
        // The file has changed, and the clip that has no name of its own is named after it.
        {"clip checker",
         [&] {
             {
                 const CItemLock lock(checkedClip);
                 checkedClip.SetProperty("Name", "old");
             }
             MakeTestClip(checked, {.frames = 50, .audio = {}});
             CClipFileChecker().CheckProgram(g_MainProgram);
         },
         {"PROPERTIES"}},
        {"scheduler time",
         [&] {
             ConfirmNextDialog("Schedule", [](CWDlgClass& dialog) { dialog.SendCommand(CScheduleDlg::kMonday); });
             CScheduleDlg(list).DoModal();
         },
         {"PROPERTIES"}},
        {"dropped file",
         [&] {
             CDataObject files;
             files.files = {m_folder.Path("clip.mp4"), checked};
             DropFiles(Clips(), 0, files);
         },
         {"INSERT"}},
    };
    for (const auto& [source, edit, heard] : cases) {
        edit();
        EXPECT_EQ(listener.Heard(), heard) << source;
    }
}
