#pragma once

#include "playout/setup/SetupDlg.h"

// Shifts the output's sound against its picture. Every move acts at once, and anything but OK undoes them all.
class CAudioDelaySetupDlg : public CSetupDlg {
public:
    enum ControlId { kText = 300, kSlider, kReset };

    CAudioDelaySetupDlg() : CSetupDlg("Setup output audio delay", {300, 112}) {}

    // In milliseconds, as the output reports it; negative when the sound comes earlier.
    int GetDelay() const { return m_delay; }
    void EndDialog(int result) override;

private:
    void SetDelay(int delay);
    void ShowDelay();

    void CreateControls() override;

    int m_delay = 0;
    int m_delayAtOpening = 0;
};

QString FormatAudioDelay(int milliseconds);
