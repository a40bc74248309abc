#pragma once

#include "playout/dialogs/DtmfKeysDlg.h"

// Edits the Play and Stop commands, which OK puts in force and stores, and chooses the channel on which one live input
// listens for them.
class CDtmfMonitorDlg : public CDtmfKeysDlg {
public:
    enum ControlId { kPlay = 300, kStop, kOff, kFirstChannel };

    CDtmfMonitorDlg() : CDtmfKeysDlg("Set DTMF monitor", {208, 236}) {}

    // Bit 0 is the first channel, and 0 is off. The caller fills it, and after OK gives it to the input and stores it.
    uint32_t m_channelMask = 0;

private:
    void CreateControls() override;
    void OnOK() override;
};
