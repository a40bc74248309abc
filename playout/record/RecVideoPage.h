#pragma once

#include "playout/record/RecPageBase.h"

// The picture's codec, format and bit rate.
class CRecVideoPage : public CRecPageBase {
public:
    enum ControlId {
        kCodec = 300,
        kWidth,
        kHeight = 303,
        kBitRate = 305,
        kFormat = 310,
        kFrameRate = 312,
        kFields,
        kRateControl,
        kRateDetails,
        kCodecOptions
    };

    // The standard is that of the program, and lies in the table.
    CRecVideoPage(CWnd& owner, RecordProfiles& profile, const VideoStandard& source)
        : CRecPageBase(owner, profile), m_source(source) {}

    void ShowProfile() override;

private:
    void AddPictureControls();
    void AddBitRateControls();
    void ChooseVideoCodec();
    void EditCodecOptions();
    void ChooseFormat();
    void ChooseFrameRate();

    void CreateControls() override;

    const VideoStandard& m_source;
};
