#pragma once

#include "platform/system/Geometry.h"
#include "platform/window/WndHandle.h"

#include <optional>

// Key codes. A letter is its capital ('A') and a digit itself ('7').
namespace Key {
// clang-format off
enum : int {
    Back = 8, Tab = 9, Return = 13, Shift = 16, Control, Alt, Pause, CapsLock, Escape = 27,
    Space = 32, PageUp, PageDown, End, Home, Left, Up, Right, Down, Insert = 45, Delete, Menu = 93,
    Numpad0 = 96, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    Multiply, Add, Subtract = 109, Decimal, Divide,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Semicolon = 186, Plus, Comma, Minus, Period,
    Other = 255, // a key known only by the character it types
};
// clang-format on
} // namespace Key

namespace Modifier {
constexpr uint32_t None = 0;
constexpr uint32_t Shift = 1;
constexpr uint32_t Ctrl = 2;
constexpr uint32_t Alt = 4;
} // namespace Modifier

// The buttons and keys held during a mouse event or a drag.
namespace MouseKey {
constexpr uint32_t Left = 1;
constexpr uint32_t Right = 2;
constexpr uint32_t Shift = 4;
constexpr uint32_t Ctrl = 8;
constexpr uint32_t Middle = 16;
} // namespace MouseKey

// One notch of the wheel, turned away from the user.
constexpr int kWheelDelta = 120;

enum class InputKind {
    KeyDown, // also with Alt held
    KeyUp,
    Char, // follows a KeyDown that reached its window, unless Alt is held; Ctrl+letter gives the control character
    MouseMove,
    LButtonDown,
    LButtonUp,
    LButtonDblClk,
    RButtonDown,
    RButtonUp,
    MButtonDown,
    MButtonUp,
    MouseWheel,
};

// One key or mouse event on its way to a window.
struct InputMessage {
    InputKind kind = InputKind::MouseMove;
    CWndHandle target;
    int key = 0;
    QChar character;
    bool repeat = false;    // the key is held down and repeats
    bool keypad = false;    // the key lies on the numeric keypad, which tells the two Return keys apart
    uint32_t modifiers = 0; // Modifier bits
    uint32_t keys = 0;      // MouseKey bits
    CPoint point;           // in the target's client coordinates
    CPoint screenPoint;
    int wheelDelta = 0;

    bool IsKeyboard() const { return kind <= InputKind::Char; }
    bool IsKeyDown(int wanted) const { return kind == InputKind::KeyDown && key == wanted; }
};

// The Modifier and MouseKey bits as of the input event being handled.
uint32_t GetModifierKeys();
uint32_t GetMouseKeys();
inline bool IsShiftDown() {
    return GetModifierKeys() & Modifier::Shift;
}
inline bool IsCtrlDown() {
    return GetModifierKeys() & Modifier::Ctrl;
}
inline bool IsAltDown() {
    return GetModifierKeys() & Modifier::Alt;
}

// What the keypad's decimal key types, whatever the keyboard's layout says.
void SetKeypadDecimalText(const QString& text);

// In screen coordinates.
CPoint GetCursorPos();
// Keeps the points of mouse events within a screen rectangle, until an empty one is given.
void ClipCursor(const CRect& screenRect);

enum class Cursor { Arrow, IBeam, Cross, Hand, Wait, No, SizeWE, SizeNS, SizeNWSE, SizeNESW, SizeAll, DragCopy };

// From a mouse handler: shows this cursor until the mouse moves again. For a lasting one see CWnd::SetDefaultCursor.
void SetCursor(Cursor cursor);

// Shows the wait cursor over all windows while it lives.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// The program's own shortcuts: the filter sees every key before any window does, until an empty one is set.
// True consumes the key.
void SetKeyFilter(std::function<bool(const InputMessage&)> filter);

// Enters raw input exactly as the display does: the layer finds the target, pre-translates and dispatches.
// For the mouse `kind` is never LButtonDblClk; `secondClick` tells that the press completes a double click.
// `screenPoint` is where the desktop saw the pointer, and moves a dragged frame. `surfacePoint`, where the display
// gives it, is the same place in the top-level window's surface, and finds the target: the desktop may have moved the
// window, and delivered the event there, before the program hears of the move.
void InjectKey(InputKind kind, int key, uint32_t modifiers, const QString& text = {}, bool repeat = false,
               bool keypad = false);
void InjectMouse(CWnd& topLevel, InputKind kind, CPoint screenPoint, uint32_t keys, int wheelDelta = 0,
                 bool secondClick = false, std::optional<CPoint> surfacePoint = std::nullopt);

// Calls the target's handler, with no pre-translation. For a PreTranslateMessage that keeps a key from its parents.
void DispatchInput(const InputMessage& message);
