#pragma once

#include "common/kit/WDlgClass.h"
#include "media/core/VideoStandard.h"

struct OutputChoice {
    QString name;
    int standardId = kStandardNtsc;
    int audioChannels = 0; // 0 is the default

    bool operator==(const OutputChoice&) const = default;
};

// Chooses the name, the video standard and the audio channels of the program output.
class CNdiOutSetupDlg : public CWDlgClass {
public:
    enum ControlId { kName = 700, kStandard, kChannels };

    CNdiOutSetupDlg() { m_clientSize = {254, 106}; }

    OutputChoice m_choice;

private:
    void ChooseStandard();
    void ChooseChannels();
    void ShowChoice();

    void OnInitDialog() override;
    void OnOK() override;
};

QString FormatOutAudioChannels(int count);
