#pragma once

#include "playout/setup/SetupDlg.h"

// How the player takes the sound of its clips. The caller fills the members, and reads them back after OK.
class CClipsAudioSetupDlg : public CSetupDlg {
public:
    enum ControlId { kDownmix = 300, kFirstLanguages, kLastLanguages };

    CClipsAudioSetupDlg() : CSetupDlg("Setup clips audio", {280, 180}) {}

    bool m_downmix = false;
    // Language codes between commas.
    QString m_firstLanguages;
    QString m_lastLanguages;

private:
    void CreateControls() override;
    void OnOK() override;
};
