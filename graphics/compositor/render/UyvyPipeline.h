#pragma once

#include "graphics/compositor/render/Composition.h"

// Puts a composition over UYVY video the way a downstream keyer does. The card turns the graphics that have changed
// into a fill and a key; one frame later, when it has long finished, they are fetched and mixed into the areas that
// they cover. The video itself never goes through the card. For one thread at a time.
class CUyvyPipeline {
public:
    explicit CUyvyPipeline(CComposition& composition) : m_composition(composition) {}
    bool Create(CSize size);

    bool SetInput(const CXAVFrame& frame);
    // Moves the video one place on and fetches the last converted graphics. False when the device has failed.
    bool BeginFrame();
    // Sets the card converting the composition's changes.
    void ConvertToUYVY();
    // From now on the video passes alone.
    void DropGraphics();
    bool ReadOutput(CXAVFrame& destination) const;

private:
    // On the card and in memory, a texel for each pair of pixels.
    struct Signal {
        GpuTexturePtr target;
        std::vector<uint8_t> samples;
    };

    ptrdiff_t GetPitch() const { return ptrdiff_t{m_fill.target->GetSize().cx} * 4; }
    void KeyGraphics(CXAVFrame& frame) const;

    CComposition& m_composition;
    Signal m_fill;
    Signal m_key;
    CAreaSet m_converted; // texels that are still to be fetched
    CAreaSet m_convertedCoverage;
    CAreaSet m_coverage; // of the signals in memory

    CXAVFrame m_black;
    CXAVFrame m_input;
    std::array<CXAVFrame, 3> m_video; // of this call and the two before
};
