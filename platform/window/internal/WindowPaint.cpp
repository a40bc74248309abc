#include "platform/window/Desktop.h"
#include "platform/window/internal/WindowState.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

constexpr int kCaretBlinkMs = 530;
// "Paint now" goes straight to the screen only when the message loop has not had its turn for this long.
constexpr std::chrono::milliseconds kFlushInterval(40);

bool g_paintScheduled = false;
bool g_caretLit = false;
std::optional<std::chrono::steady_clock::time_point> g_unflushedSince;

void RefreshCaret(const WindowState& window) {
    window.surface->update(ToQt(window.caret.Translated(window.frameWidth, window.frameWidth)));
}

void RestartBlinking() {
    static QTimer* const timer = [] {
        auto* blink = new QTimer(QCoreApplication::instance());
        QObject::connect(blink, &QTimer::timeout, [blink] {
            g_caretLit = !g_caretLit;
            const WindowState::Ptr focus = WindowState::GetFocus();
            if (focus && !focus->caret.IsEmpty())
                RefreshCaret(*focus);
            else
                blink->stop();
        });
        return blink;
    }();
    g_caretLit = true;
    timer->start(kCaretBlinkMs);
}

void PaintStyleFrame(CDC& dc, const CRect& rect, uint32_t exStyle) {
    if (!(exStyle & (ExStyle::ClientEdge | ExStyle::StaticEdge))) {
        dc.FrameRect(rect, SysColor::WindowFrame);
        return;
    }
    const bool twoRings = exStyle & ExStyle::ClientEdge;
    dc.Draw3dRect(rect, twoRings ? SysColor::ButtonShadow : SysColor::DarkShadow3D, SysColor::ButtonHighlight);
    if (twoRings)
        dc.Draw3dRect(rect.Deflated(1, 1), SysColor::DarkShadow3D, SysColor::Light3D);
}

} // namespace

void WindowState::Invalidate(const CRect& clientRect) {
    invalid += ToQt(clientRect.Intersected(CRect::FromSize({}, GetClientArea().Size())));
    SchedulePaint();
}

void WindowState::InvalidateAll() {
    frameInvalid = true;
    Invalidate(CRect::FromSize({}, GetClientArea().Size()));
}

void WindowState::InvalidateTree() {
    InvalidateAll();
    for (const Ptr& child : children)
        child->InvalidateTree();
}

void WindowState::InvalidateFrame() {
    frameInvalid = true;
    SchedulePaint();
}

void WindowState::SchedulePaint() {
    if (std::exchange(g_paintScheduled, true))
        return;
    PostToWindowThread([] {
        g_paintScheduled = false;
        g_unflushedSince.reset();
        for (const Ptr& top : std::vector(TopLevels()))
            top->PaintTree();
    });
}

void WindowState::PaintTree() {
    if (!IsVisible() || destroying)
        return;
    Paint();
    for (const Ptr& child : std::vector(children))
        child->PaintTree();
}

void WindowState::Paint() {
    if (!wnd || painting)
        return;
    painting = true;
    if (std::exchange(frameInvalid, false) && frameWidth > 0)
        PaintFrame();
    if (!invalid.isEmpty()) {
        CClientDC dc(wnd);
        dc.IntersectClipRgn(FromQt(std::exchange(invalid, {})));
        dc.Save();
        wnd->OnEraseBkgnd(dc);
        dc.Restore();
        if (wnd)
            wnd->OnPaint(dc);
    }
    painting = false;
}

void WindowState::PaintFrame() {
    CWindowDC dc(wnd);
    dc.ExcludeClipRect(GetClientArea());
    const CRect whole = CRect::FromSize({}, GetSurfaceRect().Size());
    if (wnd->m_frame && wnd->m_frame->GetFrameWidth() > 0)
        wnd->m_frame->PaintFrame(dc, whole);
    else
        PaintStyleFrame(dc, whole, exStyle);
}

void WindowState::Flush() {
    const auto now = std::chrono::steady_clock::now();
    SchedulePaint();
    if (!g_unflushedSince) {
        g_unflushedSince = now;
    } else if (now - *g_unflushedSince > kFlushInterval && !IsHeadless()) {
        g_unflushedSince = now;
        QCoreApplication::sendPostedEvents(GetTop().surface.get(), QEvent::UpdateRequest);
    }
}

QImage& WindowState::GetPicture() {
    const QSize size = ToQt(GetSurfaceRect()).size();
    if (picture.size() == size || size.isEmpty())
        return picture;

    const WindowState* painted = this;
    while (!painted->IsTopLevel() && !(painted->wnd && IsColor(painted->wnd->m_backgroundColor)))
        painted = painted->parent.get();
    picture = QImage(size, QImage::Format_RGB32);
    picture.fill(ToQColor(painted->wnd ? painted->wnd->m_backgroundColor : 0));
    surface->setAttribute(Qt::WA_OpaquePaintEvent);
    return picture;
}

void WindowState::Blit(QPainter& painter, const QRect& area) const {
    painter.drawImage(area.topLeft(), picture, area);
    if (g_caretLit && !caret.IsEmpty() && GetFocus().get() == this) {
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(ToQt(caret.Translated(frameWidth, frameWidth).Intersected(GetClientArea())), Qt::white);
    }
}

void WindowState::SetCaret(const CRect& clientRect) {
    RefreshCaret(*this);
    caret = clientRect;
    RefreshCaret(*this);
    if (!caret.IsEmpty() && GetFocus().get() == this)
        RestartBlinking();
}
