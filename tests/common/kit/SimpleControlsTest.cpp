#include "common/kit/FlatBorder.h"
#include "common/kit/ImageStatic.h"
#include "common/kit/MkButton.h"
#include "common/kit/MkEdit.h"
#include "common/kit/MkMessageBox.h"
#include "common/kit/MkStatic.h"
#include "common/kit/ScrollBar.h"
#include "common/kit/StImage.h"
#include "tests/support/window/WindowTest.h"

using testing::ElementsAre;
using testing::Pair;
using Command = CTestDialog::Command;

namespace {

constexpr int kId = 300;
constexpr CPoint kInside{5, 5};
constexpr CPoint kOutside{150, 5};

class SimpleControlsTest : public WindowTest {
protected:
    SimpleControlsTest() { dialog.Create(nullptr); }

    CMkEdit& MakeEdit(const QString& text, uint32_t style = 0) {
        CMkEdit* const edit = CreateMkEdit(text, Style::TabChild | style, 0, 0, 100, 20, &dialog, kId);
        edit->SetFocus();
        dialog.commands.clear();
        return *edit;
    }

    CTestDialog dialog;
};

} // namespace

TEST(ThemeTest, ShadesAreGreysOfTheRedByte) {
    EXPECT_EQ(ScaleColor(0x808080, 1.2), 0x999999);
    EXPECT_EQ(ScaleColor(0xF0F0F0, 1.2), 0xFFFFFF);
    EXPECT_EQ(ScaleColor(0x0000FF, 0.5), 0x7F7F7F);
    EXPECT_EQ(ContrastGrey(0x505050), 0xD0D0D0);
}

TEST_F(SimpleControlsTest, AButtonClicksOnlyWhenReleasedInside) {
    CMkButton& box = *CreateMkButton("Loop", Style::TabChild | ButtonStyle::AutoCheckBox, 0, 0, 100, 20, &dialog, kId);
    DragMouse(box, kInside, kOutside);
    DragMouse(box, kOutside, kInside);
    box.SetCheck(kIndeterminate);
    EXPECT_THAT(dialog.commands, ElementsAre());

    DoubleClick(box, kInside);
    EXPECT_THAT(dialog.commands, ElementsAre(Command{kId}, Command{kId}));
    EXPECT_EQ(dialog.IsDlgButtonChecked(kId), kChecked);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(SimpleControlsTest, AButtonReportsWhereTheRightButtonWasReleased) {
    CMkButton& button = *CreateMkButton("Play", Style::TabChild, 0, 0, 100, 20, &dialog, kId);
    std::vector<std::pair<int, CPoint>> reports;
    dialog.onNotify = [&](NotifyHeader& record) {
        reports.emplace_back(record.code, button.ScreenToClient(record.As<MkButtonNotify>()->screenPoint));
        return 0;
    };
    RightClick(button, kInside);
    MouseDown(button, kInside, MouseKey::Right);
    MouseUp(button, kOutside, MouseKey::Right);
    EXPECT_THAT(reports, ElementsAre(Pair(101, kInside), Pair(102, kOutside)));
}

// The sanitizer build is what judges this one.
TEST_F(SimpleControlsTest, ACommandMayDeleteItsOwnDialogAndRunALoopAfterwards) {
    struct CPanel : CWDlgClass {
        CMkButton member;
    };
    for (const int id : {kId, kId + 1, kId + 2}) {
        auto panel = std::make_unique<CPanel>();
        panel->Create(&dialog);
        panel->member.Create("Member", Style::TabChild, 0, 0, 50, 20, panel.get(), kId);
        CreateMkButton("Owned", Style::TabChild, 0, 30, 50, 20, panel.get(), kId + 1);
        CreateMkEdit("Edit", Style::TabChild, 0, 60, 50, 20, panel.get(), kId + 2);
        panel->BindCommand(id, id == kId + 2 ? CommandCode::EditSetFocus : CommandCode::Clicked, [&] {
            panel.reset();
            AnswerNextDialog(kIdOk);
            MkMessageBox(&dialog, "Gone");
        });
        Click(*panel->GetDlgItem(id));
        EXPECT_EQ(panel, nullptr);
    }
}

TEST_F(SimpleControlsTest, AnEditTypesDeletesAndPastes) {
    CMkEdit& edit = MakeEdit("abcdef");
    edit.SetSel(5, 2);
    EXPECT_EQ(edit.GetSel(), (TextRange{2, 5}));
    PressKey('X', Modifier::Ctrl);
    EXPECT_THAT(dialog.commands,
                ElementsAre(Command{kId, CommandCode::EditUpdate}, Command{kId, CommandCode::EditChange}));
    PressKey(Key::Home);
    PressKey(Key::Insert, Modifier::Shift);
    TypeText("-\U0001F3AC");
    PressKey(Key::Back, Modifier::Ctrl);
    PressKey(Key::Back);
    PressKey(Key::Delete);
    EXPECT_EQ(edit.GetWindowText(), "cde-bf");

    edit.SetReadOnly(true);
    TypeText("x");
    PressKey('V', Modifier::Ctrl);
    EXPECT_EQ(edit.GetWindowText(), "cde-bf");
}

TEST_F(SimpleControlsTest, ADigitsOnlyEditFiltersTypingButNotPasting) {
    CMkEdit& edit = MakeEdit({}, EditStyle::Number);
    TypeText("a");
    EXPECT_THAT(dialog.commands, ElementsAre());
    PutClipboardText("b\r\nsecond line");
    TypeText("1");
    PressKey('V', Modifier::Ctrl);
    EXPECT_EQ(edit.GetWindowText(), "1b");
    EXPECT_EQ(CreateMkEdit({}, EditStyle::MultiLine, 0, 0, 9, 9, &dialog, kId), nullptr);
}

TEST_F(SimpleControlsTest, APasswordNeverReachesTheClipboard) {
    CMkEdit& edit = MakeEdit({}, EditStyle::Password);
    PutClipboardText("before");
    for (const auto& [key, modifiers] : {std::pair<int, uint32_t>('C', Modifier::Ctrl),
                                         {'X', Modifier::Ctrl},
                                         {Key::Insert, Modifier::Ctrl},
                                         {Key::Delete, Modifier::Shift}}) {
        edit.SetWindowText("secret");
        edit.SelectAll();
        PressKey(key, modifiers);
        EXPECT_EQ(GetClipboardText(), "before");
    }
    edit.SetWindowText("secret");
    edit.SelectAll();
    edit.Copy(); // as a program's Copy command would
    EXPECT_EQ(GetClipboardText(), "before");
}

TEST_F(SimpleControlsTest, TheMouseFindsCharactersInAScrolledEdit) {
    CMkEdit& edit = MakeEdit(QString(60, '0'));
    PressKey(Key::End);
    const int right = edit.GetClientRect().right - 2;
    DragMouse(edit, {right, 5}, {right - MeasureText({}, "000").cx, 5});
    EXPECT_EQ(edit.GetSel(), (TextRange{57, 60}));
}

TEST_F(SimpleControlsTest, ALabelFillsItsShareOfTheWidth) {
    CMkStatic& label = *CreateMkStatic({}, Style::VisibleChild, 0, 0, 100, 20, &dialog);
    label.SetProgressGradient(0x0000FF, 0x0000FF, 0);
    label.SetProgress(50, 100, 0);
    EXPECT_EQ(PixelAt(label, {49, 5}), 0x0000FF);
    EXPECT_EQ(PixelAt(label, {50, 5}), g_Theme.ThemeLabelBackStart);
    label.SetProgress(7, 7, 7);
    EXPECT_EQ(label.GetProgress(), 0);
    label.SetProgress(INT64_MAX / 2 + 1, 0, INT64_MAX);
    EXPECT_EQ(label.GetProgress(), 50000);
}

TEST_F(SimpleControlsTest, AnImageWindowFitsAndTurnsItsRows) {
    CStImage image;
    image.Create(Style::VisibleChild, {0, 0, 300, 300}, &dialog, kId);
    std::vector<uint8_t> rows(100 * 50 * 3);
    std::fill_n(rows.begin(), 100 * 3, 0xFF);
    image.SetBitmapBits(100, 50, 24, rows);
    EXPECT_EQ(PixelAt(image, {100, 174}), 0xFFFFFF);
    image.m_keepAspect = true;
    EXPECT_EQ(image.GetPictureRect(), CRect::FromSize(0, 75, 300, 150));
    image.SetBitmapBits(100, 51, 24, rows);
    EXPECT_EQ(PixelAt(image, {150, 150}), 0x808080);
}

TEST_F(SimpleControlsTest, APictureStaticKeepsItsPictureWhenAFileFails) {
    const CScratchFolder folder;
    CBitmap(20, 20, 0x102030).SavePng(folder.Path("good.png"));
    CImageStatic picture;
    picture.Create({}, Style::VisibleChild, {0, 0, 20, 20}, &dialog);
    EXPECT_TRUE(picture.LoadFile(folder.Path("good.png")));
    EXPECT_FALSE(picture.LoadFile(folder.Write("bad.png", "no picture")));
    EXPECT_EQ(PixelAt(picture, kInside), 0x102030);
}

TEST_F(SimpleControlsTest, AFlatBorderFollowsItsHostsState) {
    CWnd host;
    CMFlatBorder border(&host);
    border.SetBorderColors({.activeTopLeft = 1, .normalTopLeft = 2, .disabledTopLeft = 3});
    host.CreateWnd({}, Style::VisibleChild, {0, 0, 50, 50}, &dialog);
    const auto innerRing = [&] { return PixelAt(host, {-1, 5}); };
    EXPECT_EQ(innerRing(), 2);
    MouseMove(host, kInside);
    EXPECT_EQ(innerRing(), 1);
    host.EnableWindow(false);
    EXPECT_EQ(innerRing(), 3);
}

TEST_F(SimpleControlsTest, AScrollBarAsksAndFallsBackWhenTheParentDoesNotFollow) {
    CMScrollBar bar;
    bar.Create(Style::VisibleChild | ScrollBarStyle::Vertical, {0, 0, 15, 196}, &dialog, kId);
    bar.SetScrollRange(0, 91);
    bar.SetPos(91);
    EXPECT_EQ(bar.SetPos(92), 0);
    EXPECT_EQ(bar.GetThumbRect().top, 15 + 150);

    std::vector<std::pair<ScrollCode, int>> requests;
    dialog.onScroll = [&](ScrollCode code, int position) { requests.emplace_back(code, position); };
    Click(bar, {5, 50});
    DragMouse(bar, {5, 169}, {90, 19});
    EXPECT_THAT(requests, ElementsAre(Pair(ScrollCode::PageUp, 91), Pair(ScrollCode::ThumbTrack, 45),
                                      Pair(ScrollCode::ThumbTrack, 0)));
    EXPECT_EQ(bar.GetScrollState().trackPosition, 91);

    requests.clear();
    MouseDown(bar, kInside);
    EXPECT_TRUE(WaitUntil([&] { return requests.size() >= 3; }));
    MouseUp(bar, kInside);
    EXPECT_THAT(requests, testing::Each(Pair(ScrollCode::LineUp, 91)));
}
