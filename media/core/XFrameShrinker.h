#pragma once

#include "media/core/VectorSet.h"
#include "media/core/XFrameScaler.h"
#include "platform/system/Geometry.h"

#include <vector>

// Makes the small pictures that monitors show of big frames. A UYVY frame at least twice as wide and twice as high as
// the BGRA destination is shrunk by box means: each pixel takes the mean of the source pixels whose centres lie in its
// share of the picture, so that every source pixel counts once, and is converted by the source's matrix. The picture
// of an interlaced frame is its first field where that too has twice the lines. This is as smooth as the scaler's
// filters at a fraction of their cost at such ratios, which matters because an output's monitor shows every frame.
// Other frames go through CXFrameScaler. For one thread at a time.
class CXFrameShrinker {
public:
    // Every vector set gives the portable loops' bytes.
    explicit CXFrameShrinker(VectorSet vectors = BestVectorSet()) : m_vectors(vectors) {}

    // Stretches the source over the destination, whose size and format the caller has set. A 720 x 608 source loses
    // its top 32 lines, as CXFrameScaler::Convert has it.
    bool Convert(CXAVFrame& destination, const CXAVFrame& source);
    // The same into rows of BGRA pixels that the caller holds, `pitch` bytes apart, but only where it shrinks by box
    // means: false, with nothing written, for a source that the scaler would take.
    bool Shrink(uint8_t* destination, CSize size, ptrdiff_t pitch, const CXAVFrame& source);

private:
    // The source pixels of a destination column: the pairs from `firstPair` up to `endPair`, less the left pixel of
    // the first where `startsMidPair`, and the left pixel of `endPair` where `endsMidPair`.
    struct Share {
        int firstPair;
        int endPair;
        bool startsMidPair;
        bool endsMidPair;
        float perPixel;
    };

    // The source lines that the picture is made of.
    struct Lines {
        const uint8_t* first;
        ptrdiff_t pitch;
        int count;
    };
    struct Matrix;

    static Lines LinesOf(const CXAVFrame& source, int height);
    static bool CanShrink(CSize size, const CXAVFrame& source, const Lines& lines);
    void PlanColumns(int sourceWidth, int width);
    // The lines of the next destination line, from `end` to `nextEnd`, are asked of the memory meanwhile.
    void SumLines(const Lines& lines, int first, int end, int nextEnd, int width);
    void TakeMeans(int lines);
    void ConvertMeans(uint8_t* destination, const Matrix& matrix) const;

    const VectorSet m_vectors;
    CXFrameScaler m_scaler;
    std::vector<Share> m_columns;
    // One row of UYVY samples summed over the source lines of one destination line.
    std::vector<uint16_t> m_sums;
    // The means of luma, blue and red of each destination column of one line, one component after the other.
    std::vector<float> m_means;
};
