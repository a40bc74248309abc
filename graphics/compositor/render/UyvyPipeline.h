#pragma once

#include "graphics/compositor/render/Composition.h"
#include "graphics/compositor/render/ScratchPixels.h"
#include "media/core/XKeptAreas.h"
#include "platform/system/HeapPolicy.h"

// Puts a composition over UYVY video the way a downstream keyer does. The graphics that have changed are turned into a
// fill and a key, by the card or, for a few lines, by the processor from the composition's targets, to the same bytes,
// and mixed into the areas that they cover, so that the graphics of a frame lie over its own picture and nothing waits
// behind them. The video itself never goes through the card. For one thread at a time.
class CUyvyPipeline {
public:
    // Areas of up to about a crawl's band at 1080p, counted in texels of two pixels, are converted on the processor: it
    // takes a few ns for each, on the thread that composes, where a larger one, a page pushed across the frame, is
    // left to the card's threads. While the card is not yet open, the processor converts larger ones too, up to
    // kMostTexelsWhileCardOpens in each field, as the composition draws them; beyond that the changes wait, and the
    // graphics keyed so far stay. Where the card has failed to open, the processor converts every area.
    static constexpr int64_t kMostTexelsInMemory = 1 << 17;
    static constexpr int64_t kMostTexelsWhileCardOpens = 1 << 18;

    explicit CUyvyPipeline(CComposition& composition, int64_t mostTexelsInMemory = kMostTexelsInMemory)
        : m_composition(composition), m_mostTexelsInMemory(mostTexelsInMemory) {}
    bool Create(CSize size);

    bool SetInput(const CXAVFrame& frame);
    // Has the card convert the composition's changes, and fetches them. False when the device has failed.
    bool ConvertToUYVY();
    // From now on the video passes alone.
    void DropGraphics();
    // Whether the graphics that ReadOutput keys cover anything.
    bool HasGraphics() const { return !m_coverage.IsEmpty(); }
    // The destination may hold the input's own pixels, which the graphics are then keyed into, once the areas that they
    // cover are kept in `kept`, where it is given.
    bool ReadOutput(CXAVFrame& destination, CXKeptAreas* kept = nullptr) const;
    // Whether the card's targets are held: they are made at the first area that is left to the card, so that a
    // channel whose graphics change a few lines at a time never holds them.
    bool HoldsCardTargets() const;

private:
    // On the card, a texel for each pair of pixels of the field's rows, which its own target holds as the
    // composition's does.
    struct FieldTargets {
        CSize texels;
        GpuTexturePtr fill;
        GpuTexturePtr key;
    };

    ptrdiff_t GetPitch() const { return ptrdiff_t{m_width} * 2; }
    // From pixels of the frame to texels of pairs.
    static CRect ToTexels(const CRect& area);
    bool FitsInMemory(const CRect& rows) const;
    bool IsLarge(const CRect& rows) const;
    // Whether a field's part of the changes is left to the card, which is not open.
    bool NeedsCard(const CAreaSet& changes) const;
    // Converts texels of a field's rows on the processor, where they are few. False when they are left to the card.
    bool ConvertInMemory(int field, const CRect& rows);
    // False when the device has failed.
    bool MakeCardTargets(FieldTargets& targets) const;
    bool ReadField(int field, const CRect& rows) const;
    // Keeps each area in `kept`, where given, in the pass that keys it.
    void KeyGraphics(CXAVFrame& frame, CXKeptAreas* kept) const;

    CComposition& m_composition;
    const int64_t m_mostTexelsInMemory;
    std::vector<FieldTargets> m_targets;
    // In memory, a texel for each pair of pixels of the frame.
    SystemPagesPtr<uint8_t> m_fill;
    SystemPagesPtr<uint8_t> m_key;
    CAreaSet m_coverage;     // of the signals in memory
    CScratchPixels m_pixels; // of an area converted in memory
    GpuMatrix m_toYuv{};

    int m_width = 0; // in whole pairs
    AVColorSpace m_matrix = AVCOL_SPC_BT709;
    CXAVFrame m_input; // empty before there is video, which is then black
};
