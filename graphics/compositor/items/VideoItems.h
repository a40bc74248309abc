#pragma once

#include "graphics/compositor/items/GRFXPlane.h"
#include "graphics/compositor/producers/GRFXFrameProducer.h"
#include "graphics/objects/GfxClip.h"
#include "graphics/objects/GfxLive.h"

class CGRFXClipProducer;

// A window that shows a frame producer's pictures, from the moment its page is loaded.
class CGRFXVideoItem : public CGRFXPlane {
public:
    void PrepareFrame(const FrameRenderContext& context) override;
    // Its pictures are converted and drawn on the card.
    bool MayNeedCard() const override { return true; }

protected:
    CGRFXVideoItem(const PlaneSite& site, const CRect& rect, const CGfxVideoWindow& window);

    // Null when there is nothing to show.
    virtual const CGRFXFrameProducer* GetProducer() const = 0;
    // Adjusts the part of the picture that lies in the window, which already has its letterbox or pillarbox margins.
    virtual void Fit(VD3D_Quad& quad) const = 0;

    bool HasFlag(GfxDisplayFlag flag) const { return m_displayFlags & flag; }
    // How many times the picture's width and height go into the window's.
    GfxPointF GetWindowOverPicture() const;

private:
    bool Describe(Sprite& sprite, const FrameRenderContext& context) const override;
    VD3D_Quad GetMargins(double pixelAspect) const;
    GfxCrop GetTextureCrop() const;

    const uint8_t m_displayFlags;
    const GfxRectF m_window;
    GfxCrop m_crop;
    ProducerPicture m_picture;
};

// Plays a clip. One that loops plays out to its end before it leaves.
class CGRFXClipItem : public CGRFXVideoItem {
public:
    CGRFXClipItem(const PlaneSite& site, const CRect& rect, const CGfxClip& clip);

    // The position in the file over its duration.
    double GetEffectPos() const override;

private:
    const CGRFXFrameProducer* GetProducer() const override;
    void Fit(VD3D_Quad& quad) const override;
    void OnStartLeaving() override;
    bool MayFinish() const override;

    const GfxClipSettings m_settings;
    std::shared_ptr<CGRFXClipProducer> m_producer;
};

// Shows a live input.
class CGRFXLiveItem : public CGRFXVideoItem {
public:
    CGRFXLiveItem(const PlaneSite& site, const CRect& rect, const CGfxLive& live);

    double GetEffectPos() const override { return 0; }

private:
    const CGRFXFrameProducer* GetProducer() const override { return m_producer.get(); }
    void Fit(VD3D_Quad& quad) const override;

    const GfxCrop m_sourceCrop;
    const std::shared_ptr<CGRFXFrameProducer> m_producer;
};
