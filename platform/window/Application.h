#pragma once

#include "platform/window/Wnd.h"

// The program's connection to the display. `main` makes one before any window, on the thread that will own them all.
// It uses X11 unless the user chose otherwise, and works offscreen when there is no display.
class CWindowSystem {
public:
    CWindowSystem(int& argc, char** argv);
    ~CWindowSystem();
    CWindowSystem(const CWindowSystem&) = delete;
    CWindowSystem& operator=(const CWindowSystem&) = delete;

private:
    struct Private;
    std::unique_ptr<Private> m_private;
};

// The program's name, as in the caption of a message box, and the icon of its windows.
void SetAppTitle(const QString& title);
QString GetAppTitle();
void SetAppIcon(const CBitmap& icon);
CBitmap GetAppIcon();

// Null while the program has no main window.
void SetMainWnd(CWnd* window);
CWnd* GetMainWnd();

// Serves input, painting, timers, posted messages and sockets for as long as `keepRunning` says so. It is asked again
// after each event. Every modal dialog, menu and drag waits in a loop like this one.
void RunMessageLoop(const std::function<bool()>& keepRunning);
// Serves what is waiting and returns, for a long job on the window thread.
void PumpMessages();

void MessageBeep();
// Opens a web address or a file with the user's program for it.
bool OpenWithDesktop(const QString& address);
