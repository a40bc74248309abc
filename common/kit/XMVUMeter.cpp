#include "common/kit/XMVUMeter.h"

#include "common/kit/Placeholder.h"

namespace {

constexpr int kRangeDb = 60;
constexpr int kPeakTimer = 777;
constexpr int kPeakIntervalMs = 200;
constexpr int kHoldTicks = 4;
constexpr double kPeakFall = 0.2; // of the distance to the level, each tick
constexpr double kPeakSnap = 0.005;

constexpr int kMargin = 2;
constexpr int kLabelWidth = 18;
constexpr int kLineDistance = 16; // that the scale aims at

constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kYellow = 0x00FFFF;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kScaleColor = 0x804040;
constexpr ColorRef kMarkColors[] = {0x808080, 0xFFC0C0, 0x8080FF, kWhite};

double ToScale(uint16_t level) {
    return level == 0 ? 0 : std::max(20 * std::log10(level / 65535.0) + kRangeDb, 0.0) / kRangeDb;
}

// From the bottom of a bar.
int GetOffset(int decibels, int length) {
    return (decibels + kRangeDb) * length / kRangeDb;
}

void DrawScale(CDC& dc, const CRect& row) {
    dc.FillGradient(row, 0x808080, 0, false);
    const int length = row.Height() - 2 * kMargin;
    if (length <= 0)
        return;
    const int step = std::max(kLineDistance * kRangeDb / length, 1);
    for (int decibels = -step; decibels >= -kRangeDb; decibels -= step) {
        const int y = row.bottom - kMargin - GetOffset(decibels, length);
        const QString label = QString::number(decibels);
        dc.DrawLine({row.left, y}, {row.right, y}, kScaleColor);
        dc.TextOut(row.right - kMargin - dc.GetTextExtent(label).cx, y - 10, label);
    }
}

} // namespace

bool CXMVUMeter::Create(CWnd* parent, int id, const CRect& rect) {
    return CreateWnd("Audio Meter", m_floating ? Style::SizableDialog : Style::VisibleChild, rect, parent, id);
}

bool CXMVUMeter::CreateFromItem(int id, CWnd* parent) {
    const auto rect = RemovePlaceholder(parent, id);
    return rect && Create(parent, id, *rect);
}

bool CXMVUMeter::OnCreate() {
    SetTimer(kPeakTimer, kPeakIntervalMs);
    return true;
}

void CXMVUMeter::OnSize(int, int) {
    m_windowRect = GetWindowRect();
}

void CXMVUMeter::OnMove() {
    m_windowRect = GetWindowRect();
}

void CXMVUMeter::SetLevels(std::span<const uint16_t> levels) {
    bool changed = false;
    for (size_t index = 0; index < m_channels.size(); ++index) {
        Channel& channel = m_channels[index];
        const double level = index < levels.size() ? ToScale(levels[index]) : 0;
        changed |= std::exchange(channel.level, level) != level;
        if (channel.peak <= level) {
            channel.peak = level;
            channel.holdTicks = kHoldTicks;
        }
    }
    if (changed)
        Invalidate();
}

void CXMVUMeter::OnTimer(int id) {
    if (id != kPeakTimer)
        return;
    for (Channel& channel : m_channels) {
        const double gap = channel.peak - channel.level;
        if (gap <= 0)
            continue;
        if (channel.holdTicks > 0) {
            --channel.holdTicks;
            continue;
        }
        channel.peak = gap > kPeakSnap ? channel.peak - gap * kPeakFall : channel.level;
        Invalidate();
    }
}

void CXMVUMeter::SetChannelCount(int count) {
    if (count < 1 || count == GetChannelCount())
        return;
    m_channels.resize(count);
    for (Channel& channel : m_channels)
        channel = {.mark = channel.mark};
    m_rows = std::min(m_rows, count);
    Invalidate();
}

void CXMVUMeter::SetRows(int rows) {
    if (rows < 1 || rows > GetChannelCount())
        return;
    m_rows = rows;
    Invalidate();
}

void CXMVUMeter::SetChannelMark(int channel, Mark mark) {
    for (int index = 0; index < GetChannelCount(); ++index)
        if (channel < 0 || index == channel)
            m_channels[index].mark = mark;
    Invalidate();
}

CRect CXMVUMeter::GetRowRect(int row) const {
    const CRect client = GetClientRect();
    const int height = client.Height() / m_rows;
    return CRect::FromSize(0, row * height, client.Width(), height);
}

std::vector<CRect> CXMVUMeter::GetBarRects() const {
    const int perRow = (GetChannelCount() + m_rows - 1) / m_rows;
    std::vector<CRect> bars;
    for (int row = 0; row < m_rows; ++row) {
        const CRect rect = GetRowRect(row);
        int x = kMargin;
        for (int left = std::min(perRow, GetChannelCount() - row * perRow); left > 0; --left) {
            const int width = (rect.right - kLabelWidth + 3 - x - left) / left;
            bars.push_back({x, rect.top + kMargin, x + width, rect.bottom - kMargin});
            x += width + 1;
        }
    }
    return bars;
}

int CXMVUMeter::HitTest(CPoint point) const {
    const std::vector<CRect> bars = GetBarRects();
    const auto hit = std::ranges::find_if(bars, [point](const CRect& bar) { return bar.Contains(point); });
    return hit == bars.end() ? -1 : static_cast<int>(hit - bars.begin());
}

void CXMVUMeter::OnPaint(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), 0);
    dc.SetFont(CFont::Small());
    dc.SetTextColor(kWhite);
    for (int row = 0; row < m_rows; ++row)
        DrawScale(dc, GetRowRect(row));
    const std::vector<CRect> bars = GetBarRects();
    for (size_t index = 0; index < bars.size(); ++index)
        if (!bars[index].IsEmpty())
            DrawBar(dc, bars[index], m_channels[index]);
}

void CXMVUMeter::DrawBar(CDC& dc, const CRect& bar, const Channel& channel) {
    struct Zone {
        int end; // from the bottom
        ColorRef low;
        ColorRef high;
    };
    const int length = bar.Height();
    const int loud = GetOffset(-12, length);
    const int tooLoud = GetOffset(-6, length);
    const Zone zones[] = {
        {loud - 7, kGreen, kGreen},   {loud + 2, kGreen, kYellow}, {tooLoud - 2, kYellow, kYellow},
        {tooLoud + 7, kYellow, kRed}, {length, kRed, kRed},
    };

    const int level = static_cast<int>(length * channel.level);
    int start = 0;
    for (const Zone& zone : zones) {
        const CRect part{bar.left, bar.bottom - std::min(level, zone.end), bar.right, bar.bottom - start};
        if (!part.IsEmpty())
            dc.FillGradient(part, zone.high, zone.low, false);
        start = std::max(zone.end, 0);
    }
    dc.FrameRect(bar, kMarkColors[static_cast<size_t>(channel.mark)]);
    if (const int peak = static_cast<int>(length * channel.peak); peak > 0)
        dc.DrawLine({bar.left, bar.bottom - peak}, {bar.right, bar.bottom - peak}, kWhite);
}

void CXMVUMeter::OnLButtonDown(uint32_t, CPoint point) {
    Notify(VUMeterNotify::kLeftButtonDown, point);
}

void CXMVUMeter::OnRButtonUp(uint32_t, CPoint point) {
    Notify(VUMeterNotify::kRightButtonUp, point);
}

void CXMVUMeter::Notify(int code, CPoint point) {
    VUMeterNotify record;
    record.screenPoint = ClientToScreen(point);
    record.channel = HitTest(point);
    SendNotify(record, code);
}
