#pragma once

#include "graphics/compositor/GRFXEngine.h"
#include "media/core/XFilterGraph.h"
#include "media/link/XMemCommFilter.h"
#include "media/output/XNetPreviewServer.h"
#include "media/output/XOutputControl.h"
#include "media/player/XTPlayer2.h"
#include "platform/window/WndHandle.h"

class CXStreamOutFilter;

// Castora's engine: the live inputs, the compositor, and the graph from the player to the output. It is set up and
// torn down as a whole, on the window thread.

// These two live as long as the process.
extern CXTPlayer2 g_Player;
extern CXFilterGraph g_FilterGraph;
// These are null while the engine is torn down.
extern std::unique_ptr<CGRFXEngine> g_Compositor;
extern std::shared_ptr<CXOutputControl> g_OutputControl;
extern std::shared_ptr<CXStreamOutFilter> g_RecordOutput;
// Also null while the program is not published.
extern std::shared_ptr<CXMemCommFilter> g_MediaLinkPublisher;

inline CXOutputControl* GetOutputControl() {
    return g_OutputControl.get();
}

inline bool IsPlayerIdle() {
    return g_Player.GetState() == PlayerState::Idle;
}

// The message by which the player reaches the main window: a PlayerNotifyCode and an item's id.
constexpr uint32_t WM_PLAYOUT_NOTIFY = kUserMessage + 340;

// What the engine needs of the program. All of it must last until the teardown.
struct EngineHost {
    // Gets WM_PLAYOUT_NOTIFY, and the error boxes of a failed set-up.
    CWndHandle window;
    IPreviewSink* preview = nullptr;
    const CXNetPreviewServer* previewServer = nullptr;
    // Gets the events that are not graphics, on the player's thread; it must not wait.
    CXTPlayer2::EventCallback onEvent;
};

// Builds the engine anew by the values of Options.h, and starts it idle. After false it is torn down, and the operator
// has been told why, unless the standard or the output's name is missing.
bool SetupEngine(const EngineHost& host);
void TeardownEngine();

// Writes the output's name over the picture.
void SetShowBoardInfo(bool show);
// Empties every graphics and logo layer at once.
void ClearAllGraphics();
