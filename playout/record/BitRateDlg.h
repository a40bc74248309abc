#pragma once

#include "media/record/RecordProfiles.h"
#include "playout/setup/SetupDlg.h"

inline constexpr double kMegabit = 1'000'000;

// A recording's video bit rate, with its limits and the time over which it is kept. Only OK changes the caller's
// record.
class CBitRateDlg : public CSetupDlg {
public:
    enum ControlId { kBitRate = 300, kMinimum, kMaximum, kControl };

    explicit CBitRateDlg(RecordVideo& video) : CSetupDlg("BitRate", {164, 122}), m_video(video) {}

private:
    void AddRow(int id, const QString& label, const QString& value, const QString& unit);

    void CreateControls() override;
    void OnOK() override;

    RecordVideo& m_video;
};
