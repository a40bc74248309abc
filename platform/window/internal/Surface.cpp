#include "platform/window/internal/Surface.h"

#include <QCloseEvent>
#include <QPainter>
#include <QWindow>

namespace {

Qt::WindowFlags GetCaptionFlags(const WindowState& state) {
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (state.exStyle & ExStyle::ToolWindow)
        flags |= Qt::Tool;
    else
        flags |= state.parent && !(state.style & Style::MinimizeBox) ? Qt::Dialog : Qt::Window;
    if (state.style & Style::SysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::WindowMinimizeButtonHint, state.style & Style::MinimizeBox);
    flags.setFlag(Qt::WindowMaximizeButtonHint, state.style & Style::MaximizeBox);
    return flags;
}

Qt::WindowFlags GetFlags(const WindowState& state) {
    if (!state.IsTopLevel())
        return Qt::Widget;
    if (state.IsFloating())
        return Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus;
    const bool captioned = (state.style & Style::Caption) == Style::Caption;
    Qt::WindowFlags flags = captioned ? GetCaptionFlags(state) : Qt::Window | Qt::FramelessWindowHint;
    return flags.setFlag(Qt::WindowStaysOnTopHint, state.exStyle & ExStyle::TopMost);
}

QWidget* GetParentWidget(const WindowState& state) {
    return state.parent ? state.parent->surface.get() : nullptr;
}

} // namespace

CSurface::CSurface(WindowState& state) : QWidget(GetParentWidget(state), GetFlags(state)), m_state(state) {
    hide();
    // Composed characters reach only a widget that takes input-method events.
    setAttribute(Qt::WA_InputMethodEnabled, state.IsTopLevel());
    setAcceptDrops(state.IsTopLevel());
}

WindowState::Ptr CSurface::FindTopLevel(const QObject* nativeWindow) {
    for (const WindowState::Ptr& top : WindowState::TopLevels()) {
        if (nativeWindow && top->surface->windowHandle() == nativeWindow)
            return top;
    }
    return nullptr;
}

bool CSurface::event(QEvent* event) {
    // A child that was moved or shown holds what lay there before until it has painted: the toolkit shows the pictures
    // only once the paints due have been done.
    if (event->type() == QEvent::UpdateRequest)
        WindowState::PaintScheduled();
    return QWidget::event(event);
}

void CSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_state.Blit(painter, event->region());
}

void CSurface::moveEvent(QMoveEvent*) {
    FollowDesktop(&WindowState::AdoptNativeGeometry);
}

void CSurface::resizeEvent(QResizeEvent*) {
    FollowDesktop(&WindowState::AdoptNativeGeometry);
}

void CSurface::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange)
        FollowDesktop(&WindowState::AdoptNativeState);
}

void CSurface::FollowDesktop(void (WindowState::*adopt)()) {
    const WindowState::Ptr state = WindowState::Find(m_state.id);
    if (state && isWindow() && isVisible() && !state->placing && !state->IsFloating() && !IsHeadless())
        (*state.*adopt)();
}

void CSurface::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_state.wnd && m_state.TakesInput())
        m_state.wnd->PostClose();
}

void CSurface::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty())
        InjectKey(InputKind::Char, Key::Other, Modifier::None, event->commitString());
}
