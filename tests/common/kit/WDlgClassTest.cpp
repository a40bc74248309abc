#include "common/foundation/SettingsStore.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkEdit.h"
#include "common/kit/MkMessageBox.h"
#include "common/kit/MoveGrip.h"
#include "common/kit/ToolWndList.h"
#include "tests/support/window/WindowTest.h"

#include <gtest/gtest-spi.h>

using testing::ElementsAre;
using Command = CTestDialog::Command;

namespace {

class WDlgClassTest : public WindowTest {
protected:
    WDlgClassTest() {
        g_Settings = &settings;
        dialog.Create(nullptr);
    }
    ~WDlgClassTest() override { g_Settings = nullptr; }

    static int FocusedId() { return CWnd::GetFocus()->GetDlgCtrlID(); }

    CScratchFolder folder;
    CSettingsStore settings{folder.Path("test.ini")};
    CTestDialog dialog;
};

} // namespace

TEST_F(WDlgClassTest, AModalRunDisablesOnlyItsParentAndGivesTheFocusBack) {
    CTestDialog tool;
    tool.Create(&dialog);
    CWnd* const edit = CreateMkEdit({}, Style::TabChild, 0, 0, 50, 20, &dialog, 300);
    edit->SetFocus();
    OnNextDialog([&](CWDlgClass& modal) {
        EXPECT_FALSE(dialog.IsWindowEnabled());
        EXPECT_TRUE(tool.IsWindowEnabled());
        EXPECT_EQ(modal.GetWindowRect().Size(), (CSize{300, 150}));
        PressKey(Key::Escape);
        PressKey(Key::Return);
    });
    EXPECT_EQ(CWDlgClass().RunModal(edit), kIdCancel);
    EXPECT_TRUE(dialog.IsWindowEnabled());
    EXPECT_TRUE(edit->HasFocus());
}

TEST_F(WDlgClassTest, AModalRunEndsWhenItsOwnerIsDestroyed) {
    OnNextDialog([&](CWDlgClass&) { dialog.DestroyWindow(); });
    EXPECT_EQ(MkMessageBox(&dialog, "Text"), -1);
}

// Otherwise a box that nobody answers holds the whole test run.
TEST_F(WDlgClassTest, ABoxOrDialogThatTheTestDoesNotAwaitFailsItAndEnds) {
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(MkMessageBox(&dialog, "Save?", {}, MessageFlag::YesNo), kIdCancel),
                            "an unexpected message box: Save?");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(CWDlgClass().RunModal(&dialog), kIdCancel), "an unexpected dialog");
    EXPECT_TRUE(dialog.IsWindowEnabled());
}

TEST_F(WDlgClassTest, TabFollowsTheTableAndElseTheTabStops) {
    for (const int id : {300, 301, 302, 303})
        CreateMkEdit("text", Style::TabChild | (id == 301 ? Style::Disabled : 0), 0, 0, 50, 20, &dialog, id);
    dialog.SetKeyTables({{302, 301, 300}});
    FocusDlgItem(&dialog, 303);
    std::vector<int> visited;
    for (const auto& [key, modifiers] : {std::pair(Key::Tab, Modifier::None),
                                         {Key::Tab, Modifier::None},
                                         {Key::Return, Modifier::None},
                                         {Key::Tab, Modifier::Shift}}) {
        PressKey(key, modifiers);
        visited.push_back(FocusedId());
    }
    EXPECT_THAT(visited, ElementsAre(300, 302, 300, 302));
    EXPECT_EQ(dialog.GetDlgItem<CMkEdit>(302)->GetSel(), (TextRange{0, 4}));
}

TEST_F(WDlgClassTest, EnterMeansOkEvenOnCancelAndAcceleratorsNeedTheirExactModifiers) {
    CreateMkButton("Cancel", Style::TabChild, 0, 0, 48, 20, &dialog, kIdCancel)->SetFocus();
    dialog.SetKeyTables({}, {{{Modifier::Ctrl, 'S', 1234}}});
    PressKey(Key::Return);
    for (const uint32_t modifiers : {Modifier::None, Modifier::Ctrl, Modifier::Ctrl | Modifier::Shift})
        PressKey('S', modifiers);
    PumpMessages();
    EXPECT_THAT(dialog.commands, ElementsAre(Command{kIdOk}, Command{1234}));
}

TEST_F(WDlgClassTest, KeysTypedOnAPageDoNotReachTheWindowAroundIt) {
    dialog.SetKeyTables({}, {{{Modifier::None, Key::Space, 1234}}});
    CTestDialog page;
    page.m_style = Style::VisibleChild;
    page.Create(&dialog);
    CreateMkEdit({}, Style::TabChild, 0, 0, 50, 20, &page, 300)->SetFocus();
    TypeText("a b");
    PumpMessages();
    EXPECT_EQ(page.GetDlgItemText(300), "a b");
    EXPECT_THAT(dialog.commands, ElementsAre());
}

TEST_F(WDlgClassTest, PlacementsAreReadAndWrittenBack) {
    const struct {
        const char* stored;
        bool withPosition;
        const char* written;
    } cases[] = {
        {"10, 20, 640, 480", true, "10, 20, 640, 480"},
        {"-1, 10, 20, 640, 480", true, "-1, 10, 20, 640, 480"},
        {"-1, 640, 480", false, "-1, 640, 480"},
        {"640,480G:1,2,3", false, "640, 480"},
        {"-1", false, "-1, 406, 328"},
        {"640,", false, "406, 328"},
        {"nonsense", false, "406, 328"},
    };
    for (const auto& [stored, withPosition, written] : cases) {
        settings.WriteString("WindowsSize", "MAIN", stored);
        CTestDialog window;
        window.Create(nullptr);
        window.RestorePlacement("MAIN", withPosition);
        window.DestroyWindow();
        EXPECT_EQ(settings.GetStringOr("WindowsSize", "MAIN"), written) << stored;
    }
}

TEST_F(WDlgClassTest, AMessageBoxAnswersEnterWithTheFocusedButtonAndNothingElse) {
    using namespace MessageFlag;
    for (const auto& [flags, answer] :
         {std::pair(YesNo | IconQuestion, kIdYes), {YesNoCancel | DefaultSecond, kIdNo}, {Ok | DefaultThird, kIdOk}}) {
        OnNextDialog([flags = flags](CWDlgClass& box) {
            PressKey(Key::Escape);
            if (flags == (YesNo | IconQuestion))
                box.SendClose();
            for (const CWnd* child : box.GetChildren())
                EXPECT_TRUE(box.GetClientRect().Encloses(child->GetRectInParent()));
            PressKey(Key::Return);
        });
        EXPECT_EQ(MkMessageBox(&dialog, "?", {}, flags), answer);
    }
}

TEST_F(WDlgClassTest, AGripStaysInItsRangeAndRemembersItsPlace) {
    MoveGrip grip;
    grip.Create(&dialog, 300, 200, true);
    grip.SetRange(100, 350);
    grip.RestorePos("List");
    DragMouse(grip, {1, 10}, {190, 10});
    EXPECT_EQ(grip.GetPos(), 348);
    grip.DestroyWindow();
    grip.Create(&dialog, 300, 200, true);
    grip.RestorePos("List");
    EXPECT_EQ(grip.GetPos(), 348);
}

TEST_F(WDlgClassTest, AToolWindowComesBackAsItWasLeft) {
    CTestDialog clock;
    CToolWndList first;
    first.AddToolWnd(&dialog, &clock, "PopClock", false);
    EXPECT_FALSE(first.IsToolWndOpen(&clock));
    first.Toggle(&clock);
    EXPECT_EQ(clock.GetWindowRect().Size(), (CSize{260, 100}));
    clock.MoveWindow({10, 20, 310, 220});
    first.SaveAll();
    clock.DestroyWindow();

    CToolWndList second;
    second.AddToolWnd(&dialog, &clock, "PopClock", false);
    EXPECT_TRUE(clock.IsWindowVisible());
    EXPECT_EQ(clock.GetWindowRect(), (CRect{10, 20, 310, 220}));
    second.Toggle(&clock);
    EXPECT_EQ(settings.GetStringOr("PopClock", "On"), "0");
}
