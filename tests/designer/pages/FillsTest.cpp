#include "designer/pages/StylePages.h"
#include "platform/system/File.h"
#include "tests/designer/pages/PagesTest.h"

class FillsTest : public PagesTest {
protected:
    CWnd& FillEditor() const { return Control(kStylePage, CStylePage::kEditor); }
    CWnd& Item(int id) const { return *FillEditor().GetDlgItem(id); }
    int SquareSize() const { return FillEditor().GetClientRect().Height() - 9; }

    // Shows the picture board.
    CWnd& Slot(int index) const {
        Click(*SidePanel().GetDlgItem(CObjectSidePanel::kPictures));
        return *SidePanel().GetPage(1)->GetDlgItem(CImageBrowser::kFirstSlotId + index);
    }

    // One colour above, white below.
    QString WritePicture(const QString& name, ColorRef top, int side = 20) const {
        CBitmap picture(side, side, 0xFFFFFF);
        CDC(picture).FillSolidRect({0, 0, side, side / 2}, top);
        picture.SavePng(scratch.Path(name));
        return scratch.Path(name);
    }
};

TEST_F(FillsTest, PickerMakesAGradientAndReportsADragOnce) {
    const auto& rect = Add<CGfxRect>([](auto& added) { added.SetFaceFill(CGfxFill(0x80102030)); });
    Click(Item(CFillEditor::kPlaneButton + int(CFillEditor::kBlue)));
    DragMouse(FillEditor(), {40, 40}, {500, 500});
    EXPECT_EQ(rect.GetFaceFill().colorA, 0x80FF0030);

    Click(FillEditor(), {SquareSize() + 30, SquareSize() + 4});
    DoubleClick(Item(CFillEditor::kAlphaLabel), {5, 5});
    Choose(Item(CFillEditor::kAngle), "Swap Colors");
    EXPECT_EQ(Item(CFillEditor::kValueField + int(CFillEditor::kAlpha)).GetWindowText(), "0");
    EXPECT_EQ(rect.GetFaceFill().kind, GfxFillKind::Gradient);
    EXPECT_EQ(rect.GetFaceFill().colorA, 0x000000FFu);

    for (int step = 0; step < 4; ++step)
        Editor().Undo();
    EXPECT_EQ(Page().GetObject(0)->GetFaceFill(), CGfxFill(0x80102030));
    EXPECT_FALSE(Page().CanUndo());
}

TEST_F(FillsTest, TypedColourGoesToWhatWasSelectedWhileTyping) {
    const auto& rect = Add<CGfxRect>([](auto& added) { added.SetLineFill(CGfxFill(0xFF000000)); });
    Click(Control(kStylePage, CStylePage::kEdge));
    Type(Item(CFillEditor::kValueField), "300");
    EXPECT_EQ(Item(CFillEditor::kValueField).GetWindowText(), "255");
    EXPECT_TRUE(WaitUntil([&] { return rect.GetLineFill().colorA == 0xFFFF0000; }));

    Type(Item(CFillEditor::kValueField), "16");
    Click(Editor(), {20, 20});
    EXPECT_EQ(rect.GetLineFill().colorA, 0xFF100000);
    EXPECT_EQ(Page().GetBackground(), nullptr);

    WritePicture("back.png", 0xFF);
    ChooseNextFile("back.png");
    Choose(Item(CFillEditor::kPreview), "Browse");
    Choose(Item(CFillEditor::kTile), "Tile");
    Choose(Item(CFillEditor::kAnchor), "Screen BottomLeft");
    SaveScreenshot(*main, "fill-picture");
    EXPECT_EQ(Page().GetBackground()->GetFaceFill().mode, GfxFillMode::Pattern);
    EXPECT_EQ(Page().GetBackground()->GetFaceFill().patternAlign, 18);
}

TEST_F(FillsTest, PictureBoardKeepsRenewsAndFreesItsSlots) {
    constexpr CPoint kUpperHalf{25, 10};
    const QString path = WritePicture("flag.png", Rgb(255, 0, 0));
    ChooseNextFile("flag.png");
    RightClick(Slot(17), kUpperHalf);
    EXPECT_EQ(PixelAt(Slot(17), kUpperHalf), Rgb(255, 0, 0));

    WritePicture("flag.png", Rgb(0, 0, 255), 40);
    Restart();
    EXPECT_EQ(PixelAt(Slot(17), kUpperHalf), Rgb(0, 0, 255));

    RemoveFile(path);
    Restart();
    EXPECT_EQ(PixelAt(Slot(17), kUpperHalf), Rgb(0, 0, 255));
    SaveScreenshot(SidePanel(), "pages-30");
    const auto& rect = Add();
    Click(Slot(0));
    EXPECT_FALSE(Page().CanUndo());
    Click(Slot(17));
    EXPECT_EQ(rect.GetFaceFill().imageFile, path);
    Click(*SidePanel().GetDlgItem(CObjectSidePanel::kProperties));
    EXPECT_EQ(Item(CFillEditor::kMode).GetWindowText(), "Image");

    CWnd& slot = Slot(17);
    MouseDown(slot, kUpperHalf, MouseKey::Right);
    MouseUp(slot, {-20, 10}, MouseKey::Right);
    EXPECT_EQ(CThumbnailCache(scratch.Path()).GetSlot(17).path, "");
}
