#include "platform/window/Desktop.h"
#include "platform/window/internal/WindowState.h"

#include <QScopedValueRollback>

namespace {

// The window manager may report a maximised window's new place before it reports the new state.
constexpr int kUserChangeGapMs = 300;

bool HasCaption(uint32_t style) {
    return !(style & Style::Child) && (style & Style::Caption) == Style::Caption;
}

CRect Inflated(const CRect& rect, const Insets& by) {
    return rect.Deflated(-by.left, -by.top, -by.right, -by.bottom);
}

void LimitUserSize(const WindowState& window, QSize present) {
    if (HasCaption(window.style) && !(window.style & Style::ThickFrame)) {
        window.surface->setFixedSize(present);
        return;
    }
    const Insets frame = WindowState::GetDesktopFrame(window.style, window.exStyle);
    const QSize least(window.minTrackSize.cx - frame.left - frame.right,
                      window.minTrackSize.cy - frame.top - frame.bottom);
    // The program itself may make the window smaller than the user can.
    window.surface->setMinimumSize(least.boundedTo(present).expandedTo({1, 1}));
}

} // namespace

Insets WindowState::GetDesktopFrame(uint32_t style, uint32_t exStyle) {
    if (!HasCaption(style))
        return {};
    const int side = style & Style::ThickFrame ? 8 : 3;
    const int caption = exStyle & ExStyle::ToolWindow ? 18 : 22;
    return {side, side + caption, side, side};
}

int WindowState::GetStyleFrameWidth(uint32_t style, uint32_t exStyle) {
    if (exStyle & ExStyle::ClientEdge)
        return 2;
    return (exStyle & ExStyle::StaticEdge) || ((style & Style::Border) && !HasCaption(style)) ? 1 : 0;
}

CRect WindowState::GetSurfaceRect() const {
    const Insets frame = GetDesktopFrame(style, exStyle);
    return rect.Deflated(frame.left, frame.top, frame.right, frame.bottom);
}

CRect WindowState::GetClientArea() const {
    const CSize size = GetSurfaceRect().Size();
    return CRect::FromSize(frameWidth, frameWidth, std::max(size.cx - 2 * frameWidth, 0),
                           std::max(size.cy - 2 * frameWidth, 0));
}

CPoint WindowState::GetClientOriginOnScreen() const {
    const CPoint inParent = GetSurfaceRect().TopLeft() + CPoint{frameWidth, frameWidth};
    return IsTopLevel() ? inParent : inParent + parent->GetClientOriginOnScreen();
}

CRect WindowState::GetScreenRect() const {
    return IsTopLevel() ? rect : rect.Translated(parent->GetClientOriginOnScreen());
}

void WindowState::SetRect(const CRect& newRect) {
    ApplyRect(newRect, true);
}

void WindowState::ApplyRect(const CRect& newRect, bool placeSurface) {
    const QRect oldPlace = GetPictureRect();
    const CRect old = std::exchange(rect, newRect);
    if (old == rect)
        return;
    if (placeSurface)
        PlaceSurface();
    // What a child drew stayed where it was in the picture, and what lay beneath it there is gone.
    if (!IsTopLevel() && IsShownInTop()) {
        GetTop().Expose(oldPlace);
        Renew();
    }
    if (old.Size() != newRect.Size()) {
        if (hosted)
            hosted->setGeometry(ToQt(GetClientArea()));
        InvalidateAll();
        SendSize();
    }
    if (old.TopLeft() != newRect.TopLeft() && wnd)
        wnd->OnMove();
}

void WindowState::PlaceSurface() {
    QRect place = ToQt(GetSurfaceRect());
    if (!IsTopLevel()) {
        surface->setGeometry(place.translated(parent->frameWidth, parent->frameWidth));
        return;
    }

    const QScopedValueRollback guard(placing, true);
    place.setSize(place.size().expandedTo({1, 1}));
    if (!IsHeadless())
        LimitUserSize(*this, place.size());
    surface->setGeometry(place);
}

void WindowState::UpdateFrameWidth() {
    const int own = wnd && wnd->m_frame ? wnd->m_frame->GetFrameWidth() : 0;
    const int old = std::exchange(frameWidth, own > 0 ? own : GetStyleFrameWidth(style, exStyle));
    InvalidateAll();
    if (old == frameWidth)
        return;
    PlaceSurface();
    for (const Ptr& child : children) {
        child->PlaceSurface();
        child->Renew();
    }
    if (old >= 0)
        SendSize();
}

void WindowState::SendSize() {
    const CSize size = GetClientArea().Size();
    if (wnd)
        wnd->OnSize(size.cx, size.cy);
}

void WindowState::Maximize() {
    iconic = false;
    if (!std::exchange(zoomed, true)) {
        normalRect = rect;
        // Done here as well, since there may be no window manager to do it.
        const Insets frame = GetDesktopFrame(style, exStyle);
        const CRect screen = GetScreenRectAt(rect.CenterPoint());
        const CRect area = HasCaption(style) && screen == GetDesktopRect() ? GetWorkArea() : screen;
        SetRect(Inflated(area, {frame.left, frame.left, frame.right, frame.bottom}));
    }
    const QScopedValueRollback guard(placing, true);
    surface->setWindowState(HasCaption(style) ? Qt::WindowMaximized : Qt::WindowNoState);
}

void WindowState::Restore() {
    if (iconic && zoomed) {
        Maximize();
        return;
    }
    iconic = false;
    {
        const QScopedValueRollback guard(placing, true);
        surface->setWindowState(Qt::WindowNoState);
    }
    if (std::exchange(zoomed, false))
        SetRect(normalRect);
}

void WindowState::AdoptNativeGeometry() {
    const CRect native = Inflated(FromQt(surface->geometry()), GetDesktopFrame(style, exStyle));
    if (native == rect)
        return;
    if (!sinceUserChange.isValid() || sinceUserChange.hasExpired(kUserChangeGapMs))
        rectBeforeUser = rect;
    sinceUserChange.start();
    ApplyRect(native, false);
    // The toolkit shows the new size at once, so the picture must be ready.
    PaintTree();
}

void WindowState::AdoptNativeState() {
    iconic = surface->isMinimized();
    if (iconic || !HasCaption(style) || surface->isMaximized() == zoomed)
        return;
    if (zoomed) {
        Restore();
        return;
    }
    zoomed = true;
    normalRect = sinceUserChange.isValid() && !sinceUserChange.hasExpired(kUserChangeGapMs) ? rectBeforeUser : rect;
}
