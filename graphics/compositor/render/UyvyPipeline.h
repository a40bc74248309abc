#pragma once

#include "graphics/compositor/render/Composition.h"

// Puts a composition over UYVY video the way a downstream keyer does. The card turns the graphics that have changed
// into a fill and a key, which are fetched at once and mixed into the areas that they cover, so that the graphics of a
// frame lie over its own picture and nothing waits behind them. The video itself never goes through the card. For one
// thread at a time.
class CUyvyPipeline {
public:
    explicit CUyvyPipeline(CComposition& composition) : m_composition(composition) {}
    bool Create(CSize size);

    bool SetInput(const CXAVFrame& frame);
    // Has the card convert the composition's changes, and fetches them. False when the device has failed.
    bool ConvertToUYVY();
    // From now on the video passes alone.
    void DropGraphics();
    // The destination may hold the input's own pixels, which the graphics are then keyed into.
    bool ReadOutput(CXAVFrame& destination) const;

private:
    // On the card, a texel for each pair of pixels of the field's rows, which its own target holds as the
    // composition's does.
    struct FieldTargets {
        GpuTexturePtr fill;
        GpuTexturePtr key;
    };

    ptrdiff_t GetPitch() const { return ptrdiff_t{m_width} * 2; }
    bool ReadField(int field, const CRect& texels) const;
    void KeyGraphics(CXAVFrame& frame) const;

    CComposition& m_composition;
    std::vector<FieldTargets> m_targets;
    // In memory, a texel for each pair of pixels of the frame.
    std::unique_ptr<uint8_t[]> m_fill;
    std::unique_ptr<uint8_t[]> m_key;
    CAreaSet m_coverage; // of the signals in memory

    int m_width = 0; // in whole pairs
    AVColorSpace m_matrix = AVCOL_SPC_BT709;
    CXAVFrame m_input; // empty before there is video, which is then black
};
