#include "common/kit/richtext/ToolTip.h"
#include "common/kit/MkButton.h"
#include "tests/support/window/WindowTest.h"

namespace {

// Its timers run only when the test says so.
class CHandTimedTip : public CMToolTip {
public:
    using enum CMToolTip::Timer;

    bool Fire(int timer) {
        const bool running = HasTimer(timer);
        if (running)
            CMToolTip::OnTimer(timer);
        return running;
    }

protected:
    void OnTimer(int) override {}
};

class CTipOwner : public CTestDialog {
public:
    bool PreTranslateMessage(const InputMessage& message) override {
        tip.RelayEvent(message);
        return CTestDialog::PreTranslateMessage(message);
    }

    CHandTimedTip tip;
};

class ToolTipTest : public WindowTest {
protected:
    ToolTipTest() {
        dialog.Create(nullptr);
        button = CreateMkButton("Cue", Style::TabChild, 100, 100, 100, 20, &dialog, 300);
        button->SetFocus();
        tip.Create(&dialog, false);
        tip.AddTool(button, "Left half", {0, 0, 50, 20}, 1);
        tip.AddTool(button, "Right half", {50, 0, 100, 20}, 2);
    }

    QString RestAt(int x) {
        MouseMove(*button, {x, 10});
        tip.Fire(CHandTimedTip::kShowTimer);
        return tip.GetShownText();
    }

    CTipOwner dialog;
    CHandTimedTip& tip = dialog.tip;
    CMkButton* button = nullptr;
};

TEST_F(ToolTipTest, ComesAndGoesByItsTimersWithoutTakingTheFocus) {
    MouseMove(*button, {9, 10});
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(RestAt(10), "Left half");
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_TRUE(button->HasFocus());
    EXPECT_EQ(PixelAt(tip, {1, 1}), SysColor::InfoBack);
    EXPECT_TRUE(tip.Fire(CHandTimedTip::kHideTimer));
    EXPECT_FALSE(tip.IsWindowVisible());

    EXPECT_EQ(RestAt(11), "") << "not twice for one visit";
    EXPECT_EQ(RestAt(60), "Right half");
    PressKey('A');
    EXPECT_FALSE(tip.IsWindowVisible());
    button->EnableWindow(false);
    EXPECT_EQ(RestAt(10), "");
}

TEST_F(ToolTipTest, TheOwnerMayGiveTheTextOrWithholdIt) {
    tip.SetNotify(true);
    dialog.onNotify = [](NotifyHeader& record) {
        CMToolTipItem& item = *record.As<ToolTipNotify>()->item;
        item.text = item.id == 1 ? "Asked for" : "<unknown>";
        return 0;
    };
    EXPECT_EQ(RestAt(10), "Asked for");
    EXPECT_EQ(RestAt(60), "");
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(ToolTipTest, TheNextTipWaitsForTheLastOneToFade) {
    tip.SetDelayTime(CMToolTip::Delay::FadeInStep, 50);
    tip.SetDelayTime(CMToolTip::Delay::FadeOutStep, 50);
    std::vector<int> steps;
    const auto fade = [&](int timer) {
        while (tip.Fire(timer))
            steps.push_back(tip.GetCurrentTransparency());
    };
    RestAt(10);
    fade(CHandTimedTip::kFadeInTimer);
    EXPECT_EQ(RestAt(60), "Left half");
    fade(CHandTimedTip::kFadeOutTimer);
    EXPECT_THAT(steps, testing::ElementsAre(80, 60, 40, 20, 0, 20, 40, 60, 80, 100));
    EXPECT_EQ(RestAt(60), "Right half");
}

TEST_F(ToolTipTest, ABalloonTurnsToStayOnTheScreen) {
    using enum TipPlacement;
    const CRect screen{0, 0, 800, 600};
    const std::tuple<TipPlacement, CPoint, TipPlacement> cases[] = {
        {TopEdgeLeft, {400, 300}, TopEdgeLeft},     {TopEdgeLeft, {400, 590}, BottomEdgeLeft},
        {BottomEdgeLeft, {790, 5}, TopEdgeRight},   {BottomEdgeCenter, {5, 300}, BottomEdgeLeft},
        {LeftEdgeTop, {790, 590}, RightEdgeBottom}, {RightEdgeCenter, {10, 25}, LeftEdgeCenter},
    };
    for (const auto& [wanted, point, placed] : cases) {
        const TipShape shape = LayOutTip({100, 40}, TipSizes::Balloon(), wanted, point, screen);
        const CRect rect = CRect::FromSize(shape.origin, shape.size);
        EXPECT_EQ(shape.placement, placed);
        EXPECT_TRUE(screen.Encloses(rect));
        EXPECT_TRUE(rect.Inflated(1, 1).Contains(point) && !rect.Contains(point));
        EXPECT_EQ(shape.text.Size(), (CSize{100, 40}));
    }
}

} // namespace
