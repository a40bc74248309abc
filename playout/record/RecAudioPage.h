#pragma once

#include "playout/record/RecPageBase.h"

// The sound's codec, sample rate, channels and bit rate.
class CRecAudioPage : public CRecPageBase {
public:
    enum ControlId { kCodec = 300, kRate, kSourceRate, kChannels = 304, kBitRate = 306, kBitRateList };

    using CRecPageBase::CRecPageBase;

    void ShowProfile() override;

private:
    void TakeSampleRate();
    void ChooseAudioCodec();
    void ChooseChannels();
    void ChooseBitRate();

    void CreateControls() override;
};
