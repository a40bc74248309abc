#pragma once

#include "designer/sources/DialogPage.h"

// The page that asks how long each text of a folder stays.
class CIntervalPanel : public CDialogPage {
public:
    enum ControlId { kSeconds = 300 };

    uint32_t m_interval = 0; // milliseconds

protected:
    bool OnCreate() override;
};
