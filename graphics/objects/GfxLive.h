#pragma once

#include "graphics/objects/GfxVideoWindow.h"

// A window for a live input. The editor shows a labelled frame.
class CGfxLive : public CGfxVideoWindow {
public:
    CGfxLive() : CGfxVideoWindow(GfxObjectType::Live, kDisplayScale) {}

    // From 0.
    int GetInput() const { return m_input; }
    void SetInput(int input) { Change(m_input, input); }
    // Cuts the input's picture, whereas the crop rectangle cuts the window.
    const GfxCrop& GetSourceCrop() const { return m_sourceCrop; }
    void SetSourceCrop(const GfxCrop& crop) { Change(m_sourceCrop, crop); }

    void Draw(GfxGraphics* graphics) override;
    void CopyFrom(const CGfxObject& other) override;

protected:
    void LoadStyle(const CFieldReader& in) override;
    void SaveStyle(const CFieldWriter& out) const override;

private:
    int32_t m_input = 0;
    GfxCrop m_sourceCrop;
};
