#pragma once

#include "media/core/VideoStandard.h"
#include "platform/window/StockControls.h"
#include "playout/setup/SetupDlg.h"

class CXOutputDriver;

// Chooses an output device, its standard, and what goes out with the picture. The members follow the controls.
class CChooseBoardDlg : public CSetupDlg {
public:
    enum ControlId { kBoard = 700, kStandard, kVitc1 = 705, kVitc2, kLtc, kField1, kField2, kTenBit, kCaptions };
    enum Option : uint32_t { kShowSdiOut = 0x1 };

    explicit CChooseBoardDlg(uint32_t options = 0);

    int m_board = 0; // 0 for any, else the device's index plus one
    int m_standardId = kStandardNtsc;
    uint32_t m_timecodeFlags = 0;
    bool m_tenBit = false;
    bool m_captions = false;

private:
    void AddBoardList();
    void ChooseStandard();

    void CreateControls() override;

    const uint32_t m_options;
    CXOutputDriver& m_driver;
    CComboBox m_boards;
};
