#pragma once

#include "playout/setup/SetupDlg.h"

// Chooses when Next and Jump act, and the length of the play cache. The members follow the controls.
class CPlaySetupDlg : public CSetupDlg {
public:
    enum ControlId { kAction = 700, kCacheFrames };

    CPlaySetupDlg() : CSetupDlg("Play setup", {214, 82}) {}

    bool m_immediate = false;
    int m_cacheFrames = 50;

private:
    void ChooseCacheFrames();
    void ShowChoices();

    void CreateControls() override;
};
