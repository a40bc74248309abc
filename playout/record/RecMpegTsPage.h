#pragma once

#include "playout/record/RecPageBase.h"

// The rate of a transport stream, and the PIDs in it.
class CRecMpegTsPage : public CRecPageBase {
public:
    enum ControlId { kMuxRate = 300, kVideoPid, kAudioPid };

    using CRecPageBase::CRecPageBase;

    void ShowProfile() override;

private:
    void AddPidEdit(int id, const QString& label, int y, const char* option);
    void ChooseMuxRate();

    void CreateControls() override;
};
