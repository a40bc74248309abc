#include "common/kit/ToolBarCtrl.h"
#include "tests/support/window/WindowTest.h"

namespace {

using testing::ElementsAre;

class ToolBarTest : public WindowTest {
protected:
    // Buttons 11, 12 and 13, each 40 pixels wide, in a bar of 100.
    void MakeBar(uint32_t barFlags, uint32_t lastFlags = 0) {
        dialog.Create(nullptr);
        bar.CreateAt(&dialog, 0, 0, 100, 50, {}, 0, 1, barFlags);
        for (const int id : {11, 12, 13}) {
            bar.AddCheckButton(id, "x", CMToolBarCtrl::kNoImage, id == 13 ? lastFlags : 0);
            bar.SetButtonWidth(id, 40);
        }
    }

    CTestDialog dialog;
    CMToolBarCtrl bar;
};

TEST_F(ToolBarTest, ButtonsWrapButTheBarStaysOneLineHigh) {
    MakeBar(0);
    EXPECT_EQ(bar.GetButtonRect(13), (CRect{0, 20, 40, 40}));
    EXPECT_EQ(bar.GetClientRect().Height(), 20);
    bar.ShowButton(11, false);
    EXPECT_EQ(bar.GetButtonRect(13), (CRect{40, 0, 80, 20}));
}

TEST_F(ToolBarTest, ARightAlignedButtonNeverCoversTheOthers) {
    MakeBar(ToolBarFlag::OneLine, ToolButtonFlag::AlignRight);
    EXPECT_EQ(bar.GetButtonRect(13).left, 80);
    bar.MoveWindow(0, 0, 300, 20);
    EXPECT_EQ(bar.GetButtonRect(13).left, 260);
}

TEST_F(ToolBarTest, OnlyAWholeClickOnAnEnabledButtonSendsItsCommand) {
    MakeBar(ToolBarFlag::OneLine);
    DragMouse(bar, {10, 10}, {50, 10});
    bar.EnableButton(11, false);
    Click(bar, {10, 10});

    MouseDown(bar, {50, 10});
    bar.RemoveButton(12);
    MouseUp(bar, {50, 10});
    EXPECT_THAT(dialog.commands, ElementsAre());

    Click(bar, {50, 10});
    EXPECT_THAT(dialog.commands, ElementsAre(CTestDialog::Command{13}));
}

TEST_F(ToolBarTest, TheArrowOfADropDownButtonAsksForItsMenu) {
    MakeBar(ToolBarFlag::OneLine);
    bar.DeleteAllButtons();
    bar.AddDropDownButton(20, "Menu");
    std::vector<int> dropped;
    dialog.onNotify = [&](NotifyHeader& record) {
        dropped.push_back(record.As<ToolBarNotify>()->item);
        return 0;
    };
    Click(bar, {bar.GetButtonRect(20).right - 3, 10});
    Click(bar, {5, 10});
    EXPECT_THAT(dropped, ElementsAre(20));
    EXPECT_THAT(dialog.commands, ElementsAre(CTestDialog::Command{20}));
}

} // namespace
