#include "common/kit/FieldEdit.h"
#include "common/kit/FontComboBox.h"
#include "common/kit/InPlaceEdit.h"
#include "tests/common/kit/ListTestSupport.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kId = 300;

class SmallListsTest : public WindowTest {
protected:
    SmallListsTest() { dialog.Create(nullptr); }

    int CountSelChanges() const {
        return int(std::ranges::count(dialog.commands, CTestDialog::Command{kId, CommandCode::SelChange}));
    }

    CTestDialog dialog;
};

TEST_F(SmallListsTest, TheEditorTellsTypedCharactersFromKeys) {
    const struct {
        int key;
        QChar character;
        const char* afterTypingX;
    } cases[] = {{Key::F2, {}, "oldx"}, {0, 'q', "qx"},         {0, '%', "%x"},
                 {Key::Left, {}, "x"},  {Key::Back, {}, "olx"}, {0, '\r', "oldx"}};
    for (const auto& test : cases) {
        CMInPlaceEdit* const editor = CMInPlaceEdit::Open(
            &dialog, {.rect = {0, 0, 80, 20}, .text = "old", .firstKey = test.key, .firstChar = test.character});
        TypeText("x");
        EXPECT_EQ(editor->GetWindowText(), test.afterTypingX);
        editor->Discard();
    }
}

TEST_F(SmallListsTest, TheEditorReportsItsEndOnce) {
    std::vector<std::pair<int, QString>> ends;
    dialog.onNotify = [&](NotifyHeader& record) {
        ends.emplace_back(record.code, record.As<InPlaceEditNotify>()->text);
        dialog.SetFocus();
        return 0;
    };
    for (const int key : {Key::Escape, Key::Tab, Key::Down}) {
        const CWndHandle editor = CMInPlaceEdit::Open(&dialog, {.rect = {0, 0, 80, 20}, .text = "a", .firstChar = 'b'});
        PressKey(key);
        dialog.SetFocus();
        EXPECT_FALSE(editor);
    }
    EXPECT_THAT(ends, ElementsAre(std::pair(Key::Escape, "a"), std::pair(Key::Tab, "b"), std::pair(Key::Return, "b")));
}

TEST_F(SmallListsTest, ThePlainListScrollsEditsAndDrags) {
    std::map<int, CMListNotify> heard;
    dialog.onNotify = [&](NotifyHeader& record) {
        CMListNotify& info = *record.As<CMListNotify>();
        heard[info.code] = info;
        info.result = info.code == CMListNotifyCode::GetRowCount ? 100 : 20;
        info.text = "row";
        return 1;
    };
    CMList list;
    list.m_options = CMList::kNoBorder;
    list.Create(&dialog, kId, {0, 0, 200, 200});
    EXPECT_EQ(list.GetDlgItem<CMScrollBar>(CRowScrollBar::kId)->GetScrollState().maximum, 91);
    list.SetFocus();
    PressKey(Key::Delete);
    EXPECT_FALSE(heard.contains(CMListNotifyCode::Delete));
    PressKey(Key::End);
    EXPECT_EQ(list.GetTopRow(), 90);

    DoubleClick(list, {20, 30});
    TypeText("s");
    PressKey(Key::Return);
    EXPECT_EQ(heard[CMListNotifyCode::EndEdit].row, 91);
    EXPECT_EQ(heard[CMListNotifyCode::EndEdit].text, "rows");

    DragWithin(list, {20, 30}, {20, 75});
    const CMListNotify& drop = heard[CMListNotifyCode::RowDropped];
    EXPECT_EQ(std::tuple(drop.row, drop.targetRow, drop.move), std::tuple(91, 94, true));
    EXPECT_EQ(list.GetCurSel(), 93);
}

TEST_F(SmallListsTest, TheComboBoxReportsOnlyWhatTheUserChose) {
    CMComboBox combo;
    combo.CreateAt(Style::TabChild, 0, 0, 100, 20, &dialog, kId);
    for (const char* name : {"Arial", "Bodoni", "avenir"})
        combo.AddString(name);
    combo.SetCurSel(0);

    Click(combo);
    MouseMove(combo.GetList(), {10, 24});
    EXPECT_EQ(combo.GetCurSel(), 1);
    PressKey(Key::Escape);
    Click(combo);
    MouseMove(combo.GetList(), {10, 40});
    Click(dialog, {300, 200});
    EXPECT_FALSE(combo.IsDroppedDown());
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_THAT(dialog.commands, IsEmpty());

    Click(combo);
    Click(combo.GetList(), {10, 24});
    EXPECT_FALSE(combo.IsDroppedDown());
    EXPECT_EQ(combo.GetWindowText(), "Bodoni");
    TypeText("a");
    EXPECT_EQ(combo.GetWindowText(), "avenir");
    TypeText("a");
    TurnWheel(combo, {5, 5}, -kWheelDelta);
    PressKey(Key::Down);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(CountSelChanges(), 5);
}

TEST_F(SmallListsTest, TheFontComboBoxHoldsJustTheFamilies) {
    CMFontComboBox fonts;
    fonts.CreateAt(Style::TabChild, 0, 0, 100, 20, &dialog, kId);
    EXPECT_EQ(fonts.GetCount(), GetFontFamilies().size());
    EXPECT_GE(fonts.FindStringExact(3, "liberation sans"), 0);
}

TEST_F(SmallListsTest, TheFieldEditShiftsDigitsInAndChecksThem) {
    CMFieldEdit edit;
    std::vector<int> codes;
    dialog.onNotify = [&](NotifyHeader& record) {
        if (record.code != FieldEditNotifyCode::Validate)
            codes.push_back(record.code);
        return edit.GetFieldValue(1) == 13;
    };
    edit.AddField(2, 0, 23, 1, ":");
    edit.Create(Style::TabChild, {0, 0, 100, 20}, &dialog, kId);
    edit.AddField(2, 0, 59, 2);
    edit.SetFocus();
    const std::pair<const char*, const char*> steps[] = {
        {"7x", "_7:02"}, {"5", "_5:02"}, {"12", "12:02"}, {"13", "12:_3"}, {"4", "12:34"}};
    for (const auto& [typed, shown] : steps) {
        TypeText(typed);
        EXPECT_EQ(edit.GetWindowText(), shown);
    }
    PressKey(Key::Right);
    PressKey(Key::Back);
    PutClipboardText("junk");
    PressKey('V', Modifier::Ctrl);
    TurnWheel(edit, {5, 5}, -kWheelDelta);
    TypeText("5");
    dialog.SetFocus();
    EXPECT_EQ(edit.GetWindowText(), "12:03");
    using namespace FieldEditNotifyCode;
    EXPECT_THAT(codes, ElementsAre(ValueChanged, ValueChanged, RightOfLast, ValueChanged));
}

} // namespace
