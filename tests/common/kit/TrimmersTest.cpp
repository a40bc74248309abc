#include "common/foundation/XmlNode.h"
#include "common/kit/XMTrimmer.h"
#include "common/kit/XTrimmer.h"
#include "tests/support/window/WindowTest.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(TrimSegListTest, KeepsItsXmlForm) {
    CXTrimSegList list;
    for (const CXTrimmerSegment& segment :
         {CXTrimmerSegment{0xFFFFFFFE, 0, 5'000'000'000}, {0, 7, 0}, {1, 9, 9}, {1, 9, 3}, {1, 0, 0}, {1, -5, -1}})
        list.Add(segment);
    CXmlNode file("File");
    list.SaveXml(file);
    EXPECT_EQ(file.GetXml().simplified(), R"(<File> <Seg D="-2" O="5000000000" /> <Seg I="7" /> </File>)");

    file.AddChild("seg");
    file.AddChild("Seg");
    list.LoadXml(file);
    EXPECT_THAT(std::vector(list.begin(), list.end()), ElementsAre(CXTrimmerSegment{0xFFFFFFFE, 0, 5'000'000'000},
                                                                   CXTrimmerSegment{0, 7, 0}, CXTrimmerSegment{}));
}

class CHandTimedTrimmer : public CXTrimmer {
public:
    void LetDelayPass() {
        constexpr int kMoveTimer = 717;
        if (HasTimer(kMoveTimer))
            OnTimer(kMoveTimer);
    }
};

// A track of 100 pixels from x = 2 over the range 0 to 1000, with the segment 200 to 600 selected.
class TrimmerTest : public WindowTest {
protected:
    TrimmerTest() {
        dialog.Create(nullptr);
        dialog.onNotify = [this](NotifyHeader& record) {
            moves.emplace_back(record.code, record.As<TrimmerNotify>()->value);
            return 0;
        };
        bar.CreateAt(Style::VisibleChild | TrimmerStyle::EditSegments, 0, 0, 105, 20, &dialog, 1);
        bar.SetTrackDelay(3'600'000);
        bar.AttachSegmentList(list);
        bar.SelectSegment(bar.AddSegmentRange(200, 600));
        bar.SetRange(0, 1000);
    }

    std::vector<std::pair<int, int64_t>> moves;
    CXTrimSegList list;
    CTestDialog dialog;
    CHandTimedTrimmer bar;
};

TEST_F(TrimmerTest, OnlyTheLastMoveOfADragIsAppliedAfterTheDelay) {
    DragMouse(bar, {72, 10}, {92, 10});
    EXPECT_THAT(moves, ElementsAre());
    bar.LetDelayPass();
    EXPECT_THAT(moves, ElementsAre(Pair(TrimmerNotify::kPositionMoved, 900)));

    bar.SetLocked(true);
    Click(bar, {42, 10});
    bar.LetDelayPass();
    EXPECT_EQ(bar.GetPosition(), 900);
}

TEST_F(TrimmerTest, AnEdgeStopsAtTheOtherOneAndAtTheRangesEnd) {
    DragMouse(bar, {62, 9}, {300, 9});
    bar.LetDelayPass();
    DragMouse(bar, {102, 9}, {5, 9});
    bar.LetDelayPass();
    EXPECT_THAT(moves, ElementsAre(Pair(TrimmerNotify::kOutMoved, 1000), Pair(TrimmerNotify::kInMoved, 200)));
    EXPECT_EQ(list[0], (CXTrimmerSegment{0, 200, 200}));
}

TEST_F(TrimmerTest, APendingMoveGoesWithItsSegment) {
    const std::function<void()> removals[] = {
        [&] { list.RemoveAt(0); },
        [&] { bar.RemoveAllSegments(); },
        [&] { bar.SetSegmentList({}); },
    };
    for (const auto& remove : removals) {
        DragMouse(bar, {62, 9}, {80, 9});
        remove();
        bar.SelectSegment(bar.AddSegmentRange(200, 600));
        bar.LetDelayPass();
        EXPECT_EQ(bar.GetSelectedSegment()->O, 600);
    }
    EXPECT_THAT(moves, ElementsAre());
}

TEST_F(TrimmerTest, AVerticalBarCountsAHugeRangeFromTheBottom) {
    CXTrimmer slider;
    slider.CreateAt(Style::VisibleChild | TrimmerStyle::Vertical, 200, 0, 20, 105, &dialog, 2);
    slider.SetTrackDelay(0);
    slider.SetRange(-4'000'000'000'000'000'000, 4'000'000'000'000'000'000);
    Click(slider, {10, 27});
    EXPECT_EQ(slider.GetPosition(), 2'000'000'000'000'000'000);
    EXPECT_EQ(PixelAt(slider, {10, 27}), slider.m_markerColor);
}

TEST_F(TrimmerTest, TimeCodesStartEachSecondAtFrameZero) {
    CXMTrimmer inOut;
    EXPECT_EQ(inOut.FormatTimeCode(90061), "01:00:02.11");
    inOut.SetFrameRate(30000, 1001);
    EXPECT_EQ(inOut.FormatTimeCode(29), "00:00:00.29");
    EXPECT_EQ(inOut.FormatTimeCode(30), "00:00:01.00");
    EXPECT_EQ(inOut.FormatTimeCode(59), "00:00:01.29");
}

TEST_F(TrimmerTest, InAndOutMarkersNeverCross) {
    dialog.onNotify = nullptr;
    CXMTrimmer inOut;
    inOut.Create(&dialog, 2, CRect::FromSize(0, 50, 203, 52));
    inOut.SetRange(1000, 100, 2000);
    DragMouse(inOut, {110, 42}, {60, 42});
    DragMouse(inOut, {20, 8}, {200, 8});
    EXPECT_THAT(inOut.GetInOut(), Pair(499, 500));

    PressKey(Key::PageUp);
    PressKey(Key::Down);
    PressKey(Key::Right, Modifier::Ctrl);
    TurnWheel(inOut, {5, 5}, -kWheelDelta);
    EXPECT_THAT(inOut.GetInOut(), Pair(450, 526));
}

} // namespace
