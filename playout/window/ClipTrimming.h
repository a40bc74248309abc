#pragma once

#include "playout/trim/TrimmerLauncher.h"
#include "playout/window/MainWndExtension.h"

class CPlayoutMainWnd;
class CProgramView;

// Hands the clips of any view to Snipora, and applies its replies to whichever program holds the clip by then.
class CClipTrimming final : public CMainWndExtension {
public:
    explicit CClipTrimming(CPlayoutMainWnd& window);

    void Open(CProgramView& view);
    void OnMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

private:
    void Start(CProgramView& view, const CClipItem& clip);
    void OnTrimReturn(uint32_t processId);
    void ApplyTrimResult(const TrimHandOff& reply);

    CPlayoutMainWnd& m_window;
    CTrimmerLauncher m_launcher;
};

// The edit command for a clip: trims the one selected in the view's clip list. It does not wait for the trimmer.
void OpenInTrimmer(CProgramView& view);
