#pragma once

#include "common/kit/MoveGrip.h"
#include "common/kit/WDlgClass.h"
#include "playout/app/Logs.h"
#include "playout/engine/HandOff.h"
#include "playout/model/ProgramReader.h"
#include "playout/view/ClipList.h"
#include "playout/view/CounterPair.h"
#include "playout/view/PlaylistList.h"
#include "playout/view/PlayoutToolBar.h"
#include "playout/view/TransportButtons.h"
#include "playout/view/ViewExtension.h"

// Where a command came from. The user log says so, and the network is not told of its own commands.
enum class CommandSource { Gui, Keyboard, Gpi, Network };

// The item on air, as the clocks show it.
struct PlayingTimes {
    ItemId programId = 0;
    int64_t programLength = 0;
    QString playlistName;
    PlayProgress playlist;
    ItemId itemId = 0;
    QString itemName;
    PlayProgress item;
};

// A window that shows and plays one program: its playlists, the items of the chosen one, the transport buttons and two
// counters. It works without its window too. All of it belongs to the window thread; times are milliseconds.
//
// An item pointer is good until a dialog, a menu or a drag runs, during which a network client may delete the item.
class CProgramView : public CWDlgClass {
public:
    enum ControlId {
        kPlaylistListId = 400,
        kClipListId = 401,
        kGripId = 601,
        kProgramBarId = 1061,
        kPlaylistBarId = 1062,
    };
    // The buttons of the two tool bars.
    enum ButtonId {
        kProgramButton = 600,
        kProgramContButton,
        kProgramLoopButton,
        kPlaylistButton = 610,
        kPlaylistLoopButton,
        kPlaylistContButton,
    };

    struct ItemPlace {
        CBlockItem* playlist;
        int index;
    };

    // The program is not owned. The suffix follows "Options" in the name of the view's settings section.
    CProgramView(CBlockItem& program, const QString& optionsSuffix);

    // For the user log.
    virtual QString GetViewName() const = 0;
    // Holds the lists' row sizes; their columns lie in "<section>.Program" and "<section>.Playlist".
    virtual QString GetIniSection() const = 0;

    CBlockItem& GetProgram() const { return m_program; }
    // Reads the files that are to replace the program.
    CProgramReader& GetProgramReader() { return m_programReader; }
    CMPlaylistList& GetPlaylistList() { return m_playlistList; }
    CMClipList& GetClipList() { return m_clipList; }
    CPlayoutToolBar& GetProgramBar() { return m_programBar; }
    CPlayoutToolBar& GetPlaylistBar() { return m_playlistBar; }
    CCounterPair& GetCounters() { return m_counters; }
    CExtensionList<CViewExtension>& GetViewExtensions() { return m_viewExtensions; }
    // The view while it has a window; else null, which stands for the main window.
    CWnd* GetDialogOwner() { return IsWindow() ? this : nullptr; }

    bool PreTranslateMessage(const InputMessage& message) override;

    // Showing and selecting (ProgramView.cpp) -------------------------------------------------------------------------

    // Null when there is none.
    CBlockItem* GetShownPlaylist() const { return m_clipList.GetBlock(); }
    // The clip list's, else the playlist list's; may be null.
    CPlayItem* GetSelectedItem() const;
    // Among the playlists' own children only.
    std::optional<ItemPlace> FindItemInProgram(ItemId id) const;

    // Selects the item and its playlist. False when the program does not hold it.
    bool SelectItemById(ItemId id, bool setFocus);
    // Follows by itself whenever the playlist list's selection changes.
    void ShowPlaylist(int row);
    void RedrawLists();
    // After rows of either list have come or gone. Keeps the shown playlist and its selected item where they remain.
    void RefreshAfterChange();
    // After the program has been loaded or emptied: shows its first playlist.
    void ShowNewProgram();
    // The names, and the Cont and Loop lights, of the two tool bars.
    void UpdateProgramButtons();
    void UpdatePlaylistButtons();

    template <class... Args>
    void LogViewText(const QString& format, const Args&... arguments) const {
        LogUser("[%s] %s", GetViewName(), Format(format, arguments...));
    }
    void LogCommand(CommandSource source, const QString& action, const QString& detail = {}) const;
    // An empty name is left out.
    void LogInsertBegin(CommandSource source, const QString& action, bool append, const CPlayItem& item,
                        const QString& name) const;
    // Tells the network's clients of a command, unless it was theirs.
    static void ReportCommand(CommandSource source, const QString& command, const QString& itemId = {});

    // Files (ProgramViewFiles.cpp) ------------------------------------------------------------------------------------

    // The counters' modes and the last files. Nothing is saved that was not loaded.
    void LoadSettings();
    void SaveSettings() const;
    // These tell the operator of a failure.
    bool SaveProgram();
    bool SaveProgramAs();
    // Offers to save unsaved changes. True when the caller may go on.
    bool AskSaveProgram();

    // Playing (ProgramViewTransport.cpp) ------------------------------------------------------------------------------

    // The commands that take a source do nothing under the operator lock. From the keyboard, Play pauses a playing
    // player.
    void Play(CommandSource source) { PlayAnswering(source, {}); }
    // `done` follows once the player plays, or with false when nothing could be put on air.
    void PlayAnswering(CommandSource source, const std::function<void(bool carriedOut)>& done);
    void Next(CommandSource source) { NextAnswering(source, {}); }
    // `done` follows once what comes next is on air, or could not be.
    void NextAnswering(CommandSource source, const std::function<void(bool carriedOut)>& done);
    virtual void Stop(CommandSource source) = 0;
    void StopCue(CommandSource source);
    void Pause(CommandSource source);
    void CueCommand(CommandSource source) { CueAnswering(source, {}); }
    // `done` follows once the clip is queued or taken out, or with false when it could not be queued.
    void CueAnswering(CommandSource source, const std::function<void(bool carriedOut)>& done);
    void JumpCommand(CommandSource source);

    // Play without the lock, the log and the report; `done` as for PlayAnswering.
    void StartPlay() { StartPlayAnswering({}); }
    virtual void StartPlayAnswering(const std::function<void(bool playing)>& done) = 0;
    virtual void UpdatePlayButtons() = 0;
    // Also drops the AutoPlay hold and the hand-offs under way.
    void StopPlayer();
    // Cuts to the item, or to the first playable one after it, once its clip is open; what is on air plays until then.
    virtual void JumpTo(CPlayItem& item);
    // Queues the selection, or the first playable item after it, on the idle player once its clip is open; the player
    // stays idle until then. `then` follows with whether it was queued: not when the player was not idle, nothing could
    // be queued, or a cut, a stop or a second cue came first. A start asked for while one is under way joins it, and
    // the `then`s follow in the order they were asked for.
    void StartFromIdle(int64_t start, std::function<void(bool queued)> then);
    // Holds the idle player on the selection, once it is open; `done` tells whether it was.
    void CueIfIdle(int64_t start = kFromTrimIn, const std::function<void(bool queued)>& done = {});
    void TogglePause();
    // Moves the active player on to what follows its current item, once that is open.
    void NextCommand(const std::function<void(bool carriedOut)>& done = {});
    // Selects this one item, queues it once it is open, and plays. `done` tells whether it was queued, which it is
    // not when a later cut or a stop came first.
    void PlayItemAt(const ItemPlace& place, int64_t start, QueueMode mode,
                    const std::function<void(bool queued)>& done = {});
    // Redraws what the hand-off has changed. True when it queued an item.
    bool ShowHandOff(const HandOffResult& result);

    // Times (ProgramViewTimes.cpp) ------------------------------------------------------------------------------------

    // Whether the player is active with an item of this view's program.
    bool IsPlayingView() const;
    void SetPlayingView(bool playing);

    // Nothing for an item of another program.
    std::optional<PlayingTimes> GetPlayingTimes(ItemId id, int64_t position, int64_t trimIn, int64_t trimOut);
    // Feeds the counters and the lists' time columns: from the item on air at the local time `base`, or, when that is
    // 0, from the selection.
    virtual void ShowTimes(int64_t base, PlayProgress playlist, PlayProgress item);
    // ShowTimes for the start of that row of the shown playlist.
    void ShowRowTimes(int row);
    void RecalcPlayTimesPlaying(int64_t base, int64_t position);
    void RecalcPlayTimesFromSelection();

protected:
    struct ControlSetup {
        std::span<const ListColumnDef> playlistColumns;
        std::span<const ListColumnDef> clipColumns;
        QString gripKey;
        int upperCounterId;
        int lowerCounterId;
    };

    // For OnInitDialog: makes all of the view's controls, as the settings last left them.
    void CreateViewControls(const ControlSetup& setup);
    // The tool bars and the lists, between those two heights.
    void LayoutLists(CWndLayout& layout, int top, int bottom);

    // The clip list's selection has changed, and a playlist is shown.
    virtual void OnItemSelected() = 0;
    // The selected item of the shown playlist, else its first; null when it has none.
    CPlayItem* GetItemToPlay() const;

    bool OnCreate() override;
    bool OnCommand(int id, int code, CWnd* sender) override;
    intptr_t OnNotify(NotifyHeader& record) override;

    CTransportButtons m_transport;

private:
    void CreateToolBars();
    void CreateList(CMItemList& list, int id, std::span<const ListColumnDef> columns, const QString& name);
    void OnClipSelectionChanged();
    void LoadLastPlaylist(const QString& path);
    void RecalcPlayTimes(ItemId currentId, int64_t base, int64_t position);
    // A second cue of an item whose clip is still being opened gives it up.
    bool CancelPendingCue(ItemId selected);

    // The start from idle under way, and whether a cue asked for it last.
    uint64_t m_idleStart = 0;
    bool m_idleStartByCue = false;
    std::vector<std::function<void(bool queued)>> m_idleStartThen;
    // The cues during play whose clips are being opened, by item.
    std::map<ItemId, uint64_t> m_cueing;

    CBlockItem& m_program;
    const QString m_optionsSection;
    bool m_settingsLoaded = false;
    bool m_playing = false;

    CPlayoutToolBar m_programBar;
    CPlayoutToolBar m_playlistBar;
    MoveGrip m_grip;
    CMPlaylistList m_playlistList;
    CMClipList m_clipList;
    CCounterPair m_counters{CXDCounter::kBlockRemain, CXDCounter::kClipRemain};
    CExtensionList<CViewExtension> m_viewExtensions;
    // Last, so that its threads are joined before the rest goes.
    CProgramReader m_programReader{[this](std::function<void()> action) { Post(std::move(action)); }};
};
