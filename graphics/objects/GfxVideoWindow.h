#pragma once

#include "graphics/objects/GfxObject.h"

// How video is fitted into its window.
enum GfxDisplayFlag : uint8_t { kDisplayScale = 1, kDisplayKeepAspect = 2, kDisplayNoFieldMatch = 4 };

// A window in which the compositor shows video. It adds nothing to a page's static picture and stores its settings in
// place of fills and styles.
class CGfxVideoWindow : public CGfxPictureObject {
public:
    // GfxDisplayFlag bits.
    uint8_t GetDisplayFlags() const { return m_displayFlags; }
    void SetDisplayFlags(uint8_t flags) { Change(m_displayFlags, flags); }

    bool GetCropRect(GfxCrop& crop) const override;
    bool SetCropRect(const GfxCrop& crop) override;
    bool HitTest(float x, float y) const override;
    void DrawStatic(GfxGraphics*) override {}
    void CopyFrom(const CGfxObject& other) override;

protected:
    static constexpr uint32_t kFrameColor = 0xFF0000FF;

    CGfxVideoWindow(GfxObjectType type, uint8_t displayFlags);

    // What the crop leaves of the object's rectangle.
    GfxRectF GetWindow() const { return m_crop.Apply(m_rect); }
    void LoadWindow(const CFieldReader& in);
    void SaveWindow(const CFieldWriter& out) const;

    GfxCrop m_crop;

private:
    static void WindowFields(const auto& fields, auto& window);

    const uint8_t m_defaultDisplayFlags;
    uint8_t m_displayFlags;
};
