#include "designer/sources/BindingPanel.h"

#include "common/kit/MkMessageBox.h"

#include "graphics/objects/ExternalSource.h"
#include "tests/support/TestSupport.h"
#include "tests/support/window/WindowTest.h"

namespace {

const QString kData = R"(<list><item x="1">a</item><other/><item x="2">b</item><item x="3">c</item></list>)";

class BindingPanelTest : public WindowTest {
protected:
    BindingPanelTest() {
        dialog.Create(nullptr);
        panel.SetSourceText(kData);
        Reopen();
    }

    void Reopen() {
        panel.DestroyWindow();
        panel.CreateWnd({}, Style::VisibleChild, dialog.GetClientRect(), &dialog, 1);
    }

    CMTree& Tree(int id = CBindingPanel::kOutputTree) { return *panel.GetDlgItem<CMTree>(id); }
    QString Preview() const { return panel.GetDlgItemText(CBindingPanel::kPreview); }
    // The root is row 0.
    static CPoint Row(int row) { return {100, CMTree::kHeaderHeight + 14 * row + 7}; }

    void Choose(int row, const QString& command, const std::optional<QString>& typed = {}) {
        if (typed)
            Enter(*typed);
        ChooseFromNextMenu(command);
        RightClick(Tree(), Row(row));
    }

    static void Enter(const QString& text) {
        OnNextDialog([text](CWDlgClass&) {
            TypeText(text);
            PressKey(Key::Return);
        });
    }

    void DragSourceRow(int row, int distance = 10) {
        std::optional<CDataObject> dragged;
        SetDragRunner([&](const CDataObject& data, uint32_t) { return dragged = data, DropEffect::Copy; });
        DragMouse(Tree(CBindingPanel::kSourceTree), Row(row), Row(row) + CPoint{distance, 0});
        SetDragRunner({});
        if (dragged)
            DropOn(Tree(), Row(0), *dragged);
    }

    QString binding;
    CTestDialog dialog{{600, 320}};
    CBindingPanel panel{binding};
};

TEST_F(BindingPanelTest, MenusBuildABindingOfSeveralTopLevelRows) {
    Choose(10, "Add Branch/list");
    Choose(1, "Add Branch/item");
    Choose(2, "Add Attrib/x");
    Choose(2, "Add this value");
    EXPECT_EQ(Preview(), "1a");
    Choose(2, "Set Range/All branches");
    Choose(4, "Move Up");
    EXPECT_EQ(Preview(), "a1b2c3");
    Choose(2, "Set Range/Branch range", "1 - 9");
    Choose(3, "Delete");
    EXPECT_EQ(Preview(), "23");

    Choose(10, "Add Text");
    Enter("<&> ");
    DoubleClick(Tree(), Row(4));
    Choose(1, "Move Down");
    Reopen();
    EXPECT_EQ(Tree().GetRoot().GetChildCount(), 2);
    EXPECT_EQ(Preview(), "<&> 23");
    EXPECT_EQ(RenderXmlTemplate(kData, binding), "<&> 23");
}

TEST_F(BindingPanelTest, ABranchRangeIsTakenAsTypedOrRefused) {
    Choose(10, "Add Branch/list");
    Choose(1, "Add Branch/item");
    Choose(2, "Add this value");
    Choose(2, "Set Range/Branch range", "0, 2");
    EXPECT_EQ(Preview(), "ac");
    for (const char* typed : {"3-5-7", "1.5", "two", "2,"}) {
        std::optional<QString> warning;
        Enter(typed);
        OnNextDialog([&warning](CWDlgClass& box) {
            warning = dynamic_cast<CMkMessageBoxDlg&>(box).GetText();
            SaveScreenshot(box, "branch-range");
            box.EndDialog(kIdOk);
        });
        Choose(2, "Set Range/Branch range");
        ASSERT_TRUE(warning) << typed;
        EXPECT_THAT(warning->toStdString(), testing::HasSubstr(typed));
        EXPECT_EQ(Preview(), "ac") << typed;
    }
    EXPECT_THAT(binding.toStdString(), testing::HasSubstr(R"(N="0,2")"));
}

TEST_F(BindingPanelTest, DraggedRowsSelectTheirValues) {
    DragSourceRow(2, 3);
    EXPECT_EQ(binding, "");
    DragSourceRow(7);
    DragSourceRow(6);
    EXPECT_EQ(Preview(), "c2");
    EXPECT_THAT(binding.toStdString(), testing::HasSubstr(R"(<Branch L="item" N="2">)"));
}

} // namespace
