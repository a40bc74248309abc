#pragma once

#include "common/foundation/SettingsStore.h"
#include "platform/window/Application.h"

// What every program of the suite does before its first window: it keeps the program to a few heaps (see
// KeepToFewHeaps), connects to the display, raises its limit on open descriptors, reads the locale's separators,
// publishes "<name>.ini" beside the executable as g_Settings and installs the libraries' questions. At the end it hands
// on what the program left on the clipboard (see ClipboardHolder.h), so `main` must start the holder when asked to.
// `main` keeps one for as long as any window lives.
class CProgramSetup {
public:
    // `settingsFile` names another file in that folder.
    CProgramSetup(int& argc, char** argv, const QString& name, const QString& settingsFile = {});
    ~CProgramSetup();

    // Without the program's own name.
    QStringList GetArguments() const;
    // Asks about each FFmpeg library that is not the one built against; false when the user would rather not go on.
    // The question is a window, so set the theme first.
    bool ConfirmFfmpegVersions() const;

private:
    // First, so that the heaps are limited before the display's threads start.
    struct HeapLimit {
        HeapLimit();
    } m_heapLimit;
    CWindowSystem m_windows;
    CSettingsStore m_settings;
};
