#include "platform/window/HostedWnd.h"

#include "platform/window/Desktop.h"
#include "platform/window/internal/Hosting.h"
#include "platform/window/internal/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

// The part of an inside (a viewport, a scroll bar) that has had the left button since it went down.
QPointer<QWidget> g_pressedPart;

QWidget* FindPart(QWidget& inside, CPoint point) {
    QWidget* const part = inside.childAt(ToQt(point));
    return part ? part : &inside;
}

void ForwardMouse(CWnd& window, QEvent::Type type, uint32_t keys, CPoint point) {
    QWidget* const inside = GetHosted(window);
    if (!inside)
        return;
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    QWidget* const part =
        !press && g_pressedPart && inside->isAncestorOf(g_pressedPart) ? g_pressedPart.get() : FindPart(*inside, point);
    if (type != QEvent::MouseMove)
        g_pressedPart = press ? part : nullptr;
    QMouseEvent event(type, part->mapFrom(inside, ToQt(point)), ToQt(window.ClientToScreen(point)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      keys & MouseKey::Left ? Qt::LeftButton : Qt::NoButton, ToQtModifiers(GetModifierKeys()));
    QApplication::sendEvent(part, &event);
}

void ForwardPress(CWnd& window, QEvent::Type type, uint32_t keys, CPoint point) {
    const CWndHandle alive = &window;
    window.SetFocus();
    if (alive)
        ForwardMouse(window, type, keys, point);
    // A list that has dropped down has the mouse itself.
    if (alive && !QApplication::activePopupWidget())
        window.SetCapture();
}

void ForwardKey(CWnd& window, int key, uint32_t modifiers, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, ToQtModifiers(modifiers), text);
    if (QWidget* inside = GetHosted(window))
        QApplication::sendEvent(inside, &event);
}

} // namespace

void CHostedWnd::FinishHosting() {
    const WindowState::Ptr state = WindowState::Of(this);
    EnableDoubleClicks();
    state->hosted->setGeometry(ToQt(state->GetClientArea()));
    state->hosted->setFont(ToQt(GetFont()));
    state->hosted->setEnabled(IsWindowEnabled());
    state->hosted->show();
}

void CHostedWnd::SetFont(const CFont& font) {
    CWnd::SetFont(font);
    if (QWidget* inside = GetHosted(*this))
        inside->setFont(ToQt(font));
}

bool CHostedWnd::IsCommandKey(int key) const {
    const bool edits = key == Key::Back || key == Key::Insert || key == Key::Delete;
    const bool moves = (key >= Key::PageUp && key <= Key::Down) || key == Key::F4;
    return edits || moves || (IsCtrlDown() && key >= 'A' && key <= 'Z');
}

ControlColors CHostedWnd::GetColors() {
    return {ControlColors::Kind::Edit, SysColor::WindowText, SysColor::Window};
}

void CHostedWnd::OnPaint(CDC& dc) {
    const ControlColors colors = GetColors();
    dc.FillSolidRect(GetClientRect(), colors.back);
    QWidget* const inside = GetHosted(*this);
    QPalette palette = inside->palette();
    palette.setColor(QPalette::Base, ToQColor(colors.back));
    const ColorRef greyed = GreenOf(colors.back) < 0x80 ? SysColor::ButtonShadow : SysColor::GrayText;
    palette.setColor(QPalette::Text, ToQColor(IsWindowEnabled() ? colors.text : greyed));
    inside->setPalette(palette);
}

void CHostedWnd::OnEnable(bool enabled) {
    GetHosted(*this)->setEnabled(enabled);
}

void CHostedWnd::OnMouseMove(uint32_t keys, CPoint point) {
    if (HasCapture())
        ForwardMouse(*this, QEvent::MouseMove, keys, point);
    else if (FindPart(*GetHosted(*this), point)->cursor().shape() == Qt::IBeamCursor)
        SetCursor(Cursor::IBeam);
}

void CHostedWnd::OnLButtonDown(uint32_t keys, CPoint point) {
    ForwardPress(*this, QEvent::MouseButtonPress, keys, point);
}

void CHostedWnd::OnLButtonDblClk(uint32_t keys, CPoint point) {
    ForwardPress(*this, QEvent::MouseButtonDblClick, keys, point);
}

void CHostedWnd::OnLButtonUp(uint32_t keys, CPoint point) {
    if (!HasCapture())
        return;
    ReleaseCapture();
    ForwardMouse(*this, QEvent::MouseButtonRelease, keys, point);
}

void CHostedWnd::OnRButtonUp(uint32_t, CPoint point) {
    const CWndHandle alive = this;
    SetFocus();
    if (!alive || IsHeadless())
        return;
    QWidget* const inside = GetHosted(*this);
    QWidget* const part = FindPart(*inside, point);
    QContextMenuEvent event(QContextMenuEvent::Mouse, part->mapFrom(inside, ToQt(point)), ToQt(ClientToScreen(point)));
    QApplication::sendEvent(part, &event);
}

bool CHostedWnd::OnMouseWheel(uint32_t, int delta, CPoint point) {
    QWidget* const inside = GetHosted(*this);
    QWidget* const part = FindPart(*inside, point);
    QWheelEvent event(part->mapFrom(inside, ToQt(point)), ToQt(ClientToScreen(point)), {}, {0, delta}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(part, &event);
    return event.isAccepted();
}

void CHostedWnd::OnKeyDown(int key, bool) {
    if (IsCommandKey(key))
        ForwardKey(*this, ToQtKey(key), GetModifierKeys(), {});
}

void CHostedWnd::OnChar(QChar character) {
    const QChar high = std::exchange(m_highSurrogate, character.isHighSurrogate() ? character : QChar());
    if (character == '\r' || character == '\n')
        ForwardKey(*this, Qt::Key_Return, Modifier::None, "\r");
    else if (character.isLowSurrogate() && !high.isNull())
        ForwardKey(*this, Qt::Key_unknown, Modifier::None, QString(high) + character);
    else if (character >= ' ' && !character.isSurrogate() && !IsCtrlDown())
        ForwardKey(*this, Qt::Key_unknown, Modifier::None, character);
}
