#pragma once

#include "playout/app/MainIni.h"
#include "tests/playout/PlayoutTest.h"

// A running Castora, and the ways in which an operator goes through its dialogs.
class SetupTest : public PlayoutTest {
protected:
    using Edit = std::function<void(CWnd& dialog)>;
    // In place of a button's id.
    static constexpr int kCloseBox = 0;

    SetupTest() { Start(); }

    static void Press(CWnd& dialog, int id) { Click(*dialog.GetDlgItem(id)); }
    static void Choose(CWnd& dialog, int buttonId, const QString& entry) {
        ChooseFromNextMenu(entry);
        Press(dialog, buttonId);
    }

    // Has the next dialog edited, and then ended with that button.
    static void ExpectDialog(int ending, const Edit& edit) {
        OnNextDialog([=](CWDlgClass& dialog) {
            edit(dialog);
            SaveScreenshot(dialog, dialog.GetWindowText());
            ending == kCloseBox ? dialog.SendClose() : Press(dialog, ending);
        });
    }

    void OpenEntry(const QString& entry) {
        ChooseFromNextMenu(entry);
        m_window->SendCommand(CPlayoutMainWnd::kSettingsButton);
    }
    void RunEntry(const QString& entry, int ending, const Edit& edit) {
        ExpectDialog(ending, edit);
        OpenEntry(entry);
    }

    QString GetOption(const QString& key) const { return m_settings.GetStringOr(kOptionsSection, key); }
};
