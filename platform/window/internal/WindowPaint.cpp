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

// It hides what lies beneath it in the picture.
bool Covers(const WindowState& window) {
    return window.drawn && !window.destroying && window.IsShownInTop();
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
    if (!std::exchange(g_paintScheduled, true))
        PostToWindowThread(PaintScheduled);
}

void WindowState::PaintScheduled() {
    if (!std::exchange(g_paintScheduled, false))
        return;
    g_unflushedSince.reset();
    for (const Ptr& top : std::vector(TopLevels()))
        top->PaintTree();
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
        PaintClient(dc);
    }
    painting = false;
}

void WindowState::PaintClient(CDC& dc) {
    dc.Save();
    wnd->OnEraseBkgnd(dc);
    dc.Restore();
    if (wnd)
        wnd->OnPaint(dc);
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
    WindowState& top = GetTop();
    const QSize size = ToQt(top.GetSurfaceRect()).size();
    if (top.picture.size() != size && !size.isEmpty()) {
        top.picture = QImage(size, QImage::Format_RGB32);
        top.picture.fill(top.GetStartColor());
        top.drawn = true;
        top.surface->setAttribute(Qt::WA_OpaquePaintEvent);
        // What the children drew went with the old picture.
        for (const Ptr& child : top.children)
            child->Renew();
    }
    if (!drawn && !top.picture.isNull()) {
        drawn = true;
        surface->setAttribute(Qt::WA_OpaquePaintEvent);
        QPainter painter(&top.picture);
        painter.setClipRegion(GetDrawableArea());
        painter.fillRect(GetPictureRect(), GetStartColor());
    }
    return top.picture;
}

QColor WindowState::GetStartColor() const {
    const WindowState* painted = this;
    while (!painted->IsTopLevel() && !(painted->wnd && IsColor(painted->wnd->m_backgroundColor)))
        painted = painted->parent.get();
    return ToQColor(painted->wnd ? painted->wnd->m_backgroundColor : 0);
}

QPoint WindowState::GetPictureOffset() const {
    if (IsTopLevel())
        return {};
    return parent->GetPictureOffset() + ToQt(GetSurfaceRect().TopLeft()) +
           QPoint(parent->frameWidth, parent->frameWidth);
}

QRect WindowState::GetPictureRect() const {
    return {GetPictureOffset(), ToQt(GetSurfaceRect()).size()};
}

bool WindowState::IsShownInTop() const {
    return IsTopLevel() || ((style & Style::Visible) && parent->IsShownInTop());
}

QRegion WindowState::GetDrawableArea() const {
    if (destroying || !IsShownInTop())
        return {};
    QRegion area(GetPictureRect());
    for (const WindowState* inner = this; !inner->IsTopLevel(); inner = inner->parent.get()) {
        const WindowState& outer = *inner->parent;
        area &= outer.GetPictureRect();
        // The toolkit shows later children above earlier ones.
        const auto later = std::ranges::find(outer.children, inner, &Ptr::get);
        for (auto sibling = later == outer.children.end() ? later : std::next(later); sibling != outer.children.end();
             ++sibling) {
            if (Covers(**sibling))
                area -= (*sibling)->GetPictureRect();
        }
    }
    for (const Ptr& child : children) {
        if (Covers(*child))
            area -= child->GetPictureRect();
    }
    return area;
}

void WindowState::Expose(const QRegion& area) {
    if (destroying || !IsShownInTop())
        return;
    const QRegion shown = area & GetPictureRect();
    if (shown.isEmpty())
        return;
    const QRect client = ToQt(GetClientArea()).translated(GetPictureOffset());
    if (!(shown - client).isEmpty())
        frameInvalid = true;
    invalid += (shown & client).translated(-client.topLeft());
    SchedulePaint();
    for (const Ptr& child : children)
        child->Expose(shown);
}

void WindowState::Renew() {
    if (destroying)
        return;
    if (drawn && !GetTop().picture.isNull()) {
        QPainter painter(&GetTop().picture);
        painter.setClipRegion(GetDrawableArea());
        painter.fillRect(GetPictureRect(), GetStartColor());
    }
    InvalidateAll();
    for (const Ptr& child : children)
        child->Renew();
}

void WindowState::Blit(QPainter& painter, const QRegion& area) const {
    const WindowState* top = this;
    while (!top->IsTopLevel())
        top = top->parent.get();
    const QRect client = ToQt(GetClientArea());
    const QRect over = shown.isNull() ? QRect() : QRect(client.topLeft() + shownAt, shown.size()) & client;
    // Rectangle by rectangle, so that what lies between the parts of the area (a counter's frames and its bar) is
    // not copied.
    const QRegion onShown = area.intersected(over);
    for (const QRect& rect : onShown)
        painter.drawImage(rect.topLeft(), shown, rect.translated(-client.topLeft() - shownAt));
    if (drawn) {
        for (const QRect& rect : area.subtracted(over))
            painter.drawImage(rect.topLeft(), top->picture, rect.translated(GetPictureOffset()));
    }
    if (g_caretLit && !caret.IsEmpty() && GetFocus().get() == this) {
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(ToQt(caret.Translated(frameWidth, frameWidth).Intersected(GetClientArea())), Qt::white);
    }
}

void WindowState::ShowPicture(const QImage& image, QPoint clientTopLeft) {
    // A window that shows pictures and never paints (a monitor whose pictures fill it) is opaque from now on, as one
    // that has painted is: else the toolkit draws what lies beneath it again each time its picture changes.
    if (!image.isNull())
        GetPicture();
    const QPoint client = ToQt(GetClientArea().TopLeft());
    // Both the place of the picture before and that of this one show something new.
    if (!shown.isNull())
        surface->update(QRect(client + shownAt, shown.size()));
    shown = image;
    shownAt = clientTopLeft;
    if (!shown.isNull())
        surface->update(QRect(client + shownAt, shown.size()));
}

void WindowState::SetCaret(const CRect& clientRect) {
    RefreshCaret(*this);
    caret = clientRect;
    RefreshCaret(*this);
    if (!caret.IsEmpty() && GetFocus().get() == this)
        RestartBlinking();
}
