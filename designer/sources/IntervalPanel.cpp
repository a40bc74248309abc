#include "designer/sources/IntervalPanel.h"

#include "common/foundation/NumberText.h"
#include "common/kit/ControlHelpers.h"

namespace {

constexpr uint32_t kMsPerSecond = 1000;
constexpr double kMaxSeconds = std::numeric_limits<int32_t>::max() / kMsPerSecond;

} // namespace

bool CIntervalPanel::OnCreate() {
    CreateStaticControl("Interval (s)", Style::VisibleChild | StaticStyle::VCenter, 8, 8, 64, 18, this);
    CreateEditControlStaticEdge(FormatIntGroupedOrEmpty(m_interval / kMsPerSecond),
                                Style::TabChild | EditStyle::Number | EditStyle::Right, 76, 8, 64, 18, this, kSeconds);
    BindCommand(kSeconds, CommandCode::EditChange, [this] {
        const double seconds = std::clamp(std::round(GetDlgItemDouble(this, kSeconds)), 0.0, kMaxSeconds);
        m_interval = uint32_t(seconds) * kMsPerSecond;
    });
    return true;
}
