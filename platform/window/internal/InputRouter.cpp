#include "platform/window/internal/InputRouter.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QWindow>

namespace {

using Ptr = WindowState::Ptr;

constexpr uint32_t kButtons = MouseKey::Left | MouseKey::Right | MouseKey::Middle;
constexpr int kLeastDraggedSize = 32;

struct FrameDrag {
    uint32_t window = 0;
    HitArea area = HitArea::Client;
    CPoint start;
    CRect startRect;
};

uint32_t g_modifiers = 0;
uint32_t g_buttons = 0;
uint32_t g_hovered = 0;
uint32_t g_lastPressed = 0;
CPoint g_cursorPos;     // of the latest mouse event, where the layer has its windows
CPoint g_desktopPos;    // the same, where the desktop has them, and never clipped
CPoint g_desktopOffset; // from the layer's screen coordinates to the desktop's, as that event found them
CRect g_cursorClip;
uint32_t g_cursorWindow = 0; // the top-level window that shows the cursor
bool g_cursorChosen = false; // by the handler of the current mouse move
FrameDrag g_frameDrag;
bool* g_keyReachedWindow = nullptr;

std::function<bool(const InputMessage&)> g_keyFilter;

void ShowCursor(Cursor cursor) {
    constexpr Qt::CursorShape kShapes[] = {Qt::ArrowCursor,        Qt::IBeamCursor,   Qt::CrossCursor,
                                           Qt::PointingHandCursor, Qt::WaitCursor,    Qt::ForbiddenCursor,
                                           Qt::SizeHorCursor,      Qt::SizeVerCursor, Qt::SizeFDiagCursor,
                                           Qt::SizeBDiagCursor,    Qt::SizeAllCursor, Qt::DragCopyCursor};
    const Ptr top = WindowState::Find(g_cursorWindow);
    QWindow* const native = top ? top->surface->windowHandle() : nullptr;
    if (native && native->cursor().shape() != kShapes[size_t(cursor)])
        native->setCursor(kShapes[size_t(cursor)]);
}

Cursor GetCursorOf(HitArea area) {
    switch (area) {
    case HitArea::Left:
    case HitArea::Right:
        return Cursor::SizeWE;
    case HitArea::Top:
    case HitArea::Bottom:
        return Cursor::SizeNS;
    case HitArea::TopLeft:
    case HitArea::BottomRight:
        return Cursor::SizeNWSE;
    case HitArea::TopRight:
    case HitArea::BottomLeft:
        return Cursor::SizeNESW;
    default:
        return Cursor::Arrow;
    }
}

CRect GetDraggedRect(const FrameDrag& drag, CPoint offset, CSize least) {
    using enum HitArea;
    CRect rect = drag.startRect;
    if (drag.area == Caption)
        return rect.Translated(offset);
    const auto isAny = [&](HitArea a, HitArea b, HitArea c) {
        return drag.area == a || drag.area == b || drag.area == c;
    };
    least = {std::max(least.cx, kLeastDraggedSize), std::max(least.cy, kLeastDraggedSize)};
    if (isAny(Left, TopLeft, BottomLeft))
        rect.left = std::min(rect.left + offset.x, rect.right - least.cx);
    if (isAny(Right, TopRight, BottomRight))
        rect.right = std::max(rect.right + offset.x, rect.left + least.cx);
    if (isAny(Top, TopLeft, TopRight))
        rect.top = std::min(rect.top + offset.y, rect.bottom - least.cy);
    if (isAny(Bottom, BottomLeft, BottomRight))
        rect.bottom = std::max(rect.bottom + offset.y, rect.top + least.cy);
    return rect;
}

// True while a frame drag has the mouse.
bool ContinueFrameDrag() {
    const Ptr window = WindowState::Find(g_frameDrag.window);
    if (!window)
        return false;
    if (g_buttons & MouseKey::Left)
        window->SetRect(GetDraggedRect(g_frameDrag, g_desktopPos - g_frameDrag.start, window->minTrackSize));
    else
        g_frameDrag = {};
    return true;
}

// True when the point belongs to the frame of a borderless window, which has no use for the right button.
bool RouteToFrame(WindowState& top, InputKind kind) {
    const HitArea area = top.AskHitArea(g_cursorPos);
    if (area == HitArea::Client || kind == InputKind::RButtonDown || kind == InputKind::RButtonUp)
        return false;
    ShowCursor(GetCursorOf(area));
    if (kind == InputKind::LButtonDown)
        BeginFrameDrag(top, area);
    return true;
}

// From the target up through its parents and owners; false when one of them consumed the message.
bool PassesPreTranslation(const Ptr& target, const InputMessage& message) {
    if (message.IsKeyboard() && g_keyFilter && g_keyFilter(message))
        return false;
    for (Ptr window = target; window && window->TakesInput(); window = window->parent) {
        if (window->wnd->PreTranslateMessage(message))
            return false;
        if (window->IsTopLevel() && !message.IsKeyboard())
            break;
    }
    return true;
}

void Route(const Ptr& target, InputMessage message) {
    message.target = target->wnd;
    message.modifiers = g_modifiers;
    message.keys = GetMouseKeys();
    message.screenPoint = g_cursorPos;
    message.point = g_cursorPos - target->GetClientOriginOnScreen();
    if (PassesPreTranslation(target, message))
        DispatchInput(message);
}

bool IsPress(InputKind kind) {
    return kind == InputKind::LButtonDown || kind == InputKind::RButtonDown || kind == InputKind::MButtonDown;
}

// The window for a mouse event while nothing has the capture; null when the event is dropped or used up.
Ptr FindMouseTarget(Ptr top, InputKind kind) {
    // While a button is held, events keep coming from the window in which it was pressed.
    if (!top->GetSurfaceRect().Contains(g_cursorPos))
        top = WindowState::TopLevelAt(g_cursorPos);
    if (!top)
        return nullptr;
    if (!top->TakesInput()) {
        ShowCursor(Cursor::Arrow);
        if (const Ptr blocker = IsPress(kind) ? top->FindBlocker() : nullptr)
            blocker->Activate(true);
        return nullptr;
    }
    if (IsPress(kind))
        top->Activate(top != WindowState::GetActive() || !top->surface->isActiveWindow());
    return RouteToFrame(*top, kind) ? nullptr : top->HitTest(g_cursorPos, true);
}

bool HandleSystemKey(WindowState& top, int key) {
    if (top.systemMenu.empty())
        return false;
    if (key == Key::F1 && g_modifiers == Modifier::None)
        top.SendSysCommand(top.systemMenu.front().id);
    else if (key == Key::Space && g_modifiers == Modifier::Alt)
        top.ShowSystemMenu(top.GetClientOriginOnScreen());
    else
        return false;
    return true;
}

} // namespace

Ptr WindowState::HitTest(CPoint screenPoint, bool forMouse) {
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        WindowState& window = **child;
        if (!window.wnd || !(window.style & Style::Visible) || !window.GetScreenRect().Contains(screenPoint))
            continue;
        if (forMouse && (window.style & Style::Disabled))
            continue;
        const Ptr hit = window.HitTest(screenPoint, forMouse);
        if (!forMouse || !hit->wnd->IsMouseTransparent())
            return hit;
    }
    return shared_from_this();
}

Ptr WindowState::TopLevelAt(CPoint screenPoint) {
    Ptr found;
    for (const Ptr& top : TopLevels()) {
        const bool covers = top->IsVisible() && !top->iconic && top->GetSurfaceRect().Contains(screenPoint);
        const bool liesBeneath = found && (found->parent == top || (found->IsFloating() && !top->IsFloating()));
        if (covers && !liesBeneath)
            found = top;
    }
    return found;
}

Ptr WindowState::GetHovered() {
    return Find(g_hovered);
}

void WindowState::SetHovered(const Ptr& window) {
    const Ptr previous = GetHovered();
    if (previous == window)
        return;
    g_hovered = window ? window->id : 0;
    const auto tellFrame = [](const Ptr& host, CWndFrame::Event event) {
        if (host && host->wnd && host->wnd->m_frame) {
            host->InvalidateFrame();
            host->wnd->m_frame->OnMessage(event);
        }
    };
    tellFrame(previous, CWndFrame::Event::MouseLeft);
    if (previous && previous->wnd)
        previous->wnd->OnMouseLeave();
    tellFrame(window, CWndFrame::Event::MouseEntered);
}

void WindowState::Deliver(const InputMessage& message) {
    switch (message.kind) {
    case InputKind::KeyDown:
        if (g_keyReachedWindow)
            *g_keyReachedWindow = true;
        if (!HandleSystemKey(GetTop(), message.key))
            wnd->OnKeyDown(message.key, message.repeat);
        return;
    case InputKind::KeyUp:
        return wnd->OnKeyUp(message.key);
    case InputKind::Char:
        return wnd->OnChar(message.character);
    case InputKind::MouseMove:
        return wnd->OnMouseMove(message.keys, message.point);
    case InputKind::LButtonDown:
        return wnd->OnLButtonDown(message.keys, message.point);
    case InputKind::LButtonUp:
        return wnd->OnLButtonUp(message.keys, message.point);
    case InputKind::LButtonDblClk:
        return wnd->OnLButtonDblClk(message.keys, message.point);
    case InputKind::RButtonDown:
        return wnd->OnRButtonDown(message.keys, message.point);
    case InputKind::RButtonUp:
        return wnd->OnRButtonUp(message.keys, message.point);
    case InputKind::MButtonDown:
        return wnd->OnMButtonDown(message.keys, message.point);
    case InputKind::MButtonUp:
        return wnd->OnMButtonUp(message.keys, message.point);
    case InputKind::MouseWheel:
        for (WindowState* window = this; window->wnd; window = window->parent.get()) {
            const CPoint point = message.screenPoint - window->GetClientOriginOnScreen();
            if (window->wnd->OnMouseWheel(message.keys, message.wheelDelta, point) || window->IsTopLevel())
                break;
        }
        return;
    }
}

void DispatchInput(const InputMessage& message) {
    const Ptr target = WindowState::Find(message.target.GetId());
    if (target && target->wnd)
        target->Deliver(message);
}

void SetKeyFilter(std::function<bool(const InputMessage&)> filter) {
    g_keyFilter = std::move(filter);
}

void InjectKey(InputKind kind, int key, uint32_t modifiers, const QString& text, bool repeat, bool keypad) {
    g_modifiers = modifiers;
    Ptr target = WindowState::GetFocus();
    if (!target)
        target = WindowState::GetActive();
    if (!target || !target->TakesInput())
        return;

    bool typesText = kind == InputKind::Char;
    if (!typesText) {
        const QScopedValueRollback pending(g_keyReachedWindow, &typesText);
        Route(target, {.kind = kind, .key = key, .repeat = repeat, .keypad = keypad});
    }
    if (!typesText || (modifiers & Modifier::Alt))
        return;
    for (const QChar character : text) {
        if (target->TakesInput())
            Route(target, {.kind = InputKind::Char, .character = character, .repeat = repeat});
    }
}

void InjectMouse(CWnd& topLevel, InputKind kind, CPoint screenPoint, uint32_t keys, int wheelDelta, bool secondClick,
                 std::optional<CPoint> surfacePoint) {
    const Ptr source = WindowState::Of(topLevel.GetTopLevel());
    if (!source)
        return;
    SetHeldKeys(keys);
    g_cursorWindow = source->id;
    // Where the event lies in its window tells what the user pointed at: the desktop may have moved the window before
    // the layer has heard of it.
    const CPoint point = surfacePoint ? source->GetSurfaceRect().TopLeft() + *surfacePoint : screenPoint;
    g_desktopPos = screenPoint;
    g_desktopOffset = screenPoint - point;
    g_cursorPos = g_cursorClip.IsEmpty() ? point
                                         : CPoint{std::clamp(point.x, g_cursorClip.left, g_cursorClip.right - 1),
                                                  std::clamp(point.y, g_cursorClip.top, g_cursorClip.bottom - 1)};
    if (ContinueFrameDrag())
        return;

    const Ptr capture = WindowState::GetCapture();
    const Ptr target = capture ? capture : FindMouseTarget(source, kind);
    WindowState::SetHovered(target);
    if (!target || !target->TakesInput())
        return;
    if (kind == InputKind::LButtonDown) {
        const bool sameWindow = std::exchange(g_lastPressed, target->id) == target->id;
        if (secondClick && sameWindow && target->WantsDoubleClicks())
            kind = InputKind::LButtonDblClk;
    }
    g_cursorChosen = false;
    Route(target, {.kind = kind, .wheelDelta = wheelDelta});
    if (kind == InputKind::MouseMove && !capture && !g_cursorChosen)
        ShowCursor(target->GetCursor());
}

void BeginFrameDrag(WindowState& top, HitArea area) {
    if (top.zoomed)
        return;
    WindowState::SetCapture(nullptr);
    // Both where the desktop shows them, so that the window follows the pointer from the place where it was taken.
    g_frameDrag = {top.id, area, g_desktopPos, top.rect.Translated(g_desktopOffset)};
}

void YieldMouse() {
    WindowState::SetCapture(nullptr);
    g_buttons = 0;
    g_frameDrag = {};
    g_cursorClip = {};
}

void RouteMouseLeave() {
    if (!WindowState::GetCapture())
        WindowState::SetHovered(nullptr);
}

void SetHeldKeys(uint32_t mouseKeys) {
    g_buttons = mouseKeys & kButtons;
    g_modifiers = (g_modifiers & Modifier::Alt) | (mouseKeys & MouseKey::Shift ? Modifier::Shift : 0) |
                  (mouseKeys & MouseKey::Ctrl ? Modifier::Ctrl : 0);
}

void SetAltHeld(bool held) {
    g_modifiers = held ? g_modifiers | Modifier::Alt : g_modifiers & ~Modifier::Alt;
}

uint32_t GetModifierKeys() {
    return g_modifiers;
}

uint32_t GetMouseKeys() {
    return g_buttons | (IsShiftDown() ? MouseKey::Shift : 0) | (IsCtrlDown() ? MouseKey::Ctrl : 0);
}

CPoint GetCursorPos() {
    return IsHeadless() ? g_cursorPos : FromQt(QCursor::pos());
}

void ClipCursor(const CRect& screenRect) {
    g_cursorClip = screenRect;
}

void SetCursor(Cursor cursor) {
    g_cursorChosen = true;
    ShowCursor(cursor);
}

CWaitCursor::CWaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}
