#pragma once

#include "common/foundation/SettingsStore.h"
#include "playout/model/ClipItem.h"
#include "playout/window/PlayoutMainWnd.h"
#include "tests/support/TestSupport.h"
#include "tests/support/window/WindowTest.h"

// Gives the command an answer, and waits for what it answers: false when that never came.
bool WaitForAnswer(const std::function<void(NetAnswer answer)>& command);

// Castora inside the test: a settings file in a scratch folder, and the real main window with its engine. Each test
// begins with empty programs that have nothing to save and with no logo chosen, as a process does.
class PlayoutTest : public WindowTest {
protected:
    PlayoutTest();
    ~PlayoutTest() override;

    // Reads m_settings, so write them first. Starting again ends the window before it.
    CPlayoutMainWnd& Start();
    void End();

    // Appends a playlist of these item elements to the main program, and shows it.
    CBlockItem& AddPlaylist(const QString& items, const QString& attributes = {}) {
        return AddPlaylist(*m_window, items, attributes);
    }
    CBlockItem& AddPlaylist(CProgramView& view, const QString& items, const QString& attributes = {});
    // The element of a test clip of 30 seconds.
    QString ClipXml(const QString& attributes = {});
    // Writes a page with one rectangle, and returns its path.
    QString MakePage(const QString& name) const;
    QString GetUserLog() const;
    static bool WaitForOnAir(const CPlayItem* item);

    CScratchFolder m_folder;
    CSettingsStore m_settings{m_folder.Path("Castora.ini")};
    std::unique_ptr<CPlayoutMainWnd> m_window;
};
