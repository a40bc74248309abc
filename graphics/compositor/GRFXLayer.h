#pragma once

#include "graphics/compositor/LayerControl.h"
#include "graphics/compositor/LayerLoadRequest.h"
#include "graphics/objects/GRFXEffectList.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class CGfxLayout;
class CGRFXPlane;
struct FrameRenderContext;
struct PlaneServices;

enum class LayerLoadResult {
    Loaded,
    // The request named no page, or the page could not be read.
    NotLoaded,
    // The layer was cleared while the page was read or drawn, and nothing of it was put on the layer.
    Abandoned,
};

// A page read and drawn for one layer, beside it: nothing of it shows until the layer is given it by ShowPage.
class CLayerPage {
public:
    CLayerPage(CLayerPage&&) = default;
    CLayerPage& operator=(CLayerPage&&) = default;
    ~CLayerPage();

private:
    friend class CGRFXLayer;
    CLayerPage(std::vector<std::shared_ptr<CGRFXPlane>> items, const CGRFXEffectList& effects);

    std::vector<std::shared_ptr<CGRFXPlane>> m_items;
    CGRFXEffectList m_effects;
};

// One named, rectangular graphics plane. Load prepares a page beside what is on air; Play then brings the new page on
// and takes the old one off, both with the load's transitions. An empty transition list is one Snap.
//
// Any thread may call. Load reads and draws the page in the calling thread while frames go on being composed, so the
// thread that composes should not be the one to load a file. Clear never waits for a load: it abandons the one under
// way, whose page then never shows.
class CGRFXLayer {
public:
    // The rectangle is in display pixels. Pages are placed at its top-left corner and cut to it.
    CGRFXLayer(std::shared_ptr<PlaneServices> services, const QString& name, const CRect& rect);
    ~CGRFXLayer();

    const QString& GetName() const { return m_name; }
    const CRect& GetRect() const { return m_rect; }
    int GetItemCount() const;
    void WriteSceneXml(CXmlNode& element) const;

    // Tags and commands (property texts) go into the next page that is loaded, and are forgotten then.
    void SetTag(const QString& name, const QString& value);
    void SetCmd(const QString& name, const QString& value);
    void ClearTags();
    void ClearCmds();

    // A request that names no page empties the layer at once; after a page that cannot be read, the old one still
    // leaves with the next Play. The load is abandoned when the layer is cleared before it ends, and also when it has
    // been cleared since it counted `clearsSeen` (GetClearCount), so that a caller who read the page already knows
    // whether Clear came meanwhile.
    LayerLoadResult Load(const CGRFXEffectList& effects, const LayerLoadRequest& request,
                         std::optional<uint64_t> clearsSeen = {});
    // Reads and draws the page as Load would, but without the layer's tags, and without holding or changing the layer.
    // Null when the request names no page or the page cannot be read.
    std::optional<CLayerPage> BuildPage(const CGRFXEffectList& effects, const LayerLoadRequest& request) const;
    // A Load of the page and a Play in one, without reading or drawing anything. Abandoned when the layer has been
    // cleared since it counted `clearsSeen`.
    LayerLoadResult ShowPage(CLayerPage page, uint64_t clearsSeen);
    // Empties the layer at once and plays it, as a load of an empty request and a Play would, but without waiting for a
    // load under way: that load is abandoned.
    void Clear();
    // How often the layer has been cleared.
    uint64_t GetClearCount() const { return m_clears; }
    // Makes what is on the layer leave with these transitions at the next Play.
    void SetEffects(const CGRFXEffectList& effects);
    // False for a layer that was never loaded.
    bool Play();
    // Waits for a load that is under way and keeps other threads from starting one.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> HoldLoads() { return std::unique_lock(m_loadLock); }
    // Freezes the items' timelines; they stay on air.
    void Stop();
    void ClearItems();
    // How far the slowest transition has come, 0 to 1. It is 0 for a page loaded and not yet played, and for one about
    // to play; 1 for a stopped layer, and for one that has nothing loaded.
    double GetEffectPos() const;

    // These address the items that show the page object with that identifier. False for a layer never loaded.
    bool ObjPlayEffect(uint64_t objectId);
    bool ObjPause(uint64_t objectId);
    bool TimerCommand(uint64_t objectId, TimerCommandCode command, uint32_t data);
    // The progress of a crawl, an animation or a clip, else of the transitions; -1 when there is no such item.
    double ObjGetEffectPos(uint64_t objectId) const;
    // Appends the text of a template's first object to a running crawl or roll.
    void ObjQueueContent(uint64_t objectId, const LayerLoadRequest& request);

    // The engine's calls for each frame or field, at a time in milliseconds.
    void PrepareFrame(const FrameRenderContext& context);
    void Advance(FrameRenderContext& context, int64_t time);

private:
    using Items = std::vector<std::shared_ptr<CGRFXPlane>>;

    void PrepareEffects(const CGRFXEffectList& effects);
    LayerLoadResult LoadContent(const CGRFXEffectList& effects, const LayerLoadRequest& request, uint64_t clearsSeen);
    // Opens the card, on the loading thread, where it has to draw the new page or the old one going off with the
    // effects, and has the new items' textures made there, before anything of the page reaches the thread that
    // composes. A still page larger than the processor usually draws has the card opened aside instead, and goes on air
    // without waiting for it.
    void PrepareCard(const Items& items, const CGRFXEffectList& effects) const;
    // False when the layer has been cleared since `clearsSeen`; the items are then dropped. The caller holds the load
    // lock.
    bool AddItems(Items& items, uint64_t clearsSeen);
    // The caller holds the item lock.
    Items FindItems(uint64_t objectId) const;
    template <class Action>
    bool ForObject(uint64_t objectId, Action action);

    const std::shared_ptr<PlaneServices> m_services;
    const QString m_name;
    const CRect m_rect;

    std::recursive_mutex m_loadLock; // orders Load, SetEffects and Play; taken before the item lock
    std::atomic<bool> m_loaded = false;
    std::atomic<bool> m_loading = false;
    std::atomic<uint64_t> m_clears = 0; // changed under the item lock

    mutable std::mutex m_itemLock; // never held while a page is read or drawn for a load
    Items m_items;                 // bottom to top
    LayerTags m_tags;
    bool m_playRequested = false;
    bool m_playing = false;
    bool m_awaitingPlay = false; // a page was loaded and has not started yet
};
