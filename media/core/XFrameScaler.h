#pragma once

#include "media/core/UyvyLines.h"
#include "media/core/XAVFrame.h"

#include <memory>
#include <vector>

class CBandWorkers;

// libswscale's flags: one algorithm in the low 12 bits, and its options. Any other value acts as this one.
constexpr unsigned kDefaultScalerFlags = 2;

enum class FieldScaling { WholeFrame, FieldByField, TopFieldOnly, BottomFieldOnly };

// The lines of the destination that a conversion writes: all, or those of one field, as the whole conversion would
// make them. The others are left as they are.
enum class DestinationLines { All, TopField, BottomField };

struct ScaleOptions {
    // Lines left out at the top of the source.
    int cropLines = 0;
    FieldScaling fields = FieldScaling::WholeFrame;
    // Converts a 720 x 608 source whole.
    bool keepBlanking = false;
    DestinationLines lines = DestinationLines::All;
    // Moves the picture one line down, so that each field becomes the other; its first line repeats the third, the
    // nearest of its field. For destinations whose chroma has every line.
    bool shiftDown = false;
};

// The lines at the top of a frame that are no picture: 32 for 720 x 608, else none.
int GetBlankingLines(const CXAVFrame& frame);

// Whether our own scale (CBilinearScaler) shares out its lines as the other conversions do, or makes them on the
// calling thread alone where a vector set makes them: a thread that need not finish a frame within a small part of its
// period, such as a clip's decoding thread while the decoder's own threads go on, then takes less CPU time for them.
// The scale of a picture larger than the caches waits on reading its rows, and four threads' reads each wait behind the
// others' and those of the decoding threads; the threads' wakings and waits come on top. Alone, a 2160p picture's field
// takes 2 to 4 ms.
enum class OwnScaleThreads { Shared, Alone };

// Converts frames to another size and pixel format, from the source's range and colour matrix to the destination's
// (CXAVFrame::GetColorMatrix; YUV comes out limited-range). For one thread at a time.
class CXFrameScaler {
public:
    // With more than one thread, large conversions are shared out; our own scale's only where `ownScale` says so.
    // Our own scale writes its lines as `writes` says, our repacks of pictures of the same size past the caches, and
    // libswscale through them.
    explicit CXFrameScaler(int threads = 1, LineWrites writes = LineWrites::Cached,
                           OwnScaleThreads ownScale = OwnScaleThreads::Shared);
    ~CXFrameScaler();

    // Stretches the source over the destination, whose size and format the caller has set. A 720 x 608 source loses
    // its top 32 lines once, whether or not they are asked for.
    bool Convert(CXAVFrame& destination, const CXAVFrame& source, int cropLines = 0,
                 unsigned flags = kDefaultScalerFlags);
    bool Convert(CXAVFrame& destination, const CXAVFrame& source, const ScaleOptions& options,
                 unsigned flags = kDefaultScalerFlags);

    // Whether a conversion to another width writes nothing beyond the right edge of the destination, which may then be
    // a view of part of a larger frame.
    static bool StaysWithinTheDestination(const CXAVFrame& destination, const CXAVFrame& source,
                                          unsigned flags = kDefaultScalerFlags);

private:
    struct Context;
    // A conversion of some lines of the destination from some of the source.
    struct Step {
        CXAVFrame to;
        CXAVFrame from;
    };

    static std::vector<Step> StepsOf(const CXAVFrame& to, const CXAVFrame& from, FieldScaling fields);
    bool ConvertShifted(CXAVFrame& to, const CXAVFrame& from, FieldScaling fields, unsigned flags);
    bool ConvertField(CXAVFrame& destination, const CXAVFrame& source, int field, unsigned flags);
    CXAVFrame& WholeLike(const CXAVFrame& destination);
    // Only the first `rows` lines of the destination, where that is not -1; only those of one field where that is not.
    bool Scale(CXAVFrame& destination, const CXAVFrame& source, unsigned flags, int onlyField = -1, int rows = -1);
    CBandWorkers& Workers();
    // Those of our own scale.
    CBandWorkers& OwnScaleWorkers();
    bool ScaleInBands(CXAVFrame& destination, const CXAVFrame& source, AVColorSpace from, int rows);

    int m_threads;
    const LineWrites m_writes;
    const OwnScaleThreads m_ownScale;
    std::unique_ptr<Context> m_context;
    std::unique_ptr<CBandWorkers> m_workers;
    std::unique_ptr<CBandWorkers> m_alone;
};
