#include "playout/record/BitRateDlg.h"

#include "common/foundation/NumberText.h"

#include <cmath>

namespace {

struct RateRow {
    int id;
    const char* label;
    int64_t RecordVideo::*rate;
};

constexpr RateRow kRateRows[] = {
    {CBitRateDlg::kBitRate, "BitRate", &RecordVideo::bitRate},
    {CBitRateDlg::kMinimum, "BR Min", &RecordVideo::minBitRate},
    {CBitRateDlg::kMaximum, "BR Max", &RecordVideo::maxBitRate},
};

} // namespace

void CBitRateDlg::CreateControls() {
    for (const RateRow& row : kRateRows) {
        int64_t rate = m_video.*row.rate;
        // As on the page: the rate that the recording takes, which for none is the codec's default. The limits have
        // no default, and 0 leaves them out.
        if (row.id == kBitRate)
            rate = GetRecordCodec(m_video.codec)->GetBitRate(rate);
        AddRow(row.id, row.label, FormatDoubleMax2(double(rate) / kMegabit), "MBs");
    }
    AddRow(kControl, "BR Control", QString::number(m_video.controlMs), "ms");
}

void CBitRateDlg::AddRow(int id, const QString& label, const QString& value, const QString& unit) {
    const int y = 4 + 22 * (id - kBitRate);
    AddLabel(label, {4, y, 62});
    AddEdit(id, value, {68, y, 60}, EditStyle::Right);
    AddLabel(unit, {132, y, 28});
}

void CBitRateDlg::OnOK() {
    const double highest = double(GetRecordCodec(m_video.codec)->maxBitRate);
    for (const RateRow& row : kRateRows)
        m_video.*row.rate = std::llround(std::clamp(GetDlgItemDouble(this, row.id) * kMegabit, 0.0, highest));
    m_video.controlMs = std::max(GetDlgItemInt(kControl), 0);
    EndDialog(kIdOk);
}
