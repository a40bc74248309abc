#include "playout/setup/SetTimecodeDlg.h"

#include "common/foundation/TimeText.h"
#include "platform/window/Application.h"

#include <cmath>

CSetTimecodeDlg::CSetTimecodeDlg(Ratio rate, int64_t first, int64_t last)
    : CSetupDlg("Set timecode", {160, 80}),
      m_framesPerSecond(rate.IsValid() ? std::max(int(std::lround(rate.ToDouble())), 1) : 1), m_first(first),
      m_last(last) {}

void CSetTimecodeDlg::CreateControls() {
    const Hms time = SplitMsToHms(m_position / m_framesPerSecond * 1000);
    AddLabel("hh:mm:ss.fr", {30, 6, 100, 16}, kCenteredLabel);
    m_edit.AddField(2, 0, 23, time.hours, ":");
    m_edit.AddField(2, 0, 59, time.minutes, ":");
    m_edit.AddField(2, 0, 59, time.seconds, ".");
    m_edit.AddField(2, 0, m_framesPerSecond - 1, int(m_position % m_framesPerSecond));
    m_edit.Create(Style::TabChild | EditStyle::Center, {30, 24, 130, 44}, this, kTimecode, ExStyle::ClientEdge);
}

void CSetTimecodeDlg::OnOK() {
    const int64_t seconds =
        HmsToMs(m_edit.GetFieldValue(kHours), m_edit.GetFieldValue(kMinutes), m_edit.GetFieldValue(kSeconds)) / 1000;
    const int64_t position = seconds * m_framesPerSecond + m_edit.GetFieldValue(kFrames);
    if (position < m_first || position > m_last)
        return MessageBeep();
    m_position = position;
    EndDialog(kIdOk);
}
