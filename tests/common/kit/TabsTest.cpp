#include "common/kit/TabContainer.h"
#include "tests/support/window/WindowTest.h"

namespace {

class TabsTest : public WindowTest {
protected:
    TabsTest() {
        dialog.Create(nullptr);
        dialog.onNotify = [this](NotifyHeader& record) {
            notified.push_back(*record.As<TabNotify>());
            return 0;
        };
    }

    void ClickTab(CMTabCtrlSm& strip, int index) { Click(strip, strip.GetTab(index, true)->rect.CenterPoint()); }

    std::vector<TabNotify> notified;
    CTestDialog dialog;
};

TEST_F(TabsTest, TheSelectedTabsRowMovesToTheBottom) {
    CMTabCtrlSm strip;
    for (int id = 10; id < 16; ++id)
        strip.AddTab("Live inputs", id);
    strip.CreateAt(Style::VisibleChild, 0, 0, 200, 100, &dialog, 1);
    const int bottom = strip.GetPageRect().top;
    EXPECT_EQ(bottom, 1 + 2 * 13 + 16);
    EXPECT_EQ(strip.GetTab(0, true)->rect.bottom, bottom);

    ClickTab(strip, 2);
    EXPECT_EQ(notified.back().tabId, 12);
    EXPECT_EQ(strip.GetTab(2, true)->rect.bottom, bottom);
    EXPECT_EQ(strip.GetTab(0, true)->rect.top, 1);

    strip.InsertTab(0, "First", 9);
    EXPECT_EQ(strip.GetSelection(false), 12);

    notified.clear();
    RightClick(strip, {195, 5});
    Click(strip, {195, 5});
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_EQ(notified[0].buttonRect, strip.ClientToScreen(CRect{184, 0, 200, 16}));
}

TEST_F(TabsTest, OnlyTheSelectedPageHasAWindow) {
    CWDlgClass first, second;
    CMTabContainer tabs;
    tabs.AddPage(&first, "First", 1);
    tabs.AddPage(&second, "Second", 2);
    tabs.CreateAt(Style::VisibleChild, 0, 0, 300, 100, &dialog, 1);
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_FALSE(second.IsWindow());

    ClickTab(tabs, 1);
    tabs.MoveWindow(0, 0, 350, 200);
    EXPECT_FALSE(first.IsWindow());
    EXPECT_EQ(second.GetRectInParent(), (CRect{0, 17, 350, 200}));

    tabs.RemoveTabById(2);
    EXPECT_FALSE(second.IsWindow());
    EXPECT_TRUE(first.IsWindowVisible());
    tabs.RemoveTab(0);
    EXPECT_EQ(tabs.GetSelection(true), -1);
    EXPECT_FALSE(first.IsWindow());
}

TEST_F(TabsTest, TheOwnersPagesAreOnlyHiddenAndShown) {
    std::array<CWnd, 2> pages;
    CMTabContainer tabs;
    tabs.CreateAt(Style::VisibleChild, 0, 0, 300, 100, &dialog, 1, TabFlag::OwnerPages | TabFlag::NoTabs);
    for (CWnd& page : pages) {
        page.CreateWnd({}, Style::Child, {}, &dialog);
        tabs.AddStaticPage(&page, "Page");
    }
    tabs.SelectTab(1, true);
    EXPECT_FALSE(pages[0].IsWindowVisible());
    EXPECT_EQ(pages[1].GetRectInParent(), tabs.GetClientRect());
    EXPECT_EQ(tabs.HitTest(5, 5), -1);

    tabs.DestroyPages();
    EXPECT_TRUE(pages[0].IsWindow() && pages[1].IsWindow());
}

} // namespace
