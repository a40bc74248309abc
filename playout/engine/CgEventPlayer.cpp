#include "playout/engine/CgEventPlayer.h"

#include "graphics/compositor/CgLayerNames.h"
#include "graphics/compositor/GRFXEngine.h"
#include "graphics/objects/GfxLayout.h"
#include "media/player/XBasePlayer.h"
#include "media/subtitle/SubtitleStyle.h"
#include "playout/app/Logs.h"

namespace {

// The frames that stay between the player and the output, however long a page takes. One is the frame being made.
constexpr int kReservedFrames = 3;
// A page may hold its frame back this long even when the output has nothing else left: a frame that is late is better
// than a page that is, since the output makes up for it.
constexpr std::chrono::milliseconds kLeastPageWait{200};

constexpr char kSubtitleLayer[] = "#Layer_007";

} // namespace

CCgEventPlayer::CCgEventPlayer(CGRFXEngine& compositor, OutputMode mode, const CXBasePlayer& player)
    : CWorkerThread("CG events"), m_compositor(compositor), m_player(player), m_converter(compositor, mode) {
    SetPriority(ThreadPriority::Normal);
    Start();
}

bool CCgEventPlayer::TakeEvent(const PlayerEvent& event) {
    const bool shows = event.code == PlayerEventCode::CgShow;
    if (!shows && event.code != PlayerEventCode::CgClear)
        return false;
    const std::lock_guard lock(m_mutex);
    m_due.push_back({GetCgLayerName(event.layer), shows ? event.text : QString(), event.parameters});
    return true;
}

void CCgEventPlayer::TakeSubtitle(const QString& text, const QString& templateFile) {
    Job job = {kSubtitleLayer, text.isEmpty() ? QString() : templateFile};
    job.tags.Add(kSubtitleTag, text);
    const std::lock_guard lock(m_mutex);
    m_due.push_back(std::move(job));
}

void CCgEventPlayer::ClearAll() {
    {
        const std::lock_guard lock(m_mutex);
        m_due.clear();
        m_released.clear();
    }
    m_compositor.ClearAll();
}

bool CCgEventPlayer::Convert(CXAVFrame& output, const CXAVFrame& picture, RefTime time, CXKeptAreas* kept) {
    ReleaseDueJobs();
    return m_converter.Convert(output, picture, time, kept);
}

void CCgEventPlayer::ReleaseDueJobs() {
    std::unique_lock lock(m_mutex);
    if (m_due.empty())
        return;
    // Only a layer's last job can be seen, so a slow disk never lets the queue grow.
    for (Job& job : std::exchange(m_due, {})) {
        std::erase_if(m_released, [&job](const Job& older) { return older.layer == job.layer; });
        m_released.push_back(std::move(job));
    }
    Wake();
    m_finished.wait_for(lock, GetSpareTime(), [this] { return m_released.empty() && !m_busy; });
}

std::chrono::nanoseconds CCgEventPlayer::GetSpareTime() const {
    const PoolStats pools = m_player.GetPoolStats();
    const int spareFrames = std::max(std::min(pools.videoUsed, pools.audioUsed) - kReservedFrames, 0);
    return std::max<std::chrono::nanoseconds>(RefDuration(FramesToTime(spareFrames, m_compositor.GetFormat().rate)),
                                              kLeastPageWait);
}

void CCgEventPlayer::Run() {
    while (WaitForWake()) {
        while (const std::optional<Job> job = TakeJob()) {
            const LayerPtr layer = m_compositor.FindLayer(job->layer);
            if (layer && job->file.isEmpty())
                Clear(*layer);
            else if (layer)
                Show(*layer, *job);
        }
    }
}

std::optional<CCgEventPlayer::Job> CCgEventPlayer::TakeJob() {
    const std::lock_guard lock(m_mutex);
    m_busy = !m_released.empty() && !IsStopRequested();
    if (!m_busy) {
        m_finished.notify_all();
        return {};
    }
    Job job = std::move(m_released.front());
    m_released.pop_front();
    return job;
}

void CCgEventPlayer::Show(CGRFXLayer& layer, const Job& job) {
    // Clear CG while the page is read abandons the load below.
    const uint64_t clears = layer.GetClearCount();
    CGfxLayout page;
    if (!page.LoadFile(job.file)) {
        LogSystemTag("CG", "Error loading %s", job.file);
        return Clear(layer);
    }
    layer.ClearTags();
    for (const auto& [name, value] : job.tags)
        layer.SetTag(name, value);
    const CGRFXEffectList& transitions = m_transitions[layer.GetName()] = page.Info().settings.transitions;
    if (layer.Load(transitions, LayerLoadRequest::File(job.file), clears) != LayerLoadResult::Abandoned)
        layer.Play();
}

void CCgEventPlayer::Clear(CGRFXLayer& layer) {
    layer.SetEffects(std::exchange(m_transitions[layer.GetName()], {}));
    layer.Play();
}
