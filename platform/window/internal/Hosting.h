#pragma once

#include "platform/window/internal/WindowState.h"

// Makes the inside of a stock control; its window owns it.
template <class Widget>
Widget* Host(CWnd& window) {
    const WindowState::Ptr state = WindowState::Of(&window);
    auto* const widget = new Widget(state->surface.get());
    state->hosted = widget;
    return widget;
}

// Null when the control has no window, or another kind of inside.
template <class Widget = QWidget>
Widget* GetHosted(const CWnd& window) {
    const WindowState::Ptr state = WindowState::Of(&window);
    return state ? dynamic_cast<Widget*>(state->hosted) : nullptr;
}

// A slot that sends the control's parent a CommandCode while the control has its window.
inline auto CommandSender(CWnd& control, int code) {
    return [window = control.GetHandle(), code] {
        if (window)
            window->NotifyParent(code);
    };
}
