#include "playout/pages/SystemStatsWnd.h"

#include "common/foundation/Format.h"
#include "common/foundation/TimeText.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkStatic.h"
#include "graphics/image/ImageFile.h"
#include "media/core/Ffmpeg.h"
#include "playout/app/FileTypes.h"
#include "playout/engine/Engine.h"
#include "platform/system/SystemLoad.h"

#include <QDateTime>

namespace {

constexpr int kRefreshMs = 200;
constexpr int kMemoryTicks = 5; // the memory is read on every fifth refresh
constexpr int64_t kMiB = 1048576;
constexpr int64_t kDecimalMb = 1000000;
constexpr ColorRef kAlarmBack = 0x0000FF;
constexpr ColorRef kAlarmText = 0xFFFFFF;

} // namespace

CSystemStatsWnd::CSystemStatsWnd() {
    m_style = Style::Child;
}

QString CSystemStatsWnd::FormatCacheLines(const QueueStats& stats) {
    QStringList lines;
    const int shown = std::min<int>(stats.count, static_cast<int>(stats.caches.size()));
    for (int index = 0; index < shown; ++index) {
        const ReadCacheFill& fill = stats.caches[static_cast<size_t>(index)];
        const int64_t held = std::max(fill.videoBytes, fill.audioBytes);
        if (fill.limit > 0) {
            lines << Format("%d. %.0f%% (%dMb)", index, static_cast<double>(held) * 100 / static_cast<double>(fill.limit),
                            static_cast<int>(fill.limit / kMiB));
        } else {
            lines << Format("%d. %.2fMb", index, static_cast<double>(held) / kMiB);
        }
    }
    return lines.join("\r\n");
}

void CSystemStatsWnd::OnInitDialog() {
    CreateStaticControl("Queue", Style::VisibleChild, 4, 4, 40, 16, this);
    CreateStaticControl("---", Style::VisibleChild, 44, 4, 230, 16, this, kQueueSummary);
    CreateMkStatic({}, Style::VisibleChild | Style::Border, 4, 21, 270, 80, this, kCacheLines);
    CreateMkStatic("V 0/0", Style::VisibleChild | StaticStyle::Center, 4, 102, 56, 16, this, kVideoPool);
    CreateMkStatic("A 0/0", Style::VisibleChild | StaticStyle::Center, 60, 102, 56, 16, this, kAudioPool);
    CreateStaticControl("Memory", Style::VisibleChild | StaticStyle::Center, 310, 4, 38, 16, this);
    CreateMkStatic({}, Style::VisibleChild | Style::Border | StaticStyle::Center, 352, 4, 140, 16, this, kMemory);
    CreateButtonControl("Capture output\nImage", Style::TabChild | ButtonStyle::MultiLine, 500, 4, 80, 34, this,
                        kCapture);
    CreateStaticControl("CPU", Style::VisibleChild | StaticStyle::Center, 310, 22, 38, 16, this);
    CreateMkStatic({}, Style::VisibleChild | StaticStyle::Center, 352, 22, 140, 16, this, kProcessCpu);
    CreateMkStatic({}, Style::VisibleChild | StaticStyle::Center, 352, 40, 140, 16, this, kSystemCpu);
    for (const int id : {kCacheLines, kMemory, kProcessCpu, kSystemCpu, kVideoPool, kAudioPool}) {
        SetMkStaticColor(GetDlgItem(id), LabelColor::Border, 0);
        SetMkStaticGradient(GetDlgItem(id), m_backColor, m_backColor, 0);
        SetMkStaticColor(GetDlgItem(id), LabelColor::Text, m_textColor);
    }
    BindCommand(kCapture, [this] { CaptureOutput(); });
    m_tick = 0;
    Refresh();
    SetTimer(kRefreshTimer, kRefreshMs);
}

void CSystemStatsWnd::OnTimer(int id) {
    if (id == kRefreshTimer)
        Refresh();
}

void CSystemStatsWnd::OnDestroy() {
    KillTimer(kRefreshTimer);
    CWDlgClass::OnDestroy();
}

void CSystemStatsWnd::Refresh() {
    const QueueStats queue = g_Player.GetQueueStats();
    SetDlgItemText(kCacheLines, FormatCacheLines(queue));
    SetDlgItemText(kQueueSummary, Format("%d (%s)", queue.count, HmsCsText(UnitsToMs(queue.duration, 10000000))));
    const PoolStats pools = g_Player.GetPoolStats();
    ShowPool(kVideoPool, "V %d/%d", pools.videoUsed, pools.videoTotal);
    ShowPool(kAudioPool, "A %d/%d", pools.audioUsed, pools.audioTotal);
    if (m_tick++ % kMemoryTicks == 0)
        ShowMemory();
    ShowCpu();
}

void CSystemStatsWnd::ShowPool(int id, const char* format, int used, int total) {
    CWnd* const label = GetDlgItem(id);
    const bool alarm = IsPoolInAlarm(used, total);
    SetMkStaticGradient(label, alarm ? kAlarmBack : m_backColor, alarm ? kAlarmBack : m_backColor, 0);
    SetMkStaticColor(label, LabelColor::Text, alarm ? kAlarmText : m_textColor);
    SetDlgItemText(id, Format(format, used, total));
}

void CSystemStatsWnd::ShowMemory() {
    const MemoryStatus memory = GetMemoryStatus();
    SetDlgItemText(kMemory, Format("Free %d of %d Mb", static_cast<int>(memory.available / kDecimalMb),
                                   static_cast<int>(memory.total / kDecimalMb)));
    if (auto* label = dynamic_cast<CMkStatic*>(GetDlgItem(kMemory)))
        label->SetProgress(memory.total - memory.available, 0, memory.total);
}

void CSystemStatsWnd::ShowCpu() {
    const CpuLoad load = GetCpuLoad();
    const double others = std::clamp(load.system - load.process, 0.0, 100.0);
    const double process = std::clamp(load.process, 0.0, 100.0);
    SetDlgItemText(kProcessCpu, Format("This %.0f %%", process));
    SetDlgItemText(kSystemCpu, Format("System %.0f %%", others));
    const auto bar = [this](int id, double percent) {
        if (auto* label = dynamic_cast<CMkStatic*>(GetDlgItem(id)))
            label->SetProgress(static_cast<int64_t>(percent * 100), 0, 10000);
    };
    bar(kProcessCpu, process);
    bar(kSystemCpu, others);
}

void CSystemStatsWnd::CaptureOutput() {
    CXAVFrame frame = g_Player.CaptureLastFrame();
    if (frame.Get() == nullptr || frame.GetWidth() <= 0 || frame.GetHeight() <= 0)
        return;
    QString path = FormatDateTime(QDateTime::currentDateTime(), "Cap %Y-%m-%d %H'%M'%S.png");
    if (!g_FileTypes.SavePngAs(path, this))
        return;
    CPngImageFile image;
    image.CreateFromPixels(frame.GetData(), frame.GetWidth(), frame.GetHeight(), 32, frame.Get()->linesize[0], true);
    image.SaveW(path);
}
