#include "platform/window/internal/KeyCodes.h"

#include "platform/window/Input.h"
#include "platform/window/internal/Native.h"

#include <QKeyEvent>

namespace {

struct KeyPair {
    int toolkit;
    int code;
};

// Where two keys share a code, the first is the one that the code stands for.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, Key::Back},    {Qt::Key_Tab, Key::Tab},           {Qt::Key_Backtab, Key::Tab},
    {Qt::Key_Return, Key::Return},     {Qt::Key_Enter, Key::Return},      {Qt::Key_Shift, Key::Shift},
    {Qt::Key_Control, Key::Control},   {Qt::Key_Alt, Key::Alt},           {Qt::Key_Pause, Key::Pause},
    {Qt::Key_CapsLock, Key::CapsLock}, {Qt::Key_Escape, Key::Escape},     {Qt::Key_Space, Key::Space},
    {Qt::Key_PageUp, Key::PageUp},     {Qt::Key_PageDown, Key::PageDown}, {Qt::Key_End, Key::End},
    {Qt::Key_Home, Key::Home},         {Qt::Key_Left, Key::Left},         {Qt::Key_Up, Key::Up},
    {Qt::Key_Right, Key::Right},       {Qt::Key_Down, Key::Down},         {Qt::Key_Insert, Key::Insert},
    {Qt::Key_Delete, Key::Delete},     {Qt::Key_Menu, Key::Menu},         {Qt::Key_Plus, Key::Plus},
    {Qt::Key_Equal, Key::Plus},        {Qt::Key_Comma, Key::Comma},       {Qt::Key_Minus, Key::Minus},
    {Qt::Key_Underscore, Key::Minus},  {Qt::Key_Period, Key::Period},     {Qt::Key_Semicolon, Key::Semicolon},
};

constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, Key::Multiply}, {Qt::Key_Plus, Key::Add},      {Qt::Key_Minus, Key::Subtract},
    {Qt::Key_Period, Key::Decimal},    {Qt::Key_Comma, Key::Decimal}, {Qt::Key_Slash, Key::Divide},
};

// X11's codes of the keys 1 to 9 and 0 above the letters, which are digit keys whatever Shift makes them type.
constexpr quint32 kFirstDigitScanCode = 10;
constexpr quint32 kLastDigitScanCode = 19;

bool IsDigit(int key) {
    return key >= '0' && key <= '9';
}

int FindCode(std::span<const KeyPair> table, int toolkitKey) {
    const auto found = std::ranges::find(table, toolkitKey, &KeyPair::toolkit);
    return found == table.end() ? 0 : found->code;
}

} // namespace

int ToKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (IsDigit(key))
            return Key::Numpad0 + (key - '0');
        if (const int code = FindCode(kKeypadKeys, key))
            return code;
    }
    if (IsDigit(key) || (key >= 'A' && key <= 'Z'))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return Key::F1 + (key - Qt::Key_F1);
    if (event.nativeScanCode() >= kFirstDigitScanCode && event.nativeScanCode() <= kLastDigitScanCode)
        return '0' + int(event.nativeScanCode() - kFirstDigitScanCode + 1) % 10;
    const int code = FindCode(kKeys, key);
    return code != 0 ? code : Key::Other;
}

int ToQtKey(int key) {
    if (key >= Key::F1 && key <= Key::F12)
        return Qt::Key_F1 + (key - Key::F1);
    const auto found = std::ranges::find(kKeys, key, &KeyPair::code);
    if (found != std::end(kKeys))
        return found->toolkit;
    return IsDigit(key) || (key >= 'A' && key <= 'Z') ? key : int(Qt::Key_unknown);
}

uint32_t ToModifiers(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? Modifier::Shift : 0) |
           (modifiers & Qt::ControlModifier ? Modifier::Ctrl : 0) | (modifiers & Qt::AltModifier ? Modifier::Alt : 0);
}

Qt::KeyboardModifiers ToQtModifiers(uint32_t modifiers) {
    Qt::KeyboardModifiers result;
    result.setFlag(Qt::ShiftModifier, modifiers & Modifier::Shift);
    result.setFlag(Qt::ControlModifier, modifiers & Modifier::Ctrl);
    result.setFlag(Qt::AltModifier, modifiers & Modifier::Alt);
    return result;
}

uint32_t ToMouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    return (buttons & Qt::LeftButton ? MouseKey::Left : 0) | (buttons & Qt::RightButton ? MouseKey::Right : 0) |
           (buttons & Qt::MiddleButton ? MouseKey::Middle : 0) | (modifiers & Qt::ShiftModifier ? MouseKey::Shift : 0) |
           (modifiers & Qt::ControlModifier ? MouseKey::Ctrl : 0);
}
