#pragma once

#include "playout/window/MainWndExtension.h"

class CPlayoutMainWnd;

// Brings the cue tones that the live inputs hear from their threads to the window's: to the network's clients, and to
// the other extensions.
class CCueToneRelay : public CMainWndExtension {
public:
    explicit CCueToneRelay(CPlayoutMainWnd& window) : m_window(window) {}

    void OnStarted() override;
    void OnShutdown() override;

private:
    static void SendCueToneEvent(const QString& keys);
    void RunPlayCode() const;
    void RunStopCode() const;

    CPlayoutMainWnd& m_window;
};
