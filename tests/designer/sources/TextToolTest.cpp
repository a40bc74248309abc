#include "designer/sources/PictureSourceDlg.h"
#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxText.h"
#include "tests/designer/DesignerTest.h"

namespace {

using DialogAction = std::function<void(CWDlgClass&)>;

CMTabContainer& Tabs(CWnd& dialog) {
    return *dialog.GetDlgItem<CMTabContainer>(CSourceDlg::kTabs);
}

CWnd& ShowTab(CWnd& dialog, int index) {
    Tabs(dialog).SelectTab(index, true);
    return *Tabs(dialog).GetPage(index);
}

class TextToolTest : public DesignerTest {
protected:
    // Answers the dialog that `open` brings up.
    void Run(const std::function<void()>& open, const DialogAction& action, int answer) {
        OnNextDialog([=](CWDlgClass& dialog) {
            action(dialog);
            if (answer == kIdOk)
                PressKey(Key::Return, Modifier::Ctrl);
            else
                dialog.SendCommand(answer);
        });
        open();
        ASSERT_TRUE(WaitUntil([&] { return Editor().GetToolIndex() == ToolIndex::Select; }));
    }

    CGfxText* Create(ToolIndex tool, const DialogAction& action, int answer = kIdOk) {
        Editor().SelectTool(tool, true);
        Run([&] { Click(Editor(), Editor().WorldToClient({300, 320})); }, action, answer);
        return static_cast<CGfxText*>(Page().GetObject(0));
    }

    void Edit(const DialogAction& action, int answer = kIdOk) {
        CGfxObject& object = *Page().GetObject(0);
        const GfxRectF bounds = object.GetShapeBounds();
        for (float x = bounds.x + 2; x < bounds.x + bounds.width; ++x) {
            const CPoint point = Editor().WorldToClient({x, bounds.y + 12});
            if (HitTestObjects(Page().GetObjects(), Editor().ClientToWorld(point)) == &object)
                return Run([&] { DoubleClick(Editor(), point); }, action, answer);
        }
        FAIL() << "nothing to click on";
    }

    static void ChooseSource(CWnd& dialog, const QString& mode, const QString& path) {
        ChooseFromNextMenu(mode);
        ChooseNextFile(path);
        dialog.SendCommand(CSourceDlg::kModeButton);
    }

    static void TypeHello(CWDlgClass&) { TypeText("HELLO"); }
};

TEST_F(TextToolTest, EachToolMakesAndEditsItsObjectFromEachSource) {
    const std::pair<ToolIndex, GfxRectF> cases[] = {{ToolIndex::Text, {300, 320, 0, 0}},
                                                    {ToolIndex::Crawl, {0, 320, 720, 32}},
                                                    {ToolIndex::Roll, {300, 320, 420, 256}}};
    scratch.Write("a.txt", "FILE");
    scratch.Write("a.xml", "<a>DATA</a>");
    for (const auto& [tool, rect] : cases) {
        Page().GetSelection().Clear();
        Page().GetObjects().clear();
        const CGfxText* const text = Create(tool, TypeHello);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->GetText(), "HELLO");
        EXPECT_NEAR(text->GetRect().x, rect.x, 1);
        EXPECT_NEAR(text->GetRect().y, rect.y, 1);
        if (tool != ToolIndex::Text) {
            EXPECT_NEAR(text->GetRect().width, rect.width, 1);
            EXPECT_NEAR(text->GetRect().height, rect.height, 1);
        }

        Edit([&](CWDlgClass& dialog) { ChooseSource(dialog, "File", "a.txt"); });
        EXPECT_EQ(text->GetText(), "FILE");
        Edit([&](CWDlgClass& dialog) {
            ChooseSource(dialog, "XML File", "a.xml");
            static_cast<CSourceDlg&>(dialog).m_binding = R"(<Branch L="a"><Vval /></Branch><Txt>!</Txt>)";
            ShowTab(dialog, 2);
            SaveScreenshot(dialog, "source-xml");
        });
        EXPECT_EQ(text->GetText(), "DATA!");
        Edit([&](CWDlgClass& dialog) {
            ChooseSource(dialog, "Folder", "a.txt");
            ShowTab(dialog, 2).SetDlgItemText(CIntervalPanel::kSeconds, "1,200");
            SaveScreenshot(dialog, "source-folder");
        });
        EXPECT_EQ(text->GetText(), "Folder: " + scratch.Path() + "/");
        EXPECT_EQ(text->GetSource().refreshInterval, 1'200'000u);
    }
}

TEST_F(TextToolTest, AnEditKeepsTheObjectsPlaceIdentifierAndLock) {
    const auto confirmEmpty = [](CWDlgClass& dialog) {
        dialog.SendCommand(kIdOk);
        dialog.Post([&dialog] { dialog.SendCommand(kIdCancel); });
    };
    EXPECT_FALSE(Create(ToolIndex::Text, confirmEmpty, kIdNone));

    Create(ToolIndex::Text, TypeHello)->SetFlags(CGfxObject::kPositionLocked, 0);
    const uint32_t id = Page().GetObject(0)->GetId();
    AddSelected(Page());
    Page().ClearModified();
    Edit(TypeHello, kIdCancel);
    Edit([&](CWDlgClass&) { SaveScreenshot(*main, "editing-text"); });
    EXPECT_FALSE(Page().IsDirty());
    Edit(TypeHello);
    EXPECT_TRUE(Page().IsDirty());
    EXPECT_EQ(Page().GetObject(0)->GetId(), id);
    EXPECT_TRUE(Page().GetObject(0)->IsLocked());
}

TEST_F(TextToolTest, ACrawlTurnsRoundOnlyWhenItsReadingOrderChanges) {
    WriteRightToLeftOption(true);
    const CGfxText* const crawl = Create(ToolIndex::Crawl, TypeHello);
    EXPECT_LT(crawl->GetSpeed(), 0);
    Edit([](CWDlgClass& dialog) { SaveScreenshot(dialog, "source-text"); });
    EXPECT_LT(crawl->GetSpeed(), 0);
    Edit([](CWDlgClass& dialog) { ShowTab(dialog, 0).SendCommand(CTextSourcePanel::kLeftToRight); });
    EXPECT_GT(crawl->GetSpeed(), 0);
    EXPECT_FALSE(GetRightToLeftOption());
}

TEST_F(TextToolTest, PictureMarkersAreEditedInTheGrid) {
    using Panel = CImageNamingPanel;
    const QString picture = scratch.Path("dot.png");
    CBitmap(4, 4).SavePng(picture);
    const CGfxText* const text = Create(ToolIndex::Crawl, [&](CWDlgClass& dialog) {
        TypeText("A * B");
        CMaGrid& grid = *ShowTab(dialog, 1).GetDlgItem<CMaGrid>(Panel::kGrid);
        const auto click = [&](int column) { Click(grid, grid.GetCellRect(column, 0)->CenterPoint()); };
        ChooseNextFile("dot.png");
        click(Panel::kBrowseColumn);
        ChooseFromNextMenu("Top");
        click(Panel::kPositionColumn);
        click(Panel::kSeparatorColumn);
        TypeText("*");
        PressKey(Key::Return);
        SaveScreenshot(dialog, "source-pictures");
    });
    EXPECT_EQ(text->GetText(), "A * B");
    ASSERT_EQ(text->GetSeparators().GetCount(), 1);
    EXPECT_TRUE(text->GetSeparators()[0] ==
                (GfxSeparator{"*", picture, GfxPictureSize::Font, GfxPicturePosition::Top}));
}

TEST_F(TextToolTest, AParagraphIsEditedWithoutPictures) {
    const auto& paragraph = AddSelected<CGfxParagraf>(Page(), {100, 100, 300, 100});
    Edit([](CWDlgClass& dialog) {
        EXPECT_EQ(Tabs(dialog).GetTabCount(), 1);
        ShowTab(dialog, 0).SendCommand(CTextSourcePanel::kRightToLeft);
    });
    EXPECT_EQ(paragraph.GetAlign(), GfxTextAlign::Right);
    Edit([](CWDlgClass&) {
        PressKey('A', Modifier::Ctrl);
        TypeText("Mine");
    });
    EXPECT_EQ(paragraph.GetText(), "Mine");
}

} // namespace
