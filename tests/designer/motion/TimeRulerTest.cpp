#include "designer/motion/MotionTree.h"
#include "designer/motion/TimeRuler.h"
#include "designer/document/DesignPage.h"
#include "graphics/objects/GfxShapes.h"
#include "tests/support/window/WindowTest.h"

namespace {

class TimeRulerTest : public WindowTest {
protected:
    TimeRulerTest() {
        dialog.Create(nullptr);
        dialog.onNotify = [this](NotifyHeader& record) {
            if (record.code == CTimeRuler::kPositionChanged)
                reported.push_back(ruler.GetPosition());
            return intptr_t(0);
        };
        ruler.Create(&dialog, 2001, CRect{0, 0, 301, 32}, Style::VisibleChild);
    }

    CTestDialog dialog;
    CTimeRuler ruler;
    std::vector<int> reported;
};

} // namespace

TEST_F(TimeRulerTest, TimesReadInMinutesSecondsAndSteps) {
    EXPECT_EQ(ruler.FormatTime(75000), "01:15.00");
    EXPECT_EQ(ruler.FormatTime(-40), "-00:00.01");
    EXPECT_EQ(ruler.FormatTime(-4999), "-00:04.24");
}

TEST_F(TimeRulerTest, TheMouseSetsWholeStepsInsideTheRange) {
    const int width = ruler.GetClientRect().Width();
    Click(ruler, {width - 1, 10});
    EXPECT_EQ(ruler.GetPosition(), 0);
    EXPECT_TRUE(reported.empty()) << "the position was 0 already";

    DragMouse(ruler, {width / 2, 10}, {-50, 10});
    EXPECT_EQ(ruler.GetPosition(), -5000);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front() % 40, 0);
    EXPECT_LE(std::abs(reported.front() - ruler.TimeOfX(width / 2)), 20) << "the nearest step";
    EXPECT_TRUE(ruler.GetChildren().empty()) << "the time label goes with the button";

    ruler.SetRange(0, 5000);
    ruler.SetPositionFromX(width / 3);
    EXPECT_EQ(ruler.GetPosition(), 1680);
    EXPECT_EQ(ruler.XOfTime(ruler.GetPosition()), 100);
}

TEST_F(TimeRulerTest, ARulerOfOnePixelKeepsItsPosition) {
    ruler.SetPosition(-1000);
    ruler.MoveWindow({0, 0, 1, 32});
    ruler.SetPositionFromX(0);
    EXPECT_EQ(ruler.GetPosition(), -1000);
    ruler.UpdateWindow();
    EXPECT_EQ(ruler.XOfTime(-1000), 0);
}

TEST_F(TimeRulerTest, TheTreeDrawsEachKeyAtItsTime) {
    CDesignPage page;
    auto& moving = *page.AppendObject(std::make_unique<CGfxRect>());
    moving.SetTag("Moving");
    moving.SetExitTimeline(CGfxTimeline{{{.duration = 1000}, {.duration = 1500}}});
    page.AppendObject(std::make_unique<CGfxRect>());

    CMotionTree tree;
    tree.Create(&dialog, 2002, {0, 0, 300, 96});
    tree.InsertColumn("Object", TextFormat::Left, 64);
    tree.InsertColumn("Timeline", TextFormat::Left, 400);
    tree.MoveWindow({0, 0, 300, 100});
    EXPECT_EQ(tree.GetColumns()[1].width, tree.GetClientRect().Width() - 64);
    tree.Refill(&page);
    ASSERT_EQ(tree.GetRoot().GetChildCount(), 2);
    EXPECT_EQ(tree.GetRoot().GetChildItem(0)->GetText(0), "Moving");
    EXPECT_EQ(tree.GetRoot().GetChildItem(1)->GetText(0), "Rect");

    const CRect row = tree.GetItemRect(tree.GetRoot().GetChildItem(0)->GetId()).value();
    const int cellLeft = 64;
    const int cellWidth = tree.GetColumns()[1].width;
    const auto keyAt = [&](int time) { return CPoint{cellLeft + cellWidth * time / 5000, row.CenterPoint().y}; };
    EXPECT_EQ(PixelAt(tree, keyAt(1000)), 0x800000u);
    EXPECT_EQ(PixelAt(tree, keyAt(2500)), 0x800000u);
    EXPECT_NE(PixelAt(tree, keyAt(1700)), 0x800000u);
    const CRect still = tree.GetItemRect(tree.GetRoot().GetChildItem(1)->GetId()).value();
    EXPECT_NE(PixelAt(tree, {keyAt(1000).x, still.CenterPoint().y}), 0x800000u);
}
