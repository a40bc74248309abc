#include "platform/window/internal/InputFilter.h"

#include "platform/window/DragDrop.h"
#include "platform/window/internal/InputRouter.h"
#include "platform/window/internal/KeyCodes.h"
#include "platform/window/internal/Surface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {

// The desktop's focus is nowhere for a moment while it passes from one of our windows to another.
constexpr int kDeactivationDelayMs = 150;
constexpr int kDoubleClickDistance = 4;

static_assert(DropEffect::Copy == Qt::CopyAction && DropEffect::Move == Qt::MoveAction &&
              DropEffect::Link == Qt::LinkAction);

std::optional<InputKind> GetKind(const QMouseEvent& event) {
    const bool press = event.type() == QEvent::MouseButtonPress;
    switch (event.button()) {
    case Qt::NoButton:
        return InputKind::MouseMove;
    case Qt::LeftButton:
        return press ? InputKind::LButtonDown : InputKind::LButtonUp;
    case Qt::RightButton:
        return press ? InputKind::RButtonDown : InputKind::RButtonUp;
    case Qt::MiddleButton:
        return press ? InputKind::MButtonDown : InputKind::MButtonUp;
    default:
        return std::nullopt;
    }
}

void InjectPointer(WindowState& top, InputKind kind, const QSinglePointEvent& event, int wheelDelta, bool secondClick) {
    SetAltHeld(event.modifiers() & Qt::AltModifier);
    InjectMouse(*top.wnd, kind, FromQt(event.globalPosition().toPoint()),
                ToMouseKeys(event.buttons(), event.modifiers()), wheelDelta, secondClick,
                FromQt(event.position().toPoint()));
}

QString g_keypadDecimalText;

QString GetTypedText(int key, const QKeyEvent& event) {
    if (key == Key::Decimal && !g_keypadDecimalText.isEmpty())
        return g_keypadDecimalText;
    return key == Key::Delete ? QString() : event.text();
}

} // namespace

void SetKeypadDecimalText(const QString& text) {
    g_keypadDecimalText = text;
}

CInputFilter::CInputFilter() {
    qApp->installEventFilter(this);
    if (IsHeadless())
        return;
    m_deactivation.setSingleShot(true);
    connect(&m_deactivation, &QTimer::timeout, this, [] {
        if (!QGuiApplication::focusWindow() && !QApplication::activePopupWidget())
            WindowState::DeactivateProgram();
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &CInputFilter::OnFocusWindowChanged);
}

void CInputFilter::OnFocusWindowChanged(QWindow* window) {
    if (!window) {
        m_deactivation.start(kDeactivationDelayMs);
        return;
    }
    m_deactivation.stop();
    const WindowState::Ptr top = CSurface::FindTopLevel(window);
    if (!top || !top->IsVisible())
        return;
    if (top->TakesInput())
        top->Activate(false);
    else if (const WindowState::Ptr blocker = top->FindBlocker())
        blocker->Activate(true);
}

bool CInputFilter::eventFilter(QObject* receiver, QEvent* event) {
    // An open menu or drop-down is the toolkit's, and gets all input through whichever window it arrives.
    if (!receiver->isWindowType() || QApplication::activePopupWidget())
        return false;
    const WindowState::Ptr top = CSurface::FindTopLevel(receiver);
    return top && top->wnd && (FilterInput(*top, *event) || FilterDrag(*top, *event));
}

bool CInputFilter::FilterInput(WindowState& top, QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        OnMouse(top, static_cast<QMouseEvent&>(event));
        return true;
    case QEvent::Wheel:
        if (const auto& wheel = static_cast<QWheelEvent&>(event); wheel.angleDelta().y() != 0)
            InjectPointer(top, InputKind::MouseWheel, wheel, wheel.angleDelta().y(), false);
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        OnKey(top, static_cast<QKeyEvent&>(event));
        return true;
    case QEvent::Leave:
        if (top.Contains(WindowState::GetHovered()))
            RouteMouseLeave();
        return true;
    case QEvent::MouseButtonDblClick: // comes on top of the second press
    case QEvent::Enter:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool CInputFilter::FilterDrag(WindowState& top, QEvent& event) {
    switch (event.type()) {
    case QEvent::DragEnter:
        // Read once, since another program's data takes a round trip; a move follows at once.
        m_dragData = FromMimeData(static_cast<QDropEvent&>(event).mimeData());
        event.accept();
        return true;
    case QEvent::DragMove:
    case QEvent::Drop:
        OnDrag(top, static_cast<QDropEvent&>(event));
        return true;
    case QEvent::DragLeave:
        InjectDrag(*top.wnd, DragStep::Leave, {}, {}, 0);
        return true;
    default:
        return false;
    }
}

void CInputFilter::OnMouse(WindowState& top, const QMouseEvent& event) {
    if (const std::optional<InputKind> kind = GetKind(event))
        InjectPointer(top, *kind, event, 0, kind == InputKind::LButtonDown && IsSecondClick(event));
}

bool CInputFilter::IsSecondClick(const QMouseEvent& event) {
    const QPoint point = event.globalPosition().toPoint();
    const bool second = m_firstClickTime &&
                        event.timestamp() - *m_firstClickTime <= quint64(QApplication::doubleClickInterval()) &&
                        (point - m_firstClickPoint).manhattanLength() <= kDoubleClickDistance;
    m_firstClickTime = second ? std::nullopt : std::optional(event.timestamp());
    m_firstClickPoint = point;
    return second;
}

void CInputFilter::OnKey(WindowState& top, const QKeyEvent& event) {
    const bool press = event.type() == QEvent::KeyPress;
    if (!press && event.isAutoRepeat())
        return;
    // Without a window manager nothing else may have said that the keyboard is here.
    if (press && !WindowState::GetActive()) {
        const WindowState::Ptr blocker = top.TakesInput() ? nullptr : top.FindBlocker();
        (blocker ? *blocker : top).Activate(false);
    }
    const int key = ToKeyCode(event);
    InjectKey(press ? InputKind::KeyDown : InputKind::KeyUp, key, ToModifiers(event.modifiers()),
              GetTypedText(key, event), event.isAutoRepeat(), event.modifiers().testFlag(Qt::KeypadModifier));
}

void CInputFilter::OnDrag(WindowState& top, QDropEvent& event) {
    const uint32_t offered = event.possibleActions().toInt() & DropEffect::All;
    const bool foreignFiles = !event.source() && !m_dragData.files.isEmpty();
    const CDataObject data = m_dragData;
    const CPoint point = top.GetSurfaceRect().TopLeft() + FromQt(event.position().toPoint());
    const uint32_t effect =
        InjectDrag(*top.wnd, event.type() == QEvent::Drop ? DragStep::Drop : DragStep::Over, data, point,
                   ToMouseKeys(event.buttons(), event.modifiers()), offered | (foreignFiles ? DropEffect::Link : 0));
    // A file manager that is told of a move deletes the files.
    event.setDropAction(effect != DropEffect::None && foreignFiles ? Qt::CopyAction : Qt::DropAction(effect));
    event.setAccepted(effect != DropEffect::None);
}
