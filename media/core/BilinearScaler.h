#pragma once

#include "media/core/UyvyLines.h"
#include "media/core/VectorSet.h"
#include "media/core/XAVFrame.h"

#include <memory>
#include <vector>

class CBandWorkers;

// The lines of a picture that a conversion writes: first, first + step and so on, below end.
struct LineSet {
    int first = 0;
    int step = 1;
    int end = 0;
};

// Scales planar 4:2:0 or 4:2:2, 8 or 10-bit, into UYVY with the filter of libswscale's bilinear flag: a triangle one
// source sample wide on either side, widened to the step between outputs where the picture shrinks. 10-bit levels are
// carried with 8 bits of fraction and rounded once, at the end. Each line is made on its own, vertically and then
// across, in fixed point, at the place the whole picture's scale gives it: destination line y from source line
// (y + 0.5) * source height / destination height - 0.5. So the lines of one field come out as the whole picture
// would have them, from one pass over the rows they need. Chroma is sited as 4:2:0 and 4:2:2 video site it, with the even luma
// samples across and, for 4:2:0, halfway between its two luma lines; UYVY's with its even samples. The colour matrix
// changes from the source's to the destination's while each line is at hand (CXAVFrame::GetColorMatrix). For one thread
// at a time; the lines are shared out in bands on the workers given. The inner loops run in the vector set given, where
// the processor has it, else in the portable one: the bytes are the same.
class CBilinearScaler {
public:
    explicit CBilinearScaler(VectorSet vectors = BestVectorSet());
    ~CBilinearScaler();

    // Limited-range YUV420P or YUV422P, or their 10-bit little-endian forms, into limited-range UYVY of an even width.
    static bool CanScale(const CXAVFrame& destination, const CXAVFrame& source);
    // The one that the inner loops run in.
    VectorSet GetVectorSet() const { return m_vectors; }
    // Writes the lines of the destination that `lines` names, and no others; the caller has checked CanScale. Each
    // band fetches the source's rows of its next line into the cache while it makes a line.
    void Scale(CXAVFrame& destination, const CXAVFrame& source, LineSet lines, CBandWorkers& workers,
               LineWrites writes = LineWrites::Cached);

private:
    struct Filter;
    struct Setup;
    struct Scratch;

    // How each line is written, and the matrices that it changes from and to.
    struct LineOutput {
        LineWrites writes;
        AVColorSpace fromMatrix;
        AVColorSpace toMatrix;
    };

    // Makes line `line` of one 8-bit plane, `count` outputs into `out`, where the setup halves it across in the same
    // pass as down; false, having written nothing, where the vector set has no such pass. `in` holds the samples
    // filtered down of the outputs beside the blocks.
    bool Halve(const Filter& down, const Filter& across, const AVFrame& source, int plane, int line, int next,
               const uint8_t** rows, uint16_t* in, uint8_t* out, int count) const;
    // Fetches the rows of line `next`, where that is not -1, into the cache meanwhile.
    void ScaleLine(AVFrame& destination, const AVFrame& source, int line, int next, Scratch& scratch,
                   const LineOutput& output) const;

    const VectorSet m_vectors;
    std::unique_ptr<Setup> m_setup;
    std::vector<Scratch> m_scratch;
};
