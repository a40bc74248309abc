#pragma once

#include "graphics/compositor/FrameRenderContext.h"
#include "graphics/compositor/LayerControl.h"
#include "graphics/compositor/items/PlaneTimeline.h"
#include "graphics/compositor/items/Transitions.h"
#include "graphics/compositor/render/VD3D_Texture.h"

class CGfxObject;
struct PlaneServices;

// The layer that an item is made for.
struct PlaneSite {
    PlaneServices& services;
    CRect layer;

    // From page to display pixels, cut to the layer.
    CRect Place(const CRect& onPage) const { return onPage.Translated(layer.TopLeft()).Intersected(layer); }
};

// One textured rectangle of a layer, with its transitions and its timeline. As it is, it shows a still picture; the
// kinds whose pictures change derive from it. Its layer's item lock guards it, except where said. Times are the
// milliseconds of the compose pass.
//
// It is set up, started, later armed to leave and started again, and has finished when its OUT transitions have.
class CGRFXPlane {
public:
    // The rectangle is in display pixels.
    CGRFXPlane(const PlaneSite& site, const CRect& rect);
    virtual ~CGRFXPlane() = default;

    // Returns the pixels that are no longer needed, as the texture's SetPixels does.
    GfxPixels SetPixels(GfxPixels pixels) { return m_texture.SetPixels(std::move(pixels)); }
    void Setup(const CGRFXEffectList& effects, std::span<const PlaneTimelineKey> inKeys,
               std::span<const PlaneTimelineKey> outKeys);
    // Does nothing for an item that is leaving already.
    void ArmLeave(const CGRFXEffectList& effects);
    void Start();
    // Freezes the timeline of an item that is not leaving. The item stays on air.
    void Stop();

    virtual void PrepareFrame(const FrameRenderContext&) {}
    // Moves the item on to the time and adds what it shows to the context.
    void Update(FrameRenderContext& context, int64_t time);
    bool IsFinished() const { return m_finished; }
    // When it is time for a picture sequence's next picture: the item that takes the old one off, to lie beneath.
    virtual std::shared_ptr<CGRFXPlane> ChangePicture(int64_t /*time*/) { return nullptr; }

    // Whether the card may have to draw it: it is turned, moves along keys, or comes on or goes off fading or moving;
    // a video window always is. A still at rest is drawn on the processor.
    virtual bool MayNeedCard() const;
    // For the worker that opened the card for the item: see VD3D_Texture::MakeTexture.
    void MakeTexture() { m_texture.MakeTexture(); }
    // The pixels that it may cover on the display: its picture's ink, or its rectangle before it has a picture.
    int64_t CountCoveredPixels() const;

    // That of the page object, when the item shows exactly one; else 0.
    uint64_t GetObjectId() const { return m_objectId; }
    void SetObjectId(uint64_t id) { m_objectId = id; }
    double GetTransitionPos() const { return m_transitions.GetEffectPos(); }
    virtual double GetEffectPos() const { return GetTransitionPos(); }

    // Each of these means something to one kind only.
    virtual void Resume() {}
    virtual void Pause() {}
    virtual void TimerCommand(TimerCommandCode, uint32_t /*data*/) {}
    // Called without the item lock, because it reads and draws a page.
    virtual void QueueContent(const QString& /*path*/, const LayerTags&) {}

protected:
    static constexpr uint32_t kDefaultRefreshInterval = 1000;

    // Called before the first frame and then at the refresh interval, when one is set.
    virtual void Refresh() {}
    virtual void OnStartLeaving() {}
    virtual void Tick(int64_t /*time*/) {}
    // False while the item has an ending of its own to play.
    virtual bool MayFinish() const { return true; }
    // Fills in what is to be seen; false for nothing.
    virtual bool Describe(Sprite& sprite, const FrameRenderContext&) const { return m_texture.Describe(sprite); }

    void Activate() { m_active = true; }
    bool IsLeaving() const { return m_leaving; }
    const CGRFXEffectList& GetEffects() const { return m_transitions.GetEffects(); }
    // Runs the IN transitions and keys again, also when they have not ended.
    void Restart();
    // An item that is leaving with this item's transitions and has taken its picture.
    std::shared_ptr<CGRFXPlane> MakeLeavingCopy();

    const PlaneSite m_site;
    CRect m_rect;
    // Describe makes its texture, where the card has opened since its pixels were set.
    mutable VD3D_Texture m_texture;
    float m_rotation = 0; // degrees, about the centre
    // Half pixels; -1 undoes the half pixel that the vertex stage adds, so that texels lie exactly on pixels and an
    // item at whole-pixel coordinates keeps sharp edges.
    float m_texelOffset = -1;
    uint32_t m_refreshInterval = 0;

private:
    GpuMatrix GetPlacement(CSize display) const;

    uint64_t m_objectId = 0;
    CGRFXTransitions m_transitions;
    CPlaneTimeline m_timeline;
    std::vector<PlaneTimelineKey> m_outKeys;
    std::optional<int64_t> m_lastRefresh;
    bool m_active = false;
    bool m_leaving = false;
    bool m_leavingStarted = false;
    bool m_finished = false;
};
