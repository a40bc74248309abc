#include "trimmer/TrimRules.h"

namespace {

using enum SegmentTime;

constexpr RefTime kMs = kRefTimePerMs;
const ClipTiming kClip = {25'000 * kMs};

TEST(TrimRules, ATypedTimeMovesWhatTheLockLeavesFree) {
    const struct {
        int in, out;
        SegmentTime lock, typed;
        int value, newIn, newOut;
        bool taken;
    } cases[] = {
        {0, 5000, None, In, 10000, 4960, 5000, false},
        {0, 5000, In, In, 1000, 1000, 5000, true},
        {1000, 5000, Out, Out, 0, 1000, 1040, false},
        {1000, 5000, In, Out, 26000, 1000, 25000, false},
        {10000, 20000, Duration, In, 12000, 12000, 22000, true},
        {10000, 20000, Duration, In, 20000, 15000, 25000, false},
        {10000, 20000, Duration, Out, 5000, 0, 10000, false},
        {1000, 40000, Duration, In, 2000, 0, 25000, false}, // longer than the clip
        {10000, 20000, Duration, Duration, 2000, 10000, 12000, true},
        {10000, 20000, Out, Duration, 2000, 18000, 20000, true},
        {10000, 20000, Out, Duration, 21000, 0, 20000, false},
        {10000, 20000, None, Duration, 0, 10000, 10040, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        CXTrimmerSegment segment = {7, test.in * kMs, test.out * kMs};
        EXPECT_EQ(ApplySegmentTime(segment, test.typed, test.value * kMs, test.lock, kClip), test.taken);
        EXPECT_EQ(segment, (CXTrimmerSegment{7, test.newIn * kMs, test.newOut * kMs}));
    }
}

TEST(TrimRules, AJumpSkipsEdgesWithinAFrameAndPrefersTheEarlierSegment) {
    CXTrimSegList segments;
    segments.Add({0, 1000 * kMs, 2000 * kMs});
    segments.Add({0, 2000 * kMs, 3000 * kMs});
    EXPECT_EQ(FindEdge(segments, 2040 * kMs, Direction::Back, kClip), (SegmentEdge{0, 1000 * kMs}));
    EXPECT_EQ(FindEdge(segments, 2080 * kMs, Direction::Back, kClip), (SegmentEdge{0, 2000 * kMs}));
    EXPECT_EQ(FindEdge(segments, 2000 * kMs, Direction::Forward, kClip), (SegmentEdge{1, 3000 * kMs}));
    EXPECT_EQ(FindEdge(segments, 2960 * kMs, Direction::Forward, kClip), std::nullopt);
}

TEST(ClipTiming, TimeCodesSurviveTypingAtAnyRate) {
    EXPECT_EQ(ClipTiming::Of({}).GetFrameDuration(), 40 * kMs);
    const ClipTiming fractional = {0, {30000, 1001}};
    for (const TimeCode code : {TimeCode{0, 0, 0, 29}, TimeCode{0, 59, 59, 1}, TimeCode{26, 30, 0, 24}})
        EXPECT_EQ(fractional.ToTimeCode(fractional.FromTimeCode(code)), code);
    EXPECT_EQ(kClip.ToTimeCode((26 * 3600'000LL + 4960) * kMs).ToText(), "26:00:04.24");
}

} // namespace
