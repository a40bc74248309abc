#pragma once

#include "common/kit/FieldEdit.h"
#include "media/core/MediaTypes.h"
#include "playout/setup/SetupDlg.h"

// Asks for a position as a timecode. A second has the rounded number of frames, and none is dropped.
class CSetTimecodeDlg : public CSetupDlg {
public:
    enum ControlId { kTimecode = 500 };

    // OK accepts the frames from `first` to `last`.
    CSetTimecodeDlg(Ratio rate, int64_t first, int64_t last);

    int64_t m_position = 0; // in frames; replaced on OK

private:
    enum Field { kHours, kMinutes, kSeconds, kFrames };

    void CreateControls() override;
    void OnOK() override;

    const int m_framesPerSecond;
    const int64_t m_first;
    const int64_t m_last;
    CMFieldEdit m_edit;
};
