#include "platform/window/internal/WindowState.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace {

uint32_t g_focus = 0;
uint32_t g_active = 0;
uint32_t g_capture = 0;
// While the user works in another program, ours only remembers where its focus should go.
bool g_programActive = true;

void RefreshFocusLook(WindowState& window) {
    window.InvalidateFrame();
    window.SetCaret(window.caret);
    if (!window.IsTopLevel())
        window.parent->InvalidateFrame();
}

bool CanBeActive(const WindowState& window) {
    return window.TakesInput() && window.IsVisible() && !window.IsFloating();
}

// The owner if possible, else the window that was active most recently.
WindowState::Ptr FindSuccessor(const WindowState& leaving) {
    if (leaving.parent && CanBeActive(*leaving.parent))
        return leaving.parent;
    const auto& tops = WindowState::TopLevels();
    const auto found = std::find_if(tops.rbegin(), tops.rend(), [](const auto& top) { return CanBeActive(*top); });
    return found == tops.rend() ? nullptr : *found;
}

WindowState::Ptr GetRememberedFocus(WindowState& top) {
    const WindowState::Ptr last = WindowState::Find(top.lastFocus);
    return last && last->TakesInput() ? last : top.shared_from_this();
}

} // namespace

WindowState::Ptr WindowState::GetFocus() {
    return Find(g_focus);
}

WindowState::Ptr WindowState::GetActive() {
    return Find(g_active);
}

WindowState::Ptr WindowState::GetCapture() {
    return Find(g_capture);
}

void WindowState::SetCapture(const Ptr& window) {
    const Ptr previous = GetCapture();
    g_capture = window ? window->id : 0;
    UpdateNativeGrab();
    if (previous && previous != window && previous->wnd)
        previous->wnd->OnCaptureLost();
}

// Other windows capture only while a button is held, which the display does by itself.
void WindowState::UpdateNativeGrab() {
    static QPointer<QWindow> grabbing;
    const Ptr capture = GetCapture();
    const bool wanted = capture && capture->GetTop().IsFloating() && capture->IsVisible() && !IsHeadless();
    QWindow* const window = wanted ? capture->GetTop().surface->windowHandle() : nullptr;
    if (window == grabbing)
        return;
    if (grabbing)
        grabbing->setMouseGrabEnabled(false);
    grabbing = window;
    if (grabbing)
        grabbing->setMouseGrabEnabled(true);
}

void WindowState::MoveFocus(const Ptr& next) {
    const Ptr previous = GetFocus();
    if (previous == next)
        return;
    g_focus = next ? next->id : 0;
    if (next) {
        next->GetTop().lastFocus = next->id;
        (next->hosted ? next->hosted : next->GetTop().surface.get())->setFocus();
        RefreshFocusLook(*next);
    }
    if (previous && previous->wnd) {
        RefreshFocusLook(*previous);
        previous->wnd->OnKillFocus(next ? next->wnd : nullptr);
    }
    if (next && next->wnd && g_focus == next->id)
        next->wnd->OnSetFocus(previous ? previous->wnd : nullptr);
}

void WindowState::SetFocus() {
    if (!TakesInput())
        return;
    WindowState& top = GetTop();
    top.lastFocus = id;
    if (top.IsFloating() || top.id == g_active)
        MoveFocus(shared_from_this());
    else if (g_programActive)
        top.Activate(true);
}

void WindowState::Activate(bool native) {
    if (IsFloating() || !TakesInput())
        return;
    const Ptr self = shared_from_this();
    if (native && IsVisible() && !IsHeadless()) {
        surface->raise();
        surface->activateWindow();
    }
    if (g_active == id)
        return;

    const Ptr previous = GetActive();
    g_active = id;
    std::erase(TopLevels(), self);
    TopLevels().push_back(self);
    if (!std::exchange(g_programActive, true)) {
        for (const Ptr& top : std::vector(TopLevels())) {
            if (top->wnd)
                top->wnd->OnActivateApp(true);
        }
    }
    if (previous && previous->wnd)
        previous->wnd->OnActivate(false);
    if (g_active == id)
        MoveFocus(GetRememberedFocus(*this));
    if (g_active == id && wnd)
        wnd->OnActivate(true);
}

void WindowState::DeactivateProgram() {
    if (!std::exchange(g_programActive, false))
        return;
    const Ptr previous = GetActive();
    g_active = 0;
    MoveFocus(nullptr);
    if (previous && previous->wnd)
        previous->wnd->OnActivate(false);
    for (const Ptr& top : std::vector(TopLevels())) {
        if (top->wnd)
            top->wnd->OnActivateApp(false);
    }
}

WindowState::Ptr WindowState::FindBlocker() {
    const auto& tops = TopLevels();
    for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
        if ((*top)->parent.get() != this || (*top)->IsFloating() || !(*top)->IsVisible())
            continue;
        return (*top)->TakesInput() ? *top : (*top)->FindBlocker();
    }
    return nullptr;
}

void WindowState::GiveUpCapture() {
    if (Contains(GetCapture()))
        SetCapture(nullptr);
}

void WindowState::GiveUpFocus() {
    const bool hasFocus = Contains(GetFocus());
    if (!hasFocus && g_active != id)
        return;
    const Ptr active = GetActive();
    const Ptr next = !IsTopLevel()            ? parent
                     : IsFloating() && active ? GetRememberedFocus(*active)
                                              : FindSuccessor(*this);

    if (!wnd) {
        // Inside a destructor, where the objects around may be half gone too: no handler is safe to call now.
        g_focus = 0;
        if (next && next->wnd)
            next->wnd->Post([next = next.get()] {
                if (!GetFocus())
                    GetRememberedFocus(next->GetTop())->SetFocus();
            });
    } else if (next && next->IsTopLevel() && g_active == id) {
        next->Activate(true);
    } else {
        MoveFocus(next && next->wnd && !next->destroying ? next : nullptr);
    }
    if (g_active == id)
        g_active = 0;
}
