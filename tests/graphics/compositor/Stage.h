#pragma once

#include "graphics/compositor/GRFXEngine.h"
#include "graphics/compositor/render/AreaSet.h"
#include "tests/support/TestSupport.h"

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint64_t kId = 0xA; // "0000000A" in a page

// A rectangle of one colour without an outline, as a page's XML.
QString Box(const CRect& rect, uint32_t color, const QString& children = {});
// The children that make a text plain white.
inline const QString kWhite = R"(<Line Width="0" /><Face Color="FFFFFFFF" />)";
QString WritePage(const CScratchFolder& folder, const QString& name, const QString& objects);

CGRFXEffectList Effect(GfxTransitionType type, uint32_t duration, float angle = 0);

// An animation of 16 x 16 whose frame n has the green value 4n.
QString WriteKxa(const CScratchFolder& folder, const QString& name, int frames);

GfxPixels PixelsOf(const CXAVFrame& frame);
// The largest difference of a byte between two frames of the same size and format.
int GetLargestDifference(const CXAVFrame& a, const CXAVFrame& b);
// The box around the pixels that are at least half opaque.
CRect SolidBounds(const GfxPixels& pixels);

// An engine with one layer over its whole display, composed by hand.
class CStage {
public:
    explicit CStage(const CompositorFormat& format = {.frameSize = {320, 200}}, bool threaded = false);

    void Load(const QString& objects, const CGRFXEffectList& effects = {});
    void Show(const QString& objects, const CGRFXEffectList& effects = {});
    // The graphics alone at a time in milliseconds, or of a frame.
    GfxPixels At(int64_t ms) { return AtTime(ms * kRefTimePerMs); }
    GfxPixels AtFrame(int64_t frame) { return AtTime(FramesToTime(frame, engine.GetFormat().rate)); }
    CXAVFrame FrameAt(RefTime time);

    CGRFXEngine engine;
    LayerPtr layer;

private:
    GfxPixels AtTime(RefTime time) { return PixelsOf(FrameAt(time)); }
};

inline void PrintTo(const CRect& rect, std::ostream* out) {
    *out << rect.left << ", " << rect.top << " to " << rect.right << ", " << rect.bottom;
}

MATCHER_P2(IsNearRect, expected, tolerance, testing::PrintToString(expected)) {
    return expected.Inflated(tolerance, tolerance).Encloses(arg) &&
           arg.Encloses(expected.Deflated(tolerance, tolerance));
}

MATCHER_P2(IsNearColor, expected, tolerance, testing::PrintToString(QString::number(expected, 16))) {
    *result_listener << std::hex << arg;
    return std::ranges::all_of(std::array{0, 8, 16, 24}, [&](int shift) {
        return std::abs(static_cast<int>(arg >> shift & 255) - static_cast<int>(expected >> shift & 255)) <= tolerance;
    });
}
