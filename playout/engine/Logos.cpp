#include "playout/engine/Logos.h"

#include "common/foundation/WorkerThread.h"
#include "graphics/compositor/CgLayerNames.h"
#include "graphics/compositor/WorkerReleaser.h"
#include "platform/system/File.h"
#include "playout/app/MainIni.h"
#include "playout/engine/Engine.h"
#include "playout/model/LogoPresets.h"
#include "playout/model/Programs.h"

namespace {

constexpr char kSection[] = "Logo setup";
constexpr char kIndexKey[] = "Master.Index";
constexpr char kOnKey[] = "Master.On";

// One logo's page, read and drawn on a thread of its own and then put on its plane, so that however long the page
// takes, nothing waits for it. The logo that was shown goes at once, so that it never stays on over a clip that is
// not its own while the page is read.
class CLogoLoad final : public CWorkerThread {
public:
    enum class Outcome {
        Missing,    // nothing was changed
        Unreadable, // the logo shown before has gone
        Shown,
        Abandoned, // the plane was cleared while the page was read
    };
    // On the load's thread; it may come for a load that was dropped.
    using Done = std::function<void(Outcome)>;

    CLogoLoad(LayerPtr plane, LayerPtr shown, QString file, Done done)
        : CWorkerThread("Logo page"), m_plane(std::move(plane)), m_shown(std::move(shown)), m_file(std::move(file)),
          m_done(std::move(done)) {
        SetPriority(ThreadPriority::Normal);
    }
    ~CLogoLoad() override { Stop(); }

    bool Start() override {
        ++s_running;
        const bool started = CWorkerThread::Start();
        if (!started)
            --s_running;
        return started;
    }
    // Those started and not yet ended, dropped ones too.
    static int GetRunningCount() { return s_running; }

    // From then on the load clears nothing, and once its plane has been cleared, it shows nothing either.
    void Drop() {
        const std::lock_guard lock(m_dropLock);
        RequestStop();
    }

private:
    void Run() override {
        const std::shared_ptr<void> ended(nullptr, [](void*) { --s_running; });
        if (!FileExists(m_file))
            return m_done(Outcome::Missing);
        uint64_t clears = 0;
        {
            const std::lock_guard lock(m_dropLock);
            if (IsStopRequested())
                return;
            if (m_shown)
                m_shown->Clear();
            clears = m_plane->GetClearCount();
        }
        CGRFXEffectList snap;
        snap.Add(GfxTransitionType::Snap);
        std::optional<CLayerPage> page = m_plane->BuildPage(snap, LayerLoadRequest::File(m_file));
        if (!page)
            return m_done(Outcome::Unreadable);
        m_done(m_plane->ShowPage(std::move(*page), clears) == LayerLoadResult::Loaded ? Outcome::Shown
                                                                                     : Outcome::Abandoned);
    }

    static inline std::atomic<int> s_running = 0;

    std::mutex m_dropLock; // held only while the load clears a plane and counts the clears of its own
    const LayerPtr m_plane;
    const LayerPtr m_shown;
    const QString m_file;
    const Done m_done;
};

struct PendingLogo {
    uint64_t id = 0;
    int preset = 0;
    int plane = 0;
    std::unique_ptr<CLogoLoad> load;
};

std::optional<int> s_shownPlane;
std::optional<PendingLogo> s_pending;
uint64_t s_lastLoadId = 0;
LogoPost s_post;
std::function<void()> s_observer;

LayerPtr FindPlane(std::optional<int> plane) {
    return g_Compositor && plane ? g_Compositor->FindLayer(GetCgLayerName(*plane)) : nullptr;
}

void SetShownLogo(int preset, std::optional<int> plane) {
    g_ShownLogoPreset = preset;
    s_shownPlane = plane;
    if (s_observer)
        s_observer();
}

// What is shown once the load under way, if any, has ended.
int GetWantedLogo() {
    return s_pending ? s_pending->preset : g_ShownLogoPreset;
}

void DropLoad() {
    if (!s_pending)
        return;
    s_pending->load->Drop();
    if (const LayerPtr plane = FindPlane(s_pending->plane))
        plane->Clear();
    ReleaseWorker(std::move(s_pending->load));
    s_pending.reset();
}

void OnLoadEnded(uint64_t id, CLogoLoad::Outcome outcome);

void StartLoad(int preset, int plane, const QString& file) {
    const LayerPtr layer = FindPlane(plane);
    if (!layer || !s_post)
        return;
    const uint64_t id = ++s_lastLoadId;
    auto load = std::make_unique<CLogoLoad>(layer, FindPlane(s_shownPlane), file,
                                            [id, post = s_post](CLogoLoad::Outcome outcome) {
                                                post([id, outcome] { OnLoadEnded(id, outcome); });
                                            });
    s_pending = PendingLogo{id, preset, plane, std::move(load)};
    s_pending->load->Start();
}

void OnLoadEnded(uint64_t id, CLogoLoad::Outcome outcome) {
    if (!s_pending || s_pending->id != id)
        return;
    PendingLogo ended = std::move(*s_pending);
    s_pending.reset();
    ReleaseWorker(std::move(ended.load));
    switch (outcome) {
    case CLogoLoad::Outcome::Missing:
        return;
    case CLogoLoad::Outcome::Unreadable:
        if (s_shownPlane)
            ForgetShownLogo();
        return;
    case CLogoLoad::Outcome::Shown:
        return SetShownLogo(ended.preset, ended.plane);
    case CLogoLoad::Outcome::Abandoned:
        return SetShownLogo(0, {});
    }
}

// The item's own logo setting, or 0 when that names no preset.
int GetOwnLogo(const CPlayItem* item) {
    const int logo = item ? item->GetLogo() : 0;
    return logo < 0 || g_LogoPresets.IsValidIndex(logo - 1) ? logo : 0;
}

} // namespace

void LoadLogoSettings() {
    g_LogoPresets.RemoveAll();
    g_LogoPresets.Load(kSection, *g_Settings);
    g_LogoMaster = {.index = std::clamp(GetMainIniInt(kSection, kIndexKey, 0), 0, g_LogoPresets.GetCount() - 1),
                    .on = GetMainIniInt(kSection, kOnKey, 0) != 0};
    g_MasterLogoPreset = g_LogoMaster.GetPreset();
    g_ClipLogoPreset = 0;
}

void SaveLogoSettings() {
    g_LogoPresets.Save(kSection, *g_Settings);
    WriteMainIniInt(kSection, kIndexKey, g_LogoMaster.index);
    WriteMainIniInt(kSection, kOnKey, g_LogoMaster.on);
}

void SetLogoHost(LogoPost post, std::function<void()> observer) {
    if (!post)
        DropLoad();
    s_post = std::move(post);
    s_observer = std::move(observer);
}

void ApplyLogoPreset(int preset) {
    if (preset == 0 || preset == GetWantedLogo())
        return;
    const LogoPreset* const logo = preset > 0 ? g_LogoPresets.GetAt(preset - 1) : nullptr;
    if (preset > 0 && !logo)
        return;
    DropLoad();
    if (logo)
        return StartLoad(preset, logo->plane, logo->file);
    if (const LayerPtr shown = FindPlane(s_shownPlane))
        shown->Clear();
    SetShownLogo(preset, {});
}

void SetMasterLogo(int preset) {
    g_MasterLogoPreset = preset;
    if (g_ClipLogoPreset == 0)
        ApplyLogoPreset(preset);
}

void ApplyClipLogo(ItemId id) {
    const CPlayItem* const item = FindItemInPrograms(id);
    if (!item)
        return;
    g_ClipLogoPreset = GetOwnLogo(item) != 0 ? GetOwnLogo(item) : GetOwnLogo(item->GetParentBlock());
    ApplyLogoPreset(g_ClipLogoPreset != 0 ? g_ClipLogoPreset : g_MasterLogoPreset);
}

void ForgetShownLogo() {
    DropLoad();
    SetShownLogo(0, {});
}

bool IsLogoLoading() {
    return s_pending || CLogoLoad::GetRunningCount() > 0;
}
