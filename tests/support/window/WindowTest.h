#pragma once

#include "common/kit/WDlgClass.h"
#include "platform/window/Application.h"
#include "platform/window/DragDrop.h"
#include "platform/window/Menu.h"
#include "tests/support/TestSupport.h"

// Windows inside a test process: offscreen, with input that takes the same road as the user's.
// Name test_window_support under TEST in the folder's CMakeLists.txt.

// Starts the window system for this process, once.
void EnsureWindowSystem();

// A dialog that records what its children tell it. Escape and Enter leave it open.
class CTestDialog : public CWDlgClass {
public:
    struct Command {
        int id;
        int code = CommandCode::Clicked;
        bool operator==(const Command&) const = default;
    };

    explicit CTestDialog(CSize client = {400, 300}) { m_clientSize = client; }

    std::vector<Command> commands;
    std::function<intptr_t(NotifyHeader&)> onNotify;
    std::function<void(ScrollCode, int position)> onScroll;

protected:
    bool OnCommand(int id, int code, CWnd* sender) override;
    intptr_t OnNotify(NotifyHeader& record) override { return onNotify ? onNotify(record) : 0; }
    void OnHScroll(ScrollCode code, int position, CWnd* bar) override { OnVScroll(code, position, bar); }
    void OnVScroll(ScrollCode code, int position, CWnd* bar) override;
};

// Gives each test the window system, Castora's theme and an empty clipboard. Make windows in the test, or as members
// of a derived fixture.
class WindowTest : public testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;
};

// The mouse, at a client point of a window; whatever lies there, or has the capture, gets it.
// `keys` may hold MouseKey::Shift and MouseKey::Ctrl.
void MouseMove(CWnd& window, CPoint point, uint32_t keys = 0);
void MouseDown(CWnd& window, CPoint point, uint32_t button = MouseKey::Left, uint32_t keys = 0);
void MouseUp(CWnd& window, CPoint point, uint32_t button = MouseKey::Left, uint32_t keys = 0);
void Click(CWnd& window, CPoint point, uint32_t keys = 0);
// In its middle.
void Click(CWnd& window);
void DoubleClick(CWnd& window, CPoint point);
void RightClick(CWnd& window, CPoint point);
void DragMouse(CWnd& window, CPoint from, CPoint to, uint32_t keys = 0);
void TurnWheel(CWnd& window, CPoint point, int delta);

// The keyboard; the focused window gets it. `modifiers` are Modifier bits.
void PressKey(int key, uint32_t modifiers = 0);
void TypeText(const QString& text);

// Drags data over a client point and drops it there. Returns the effect.
uint32_t DropOn(CWnd& window, CPoint point, const CDataObject& data, uint32_t keys = 0);

// Has the next popup menu answered with the item of that text ("Sub/Item" inside a submenu; "&" and shortcuts are left
// out). The test fails if there is no such item or it is greyed.
void ChooseFromNextMenu(const QString& path);

// Runs `action` inside the next modal dialog that opens, which it must end. Calls queue up, one dialog each. A modal
// dialog or message box that opens while none is awaited fails the test with its text and ends with kIdCancel.
void OnNextDialog(std::function<void(CWDlgClass&)> action);
// Presses that button of the next modal dialog or message box.
void AnswerNextDialog(int id);
// Types `name` into the next Open or Save As dialog, selects the row of that name if its folder shows one, and presses
// OK; the test fails if the dialog stays open.
void ChooseNextFile(const QString& name);

// The colour at a client point, after painting what is invalid.
ColorRef PixelAt(CWnd& window, CPoint point);
// Writes <name>.png into the folder $CASTORA_SCREENSHOTS, when that is set.
void SaveScreenshot(CWnd& window, const QString& name);
