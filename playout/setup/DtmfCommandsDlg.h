#pragma once

#include "playout/model/DtmfPresets.h"
#include "playout/setup/SetupDlg.h"

// Edits a copy of the DTMF presets, one to a row: the fixed ones, then the user's.
class CDtmfCommandsDlg : public CSetupDlg {
public:
    // Each is followed by the ids of the other rows. The fixed rows have no name to edit.
    enum ControlId { kFirstName = 300, kFirstCommand = 312, kFirstChannels = 324, kFirstEdit = 336 };

    explicit CDtmfCommandsDlg(const CDtmfPresets& presets)
        : CSetupDlg("DTMF commands setup", {374, 300}), m_presets(presets) {}

    const CDtmfPresets& GetPresets() const { return m_presets; }

private:
    DtmfPreset& GetPresetOfRow(int row);
    void AddRow(int row);
    void EditRow(int row);
    void ShowRow(int row);

    void CreateControls() override;
    void OnOK() override;

    CDtmfPresets m_presets;
};
