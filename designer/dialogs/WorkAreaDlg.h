#pragma once

#include "common/kit/WDlgClass.h"
#include "designer/base/DesignerOptions.h"

// Chooses the size and the aspect of the pages.
class CWorkAreaDlg : public CWDlgClass {
public:
    explicit CWorkAreaDlg(const WorldSettings& world);

    // After OK, what was chosen.
    const WorldSettings& GetWorld() const { return m_world; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void CreateFields();
    void ChoosePreset(int index);

    WorldSettings m_world;
};
