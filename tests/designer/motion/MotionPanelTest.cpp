#include "designer/document/MotionOffsets.h"
#include "designer/motion/MotionPanel.h"
#include "designer/panels/DebugWnd.h"
#include "designer/panels/MemoryPanel.h"
#include "designer/panels/PageControlPanel.h"
#include "graphics/image/ImageFileCache.h"
#include "graphics/objects/GfxShapes.h"
#include "graphics/objects/GfxText.h"
#include "tests/designer/DesignerTest.h"

namespace {

class MotionPanelTest : public DesignerTest {
protected:
    MotionPanelTest() {
        box = &AddSelected(Page(), {100, 100, 100, 80}, "Box");
        box->SetExitTimeline(CGfxTimeline{{{.duration = 1000, .transform = MoveBy(200, 0)}}});
        Page().GetSelection().Clear();
        host.Create(nullptr);
        panel.Create(&host, 7, &Page(), CRect{0, 0, 400, 400});
    }

    static GfxTransform MoveBy(float dx, float dy) {
        GfxTransform transform{};
        transform[kMoveX] = dx;
        transform[kMoveY] = -dy;
        return transform;
    }

    CGfxRect* box = nullptr;
    CTestDialog host{{400, 400}};
    CMotionPanel panel;
};

} // namespace

TEST_F(MotionPanelTest, TheRulerChoosesTheKeyThatThePreviewShows) {
    EXPECT_TRUE(panel.IsShowingEntry());
    EXPECT_EQ(panel.GetRuler().GetRangeStart(), -5000);
    Click(*panel.GetDlgItem(CMotionPanel::kInOut));
    EXPECT_FALSE(panel.IsShowingEntry());
    EXPECT_EQ(panel.GetDlgItem(CMotionPanel::kInOut)->GetWindowText(), "OUT");
    EXPECT_EQ(panel.GetRuler().GetRangeEnd(), 5000);

    panel.GetRuler().SetPosition(1000);
    EXPECT_EQ(panel.GetDlgItem(CMotionPanel::kTime)->GetWindowText(), "00:01.00");
    EXPECT_EQ(panel.GetPreview().GetMotionKey(), 1000);
    ASSERT_EQ(panel.GetTree().GetRoot().GetChildCount(), 1);
    EXPECT_EQ(panel.GetTree().GetRoot().GetChildItem(0)->GetText(0), "Box");
    SaveScreenshot(panel, "motion-panel");
}

TEST_F(MotionPanelTest, ThePreviewSelectsAndMovesObjectsWhereTheyAreAtTheKey) {
    CMotionPathEditor preview;
    ASSERT_TRUE(preview.Create(&host, 3, {0, 0, 400, 300}, &Page()));
    preview.SetZoom(50);
    const auto onView = [&](float x, float y) { return preview.WorldToClient({x, y}); };
    std::vector<int> codes;
    host.onNotify = [&](NotifyHeader& record) {
        if (record.As<MotionPathNotify>())
            codes.push_back(record.code);
        return intptr_t(0);
    };
    preview.SetMotionKey(1000);
    Click(preview, onView(150, 140));
    EXPECT_TRUE(Page().GetSelection().IsEmpty()) << "the box has left its rest place at this key";
    codes.clear();
    Click(preview, onView(350, 140));
    EXPECT_EQ(Page().GetSelection().GetFirst(), box);
    EXPECT_EQ(codes, std::vector{int(MotionPathNotify::kSelectionChanged)});

    DragMouse(preview, onView(350, 140), onView(350, 240));
    EXPECT_EQ(codes.back(), MotionPathNotify::kMoved);
    const GfxPointF offset = GetObjectOffsetAt(1000, *box).value();
    EXPECT_NEAR(offset.x, 200, 2);
    EXPECT_NEAR(offset.y, 100, 2);
    EXPECT_EQ(box->GetRect().y, 100) << "the rest place stays";

    DragMouse(preview, onView(5, 5), onView(700, 570));
    EXPECT_EQ(Page().GetSelection().GetCount(), 1);
    Click(preview, onView(5, 5));
    EXPECT_TRUE(Page().GetSelection().IsEmpty());
}

TEST_F(MotionPanelTest, HoldingStillOnAnObjectStartsAMove) {
    CMotionPathEditor preview;
    ASSERT_TRUE(preview.Create(&host, 3, {0, 0, 400, 300}, &Page()));
    preview.SetZoom(50);
    preview.SetMotionKey(1000);
    const CPoint grip = preview.WorldToClient({350, 140});
    MouseDown(preview, grip);
    ASSERT_TRUE(WaitUntil([&] { return !preview.HasTimer(CMotionPathEditor::kHoldTimer); }));
    MouseMove(preview, grip + CPoint{3, 0}, MouseKey::Left);
    MouseUp(preview, grip + CPoint{3, 0});
    EXPECT_NEAR(GetObjectOffsetAt(1000, *box)->x, 206, 1) << "three pixels, below the drag threshold, at half size";
}

TEST_F(MotionPanelTest, TheUnopenedPanelsShowWhatTheyWatch) {
    CMemoryPanel memory;
    memory.m_style = Style::VisibleChild;
    ASSERT_TRUE(memory.CreateDlgWindow(&host, 5));
    EXPECT_EQ(memory.GetDlgItemText(CMemoryPanel::kCapacity), "--");
    memory.ShowCache();
    EXPECT_EQ(memory.GetDlgItemText(CMemoryPanel::kCapacity), "64.00 Mb");
    EXPECT_EQ(memory.GetDlgItemText(CMemoryPanel::kCount), QString::number(ImageCacheCount()));
    memory.SetDlgItemText(CMemoryPanel::kCount, "x");
    memory.ShowCache();
    EXPECT_EQ(memory.GetDlgItemText(CMemoryPanel::kCount), "x") << "only a value that changed is shown again";
    SaveScreenshot(memory, "memory-panel");

    CMDebugWnd debug;
    ASSERT_TRUE(debug.Create(&host));
    debug.Print("first");
    debug.Print(QString(600, u'x'));
    ASSERT_EQ(debug.GetLineCount(), 2);
    EXPECT_EQ(debug.GetLine(1).size(), CMDebugWnd::kMaxLine);
}

TEST_F(MotionPanelTest, ThePageControlAnswersEachTagInItsFile) {
    AddSelected<CGfxText>(Page(), {0, 0, 100, 40}, "Ticker").SetText("old");
    scratch.Write("Control/PageControl.ini", "[Images]\nab=two.png\nsun=sun.png\n"
                                             "[Ticker]\nDisplay=1\n"
                                             "[Missing]\nDisplay=1\n"
                                             "[Gone]\nDisplay=0\nTransitioning=1\n");
    CPageControlPanel control(scratch.Path("Control/"));
    control.m_style = Style::VisibleChild;
    ASSERT_TRUE(control.Create(&host, 9, {0, 0, 128, 96}));
    control.Start(Page());
    EXPECT_FALSE(control.IsRunning()) << "no server";
    ASSERT_EQ(control.GetPictures().GetCount(), 1);
    EXPECT_EQ(control.GetPictures()[0].text, "sun");

    control.Poll();
    CSettingsStore answers(scratch.Path("Control/PageControl.ini"));
    const auto answer = [&](const QString& tag) {
        return std::pair{answers.GetInt(tag, "Ret code", -1), answers.GetStringOr(tag, "Ret desc")};
    };
    EXPECT_EQ(answer("Ticker"), std::pair(11, QString("Error loading file.")));
    EXPECT_EQ(answer("Missing"), std::pair(10, QString("No such TAG name in layout")));
    EXPECT_EQ(answer("Gone"), std::pair(10, QString("No such TAG name in layout")));
    EXPECT_EQ(answers.GetInt("Ticker", "Display", -1), 0);
    EXPECT_EQ(answers.GetInt("Ticker", "Transitioning", -1), 0);

    scratch.Write("Control/Ticker.txt", "new");
    answers.WriteString("Ticker", "Display", "1");
    control.Poll();
    EXPECT_EQ(answer("Ticker"), std::pair(1, QString("Not connected to KTZ Server")));
    SaveScreenshot(control, "page-control");
}
