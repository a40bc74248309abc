#include "common/foundation/StorageNode.h"
#include "designer/commands/EditorCommands.h"
#include "designer/document/MotionOffsets.h"
#include "tests/designer/DesignerTest.h"

using testing::ElementsAre;

TEST(DesignPage, UndoAndRedoWalkTenStepsAndKeepIdentity) {
    CDesignPage page;
    AddSelected(page).SetId(77);
    AddSelected(page).SetFlags(CGfxObject::kPositionLocked, 0);
    page.GetBackground(true)->SetId(78);
    const auto x = [&] { return page.GetObject(0)->GetPosition().x; };
    for (int step = 0; step < 11; ++step)
        RunEditorCommand(page, EditorCmdCode::Move, MoveParams{1, 0});

    while (page.Undo()) {
    }
    EXPECT_EQ(x(), 1);
    EXPECT_EQ(page.GetObject(0)->GetId(), 77u);
    EXPECT_EQ(page.GetBackground()->GetId(), 78u);
    EXPECT_TRUE(page.GetObject(1)->IsLocked());
    EXPECT_THAT(page.GetSelection().GetObjects(), ElementsAre(page.GetObject(0), page.GetObject(1)));
    EXPECT_EQ(page.GetRedoName(), "Move objects");
    while (page.Redo()) {
    }
    EXPECT_EQ(x(), 11);

    page.Undo();
    RunEditorCommand(page, EditorCmdCode::Delete);
    EXPECT_FALSE(page.CanRedo());
    EXPECT_EQ(page.GetUndoName(), "Delete objects");
    page.Undo();
    EXPECT_EQ(x(), 10);
}

TEST(DesignPage, MotionKeysAreSplitAndAppended) {
    CDesignPage page;
    CGfxRect& rect = AddSelected(page);
    EXPECT_FALSE(GetObjectOffsetAt(100, rect));
    SetObjectOffsetAt(1000, rect, {100, 40});
    EXPECT_EQ(GetObjectOffsetAt(500, rect), (GfxPointF{50, 20}));
    SetObjectOffsetAt(400, rect, {0, 60});
    SetObjectOffsetAt(1000, rect, {200, 60});
    EXPECT_EQ(rect.GetExitTimeline()->GetKeyCount(), 2);
    EXPECT_EQ(GetSelectionFrameAtKey(700, page.GetSelection()), (GfxRectF{100, 60, 10, 10}));
    EXPECT_EQ(HitTestAtKey(5000, {205, 65}, page.GetObjects()), &rect);
    EXPECT_EQ(HitTestAtKey(0, {205, 65}, page.GetObjects()), nullptr);
}

TEST(PageLibrary, MovesAndFiltersPages) {
    CPageLibrary library;
    const auto names = [&] {
        QString all;
        for (const int index : library.GetFilteredPages())
            all += library.GetPage(index)->Info().name;
        return all;
    };
    library.GetPage(0)->Info().name = "A";
    for (const char* name : {"B", "C", "D"})
        library.GetPage(library.InsertNewPage(9))->Info().name = name;
    library.MovePage(0, 3);
    EXPECT_EQ(names(), "BCAD");
    library.MovePage(3, 0);
    EXPECT_EQ(names(), "DBCA");

    library.GetPage(1)->Info().metadata = "weather";
    library.SetFilter(" a ");
    library.MovePage(1, 4);
    EXPECT_EQ(names(), "AB");
    EXPECT_EQ(library.FilterPosOf(0), -1);
}

TEST(PageLibrary, AFileWithoutPagesGivesOne) {
    const CScratchFolder scratch;
    ASSERT_TRUE(CStorageNode("KTZ").SaveFile(scratch.Path("a.klb")));
    CPageLibrary library;
    ASSERT_TRUE(library.Load(scratch.Path("a.klb")));
    EXPECT_EQ(library.GetPageCount(), 1);
    EXPECT_FALSE(library.IsModified());
}
