#pragma once

#include "media/player/PlayerStatus.h"
#include "playout/view/CounterPair.h"
#include "playout/view/ViewExtension.h"

class CClipItem;

// The running times that the main window offers to its popup clocks.
enum class PopupClockId {
    ClipElapsed,
    ClipRemain,
    ListElapsed,
    ListRemain,
    ListTotal,
    ClipTotal,
    ProgramTotal,
    TimeToStart,
    TimeToEnd,
    SelectionDuration,
    TimeToStop,
    Count
};

// One topic of the main window, such as a menu, a status page or the scheduler, in a class of its own. It lives as
// long as the window's object and is offered input before the view's extensions. Extensions.cpp lists them all, and
// the hooks run in that order, on the window thread.
class CMainWndExtension : public CViewExtension {
public:
    // The settings are read and the controls exist, but the window is not shown: the time to add status pages.
    virtual void OnCreateControls() {}
    // The engine runs and the window shows. When start-up is given up before that, neither this nor OnShutdown comes.
    virtual void OnStarted() {}
    // The window is being destroyed; its controls, the programs and the engine are still there.
    virtual void OnShutdown() {}
    // Around every set-up of the output, which replaces the compositor, the output and the live inputs.
    virtual void OnEngineStopping() {}
    virtual void OnEngineStarted() {}

    // Every posted or registered message.
    virtual void OnMessage(uint32_t /*message*/, intptr_t /*wParam*/, intptr_t /*lParam*/) {}
    virtual void OnSecond() {}
    // A live input has heard the Play or the Stop code. True when that was acted on.
    virtual bool OnCueTonePlay() { return false; }
    virtual bool OnCueToneStop() { return false; }
    // Up to ten times a second, when the player has moved or a program has changed.
    virtual void OnPlayerStatus(const PlayerStatus&) {}
    // The main view's selected clip, or null for anything else. Keep its id or a copy, not the pointer.
    virtual void OnClipSelected(const CClipItem*) {}
    // Nothing clears the clock. The two elapsed clocks and the selection's show the position, all others what is left.
    virtual void OnClockTimes(PopupClockId, std::optional<PlayProgress>) {}
};
