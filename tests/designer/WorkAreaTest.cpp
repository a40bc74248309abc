#include "designer/base/FileChoice.h"
#include "designer/editor/ObjectClipboard.h"
#include "designer/tools/FrameHandles.h"
#include "graphics/objects/GfxLive.h"
#include "graphics/objects/GfxText.h"
#include "platform/window/Application.h"
#include "tests/designer/DesignerTest.h"

using testing::ElementsAre;

namespace {

// At 100 percent a page pixel is 16/15 of a client pixel wide and 15/16 high, so these tests use multiples of 15 across
// and of 16 down.
class WorkAreaTest : public DesignerTest {
protected:
    CPoint At(float x, float y) const { return Editor().WorldToClient({x + 0.01f, y + 0.01f}); }
    void PickTool(int button) { Click(*main->GetDlgItem(kToolPanelId)->GetDlgItem(button)); }
    void Drag(CPoint from, CPoint to, uint32_t keys = 0) {
        DragMouse(Editor(), from, to, keys);
        PumpMessages();
    }
    CPoint HandleAt(FrameHandle handle, int reach = kFrameHandleReach) const {
        return handle.GetSquare(Editor().WorldToClientRect(Page().GetSelection().GetShapeBounds()), reach)
            .CenterPoint();
    }
};

} // namespace

TEST(HandleDrag, ModifiersShapeTheFrame) {
    struct Case {
        FrameHandle handle;
        CPoint pointer; // the edge follows six pixels inside it
        uint32_t modifiers;
        CRect expected;
    };
    const Case kCases[] = {
        {{1, 1}, {306, 106}, 0, {0, 0, 200, 100}},
        {{1, 1}, {306, 106}, Modifier::Alt, {0, 0, 100, 100}},
        {{-1, -1}, {94, -106}, 0, {100, 50, 200, 100}},
        {{1, 0}, {526, 0}, Modifier::Ctrl, {0, 0, 600, 100}},
        {{1, 0}, {-10, 0}, Modifier::Ctrl, {0, 0, -200, 100}},
        {{1, 0}, {226, 0}, Modifier::Shift, {-20, 0, 220, 100}},
        {{0, -1}, {0, -56}, Modifier::Alt, {0, -50, 150, 100}},
    };
    for (const Case& entry : kCases) {
        CHandleDrag drag(entry.handle, {0, 0, 200, 100});
        drag.Track(entry.pointer, entry.modifiers);
        EXPECT_EQ(drag.GetResult(entry.modifiers), entry.expected) << &entry - kCases;
    }
}

TEST_F(WorkAreaTest, ToolsMakeTheirObjectAndReturnToSelect) {
    using enum GfxObjectType;
    const std::pair<int, GfxObjectType> kFrameTools[] = {{182, Rect}, {188, Circle},   {194, Live},
                                                         {181, Line}, {184, Paragraf}, {190, Clock}};
    for (const auto& [button, kind] : kFrameTools) {
        PickTool(button);
        Drag(At(300, 160), At(150, 320));
        EXPECT_EQ(Page().GetSelection().GetLast()->GetType(), kind);
        EXPECT_EQ(Page().GetSelection().GetLast()->GetRect(), (GfxRectF{150, 160, 150, 160}));
        EXPECT_EQ(Editor().GetToolIndex(), ToolIndex::Select);
    }
    EXPECT_EQ(static_cast<CGfxLine*>(Page().GetObject(3))->GetDirection(), GfxLineDirection::LeftDown);

    PickTool(182);
    Drag(At(15, 16), At(150, 16));
    EXPECT_EQ(Page().GetObjectCount(), 6);
    EXPECT_FALSE(Page().CanUndo());

    // The key replaces the tool from inside that tool's handler.
    PickTool(182);
    PressKey(Key::Right);
    EXPECT_EQ(Page().GetSelection().GetLast()->GetPosition().x, 151);
    EXPECT_TRUE(main->GetDlgItem(kToolPanelId)->IsDlgButtonChecked(180));
}

TEST_F(WorkAreaTest, TheImageToolPlacesAPictureAtItsOwnSize) {
    ASSERT_TRUE(CBitmap(40, 30, Rgb(0, 200, 0)).SavePng(scratch.Path("good.png")));
    scratch.Write("broken.png", "no");
    for (const char* file : {"broken.png", "good.png"}) {
        PickTool(192);
        ChooseNextFile(file);
        Drag(At(150, 160), At(150, 160));
    }
    ASSERT_EQ(Page().GetObjectCount(), 1);
    EXPECT_EQ(Page().GetObject(0)->GetRect(), (GfxRectF{150, 160, 40, 30}));
    EXPECT_EQ(PixelAt(Editor(), At(170, 175)), Rgb(0, 200, 0));
    EXPECT_EQ(GetRememberedFolder(FolderSlot::Images), scratch.Path() + "/");
}

TEST_F(WorkAreaTest, SelectingByClicksAndBand) {
    CSelection& selection = Page().GetSelection();
    CGfxObject* a = &AddSelected(Page(), {30, 32, 60, 64});
    CGfxObject* b = &AddSelected(Page(), {300, 32, 60, 64});
    Click(Editor(), At(60, 64));
    EXPECT_THAT(selection.GetObjects(), ElementsAre(a, b));
    Click(Editor(), At(60, 64), MouseKey::Shift);
    EXPECT_THAT(selection.GetObjects(), ElementsAre(b));
    Drag(At(0, 0), At(330, 160));
    EXPECT_THAT(selection.GetObjects(), ElementsAre(a));
    Drag(At(0, 0), At(450, 160), MouseKey::Shift);
    EXPECT_THAT(selection.GetObjects(), ElementsAre(b));

    Click(Editor(), At(60, 64), MouseKey::Shift);
    ChooseMenu("Selection", "Group");
    Click(Editor(), At(330, 64), MouseKey::Ctrl);
    EXPECT_THAT(selection.GetObjects(), ElementsAre(b));
    EXPECT_EQ(selection.GetShapeBounds(), (GfxRectF{300, 32, 60, 64}));
    Click(Editor(), At(600, 400));
    EXPECT_TRUE(selection.IsEmpty());
}

TEST_F(WorkAreaTest, DraggingMovesCopiesAndLeavesLockedObjects) {
    CGfxRect& locked = AddSelected(Page(), {300, 32, 60, 64});
    CGfxRect& free = AddSelected(Page(), {30, 32, 60, 64});
    ChooseFromNextMenu("Lock Position");
    RightClick(Editor(), At(330, 64));

    Drag(At(60, 64), At(90, 224), MouseKey::Ctrl);
    EXPECT_EQ(free.GetPosition(), (GfxPointF{30, 192}));
    EXPECT_EQ(locked.GetPosition(), (GfxPointF{300, 32}));

    MouseDown(Editor(), At(60, 224));
    MouseMove(Editor(), At(210, 224));
    RightClick(Editor(), At(210, 224));
    MouseMove(Editor(), At(360, 224));
    MouseUp(Editor(), At(360, 224), MouseKey::Left, MouseKey::Shift);
    ASSERT_EQ(Page().GetObjectCount(), 4);
    EXPECT_EQ(Page().GetObject(3)->GetPosition(), (GfxPointF{330, 192}));

    InjectKey(InputKind::KeyDown, 'Z', Modifier::Ctrl);
    InjectKey(InputKind::KeyDown, 'Z', Modifier::Ctrl, {}, true);
    EXPECT_EQ(Page().GetObjectCount(), 3);
    ChooseMenu("Edit", "Redo Duplicate");
    EXPECT_EQ(Page().GetObjectCount(), 4);
}

TEST_F(WorkAreaTest, HandlesResizeAndCrop) {
    CGfxLive& live = AddSelected<CGfxLive>(Page(), {300, 160, 150, 160});
    Drag(HandleAt({-1, 0}), HandleAt({-1, 0}) - CPoint{161, 30});
    EXPECT_EQ(live.GetRect(), (GfxRectF{150, 160, 300, 160}));

    live.SetCropRect({.right = 0.5f});
    Drag(HandleAt({-1, 0}, kCropHandleReach), At(600, 240));
    GfxCrop crop;
    live.GetCropRect(crop);
    EXPECT_FLOAT_EQ(crop.left, 0.4f);
    EXPECT_EQ(Page().GetUndoName(), "Crop");
}

TEST_F(WorkAreaTest, ATextToolStaysForRestylingOnly) {
    AddSelected(Page());
    Editor().SelectTool(ToolIndex::Crawl, false);
    EditorCommand(EditorCmdCode::SetFaceFill, CGfxFill(0xFF00FF00));
    EXPECT_EQ(Editor().GetToolIndex(), ToolIndex::Crawl);
    EXPECT_FALSE(Page().CanUndo());

    ExpectMessage("Select Group only!");
    EXPECT_FALSE(EditorCommand(EditorCmdCode::Ungroup));
    EXPECT_EQ(Editor().GetToolIndex(), ToolIndex::Select);
}

TEST_F(WorkAreaTest, PasteAndDropCheckTheirData) {
    AddSelected(Page(), {30, 32, 60, 64});
    PressKey('C', Modifier::Ctrl);
    PressKey('V', Modifier::Ctrl);
    ASSERT_EQ(Page().GetObjectCount(), 2);
    EXPECT_EQ(Page().GetSelection().GetLast()->GetRect(), (GfxRectF{30, 32, 60, 64}));
    EXPECT_NE(Page().GetObject(0)->GetId(), Page().GetObject(1)->GetId());

    const QByteArray block = GetClipboardData("KTZ_Data");
    for (const QByteArray& damaged : {block.chopped(1), block.left(2), "\xFF\xFF\xFF\x7F" + block.mid(4)}) {
        PutClipboardData(damaged, "KTZ_Data");
        EXPECT_TRUE(GetObjectsFromClipboard().empty());
    }

    const CDataObject drag = MakeXmlObjectDrag("<Txt/>", scratch.Write("a.xml", "<a/>"));
    DropOn(Editor(), At(150, 160), {.formats = {{"XmlObjClipFrmt", drag.Get("XmlObjClipFrmt").chopped(1)}}});
    EXPECT_EQ(Page().GetObjectCount(), 2);
    DropOn(Editor(), At(150, 160), drag);
    const CGfxText& text = *Page().GetSelection().GetObjects<CGfxText>().at(0);
    EXPECT_EQ(text.GetSource(), (GfxTextSource{GfxTextSourceType::DataFile, scratch.Path("a.xml"), "<Txt/>"}));
    EXPECT_EQ(text.GetPosition(), (GfxPointF{150, 160}));
}

TEST_F(WorkAreaTest, WildSettingsAreBounded) {
    EXPECT_EQ(Editor().GetViewRect().Size(), (CSize{768, 540}));
    ChooseMenu("View", "Zoom/50%");
    Restart();
    EXPECT_EQ(Editor().GetViewRect().Size(), (CSize{384, 270}));

    for (const auto& [key, value] : {std::pair("Zoom", 99999),
                                     {"World_nCX", 20000},
                                     {"World_nCY", 10},
                                     {"World_nAX", INT_MAX},
                                     {"World_nAY", 1},
                                     {"VSAreaRight", 3000}})
        WriteOption(key, value);
    Restart();
    EXPECT_EQ(Editor().GetZoom(), 200);
    EXPECT_EQ(g_World.GetSize(), (CSize{16384, 64}));
    EXPECT_EQ(Editor().GetGuides().safeEdges.right, 5001);
    PickTool(182);
    Drag({200, 200}, {300, 300});
    EXPECT_EQ(PixelAt(Editor(), {400, 100}), Rgb(96, 96, 96));
}
