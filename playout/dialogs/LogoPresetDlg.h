#pragma once

#include "playout/dialogs/EditDlg.h"
#include "playout/model/LogoPresets.h"

// Edits a copy of one logo preset, whose name must differ from the others.
class CLogoPresetDlg final : public CEditDlg {
public:
    enum ControlId { kFile = 10, kBrowse = 20, kPlane = 30, kName = 40 };

    CLogoPresetDlg(LogoPreset preset, QStringList otherNames);
    const LogoPreset& GetPreset() const { return m_preset; }

private:
    void CreateControls() override;
    void OnOK() override;

    LogoPreset m_preset;
    const QStringList m_otherNames;
};
