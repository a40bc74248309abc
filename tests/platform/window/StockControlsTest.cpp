#include "platform/window/StockControls.h"
#include "platform/window/Edit.h"
#include "tests/support/window/WindowTest.h"

using testing::ElementsAre;
using Command = CTestDialog::Command;

namespace {

constexpr int kId = 300;
constexpr CRect kRect{0, 0, 200, 100};

class StockControlsTest : public WindowTest {
protected:
    StockControlsTest() { dialog.Create(nullptr); }

    CTestDialog dialog;
    CEdit edit;
};

} // namespace

TEST_F(StockControlsTest, AnEditReportsEveryChangeOnceWhoeverMadeIt) {
    for (const uint32_t style : {EditStyle::Left, EditStyle::MultiLine}) {
        edit.Create(Style::TabChild | style, kRect, &dialog, kId);
        edit.SetFocus();
        dialog.commands.clear();
        edit.SetWindowText("ab");
        edit.SetFont(CFont::Bold());
        PressKey(Key::End);
        PressKey(Key::Back);
        TypeText("\u017E");
        EXPECT_EQ(edit.GetWindowText(), "a\u017E");
        EXPECT_EQ(std::ranges::count(dialog.commands, Command{kId, CommandCode::EditChange}), 3);
        edit.DestroyWindow();
    }
}

TEST_F(StockControlsTest, AMultiLineEditCountsItsLineBreaksAsTwoCharacters) {
    edit.Create(Style::TabChild | EditStyle::MultiLine, kRect, &dialog, kId);
    edit.SetFocus();
    TypeText("ab");
    PressKey(Key::Return, Modifier::Ctrl);
    TypeText("cd");
    EXPECT_EQ(edit.GetSel(), (TextRange{6, 6}));
    edit.SetSel(4, 5);
    edit.ReplaceSel("X");
    EXPECT_EQ(edit.GetWindowText(), "ab\r\nXd");
    PressKey(Key::Return);
    EXPECT_EQ(dialog.commands.back(), Command{kIdOk});
}

// The bands of rows that hold dark pixels: one for each line of text shown.
int CountTextLines(const CBitmap& picture) {
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        bool ink = false;
        for (int x = 0; x < picture.GetWidth() && !ink; ++x)
            ink = (picture.GetPixel(x, y) & 0xFF) < 0x80;
        lines += ink && !inLine;
        inLine = ink;
    }
    return lines;
}

TEST_F(StockControlsTest, AMultiLineEditWrapsOnlyWhereItsStyleSays) {
    const struct {
        uint32_t style;
        int width;
        int lines;
    } cases[] = {
        {EditStyle::MultiLine, 200, 1},
        {EditStyle::MultiLine | EditStyle::AutoHScroll, 200, 1},
        {EditStyle::MultiLine | Style::HScroll, 200, 1},
        {EditStyle::MultiLine, 40, 2},
        {EditStyle::MultiLine | EditStyle::AutoHScroll, 40, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        edit.Create(Style::TabChild | test.style, {0, 0, test.width, 60}, &dialog, kId);
        edit.SetWindowText("Castora plays");
        EXPECT_EQ(CountTextLines(edit.CapturePicture()), test.lines);
        edit.DestroyWindow();
    }
}

TEST_F(StockControlsTest, ANumberEditTakesDigitsUpToItsLimitAndTheMouseSelects) {
    edit.Create(Style::TabChild | EditStyle::Number, {0, 0, 200, 20}, &dialog, kId);
    edit.LimitText(3);
    Click(edit);
    TypeText("1a234");
    EXPECT_EQ(edit.GetWindowText(), "123");
    DragMouse(edit, {150, 10}, {-20, 10});
    EXPECT_EQ(edit.GetSel(), (TextRange{0, 3}));
}

TEST_F(StockControlsTest, ListsAndTheTimePickerReportOnlyTheUsersChanges) {
    CListBox list;
    CComboBox combo;
    CDateTimeCtrl time;
    list.Create(Style::TabChild, kRect, &dialog, 1001);
    combo.Create(Style::TabChild, kRect.Translated(0, 100), &dialog, 1002);
    time.Create(Style::TabChild, {0, 200, 80, 222}, &dialog, 1003);
    for (const int value : {10, 20}) {
        list.AddString("item");
        combo.AddString("item", value);
    }
    EXPECT_EQ(combo.GetCurSel(), -1);
    list.SetCurSel(0);
    combo.SetCurSel(0);
    time.SetTime({19, 30});
    for (int control = 0; control < 3; ++control) {
        PressKey(Key::Tab);
        PressKey(Key::Down);
    }
    EXPECT_THAT(dialog.commands,
                ElementsAre(Command{1001, CommandCode::SelChange}, Command{1002, CommandCode::SelChange},
                            Command{1003, CommandCode::TimeChange}));
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 20);
    EXPECT_EQ(time.GetTime(), QTime(18, 30));
}
