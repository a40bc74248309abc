#include "platform/window/Wnd.h"

#include "platform/window/Application.h"
#include "platform/window/internal/InputRouter.h"

#include <QIcon>
#include <QWindow>

namespace {

using Ptr = WindowState::Ptr;

CWnd* ObjectOf(const Ptr& state) {
    return state ? state->wnd : nullptr;
}

} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (const Ptr state = WindowState::Of(this)) {
        state->Detach();
        state->Destroy();
    }
}

bool CWnd::CreateWnd(const QString& text, uint32_t style, const CRect& rect, CWnd* parent, int id, uint32_t exStyle) {
    return WindowState::Create(*this, text, style, rect, parent, id, exStyle);
}

void CWnd::DestroyWindow() {
    if (const Ptr state = WindowState::Of(this))
        state->Destroy();
}

void CWnd::TakeOwnership(std::unique_ptr<CWnd> object) {
    if (const Ptr state = WindowState::Of(object.get()))
        state->ownedObject = std::move(object);
}

uint32_t CWnd::GetStyle() const {
    const Ptr state = WindowState::Of(this);
    return state ? state->style : 0;
}

uint32_t CWnd::GetExStyle() const {
    const Ptr state = WindowState::Of(this);
    return state ? state->exStyle : 0;
}

void CWnd::ModifyStyle(uint32_t remove, uint32_t add) {
    constexpr uint32_t kChangeable = 0xFFFF | Style::TabStop;
    if (const Ptr state = WindowState::Of(this)) {
        state->style = (state->style & ~(remove & kChangeable)) | (add & kChangeable);
        state->InvalidateAll();
    }
}

CWnd* CWnd::GetParent() const {
    const Ptr state = WindowState::Of(this);
    return state ? ObjectOf(state->parent) : nullptr;
}

CWnd* CWnd::GetTopLevel() const {
    const Ptr state = WindowState::Of(this);
    return state ? state->GetTop().wnd : nullptr;
}

std::vector<CWnd*> CWnd::GetChildren() const {
    std::vector<CWnd*> children;
    if (const Ptr state = WindowState::Of(this)) {
        for (const Ptr& child : state->children) {
            if (child->wnd)
                children.push_back(child->wnd);
        }
    }
    return children;
}

bool CWnd::IsChild(const CWnd* window) const {
    const Ptr state = WindowState::Of(this);
    return state && window != this && state->Contains(WindowState::Of(window));
}

int CWnd::GetDlgCtrlID() const {
    const Ptr state = WindowState::Of(this);
    return state ? state->controlId : 0;
}

CWnd* CWnd::GetDlgItem(int id) const {
    const Ptr state = WindowState::Of(this);
    if (!state)
        return nullptr;
    const auto found = std::ranges::find(state->children, id, &WindowState::controlId);
    return found == state->children.end() ? nullptr : (*found)->wnd;
}

CWnd* CWnd::WindowFromPoint(CPoint screenPoint) {
    const Ptr top = WindowState::TopLevelAt(screenPoint);
    return top ? top->HitTest(screenPoint, false)->wnd : nullptr;
}

void CWnd::SetWindowText(const QString& text) {
    const Ptr state = WindowState::Of(this);
    if (!state)
        return;
    state->text = text;
    if (state->IsTopLevel())
        state->surface->setWindowTitle(text);
    if (state->port)
        state->port->SetTitle(text);
}

QString CWnd::GetWindowText() const {
    const Ptr state = WindowState::Of(this);
    return state ? state->text : QString();
}

void CWnd::SetFont(const CFont& font) {
    if (const Ptr state = WindowState::Of(this)) {
        state->font = font;
        state->InvalidateAll();
    }
}

CFont CWnd::GetFont() const {
    const Ptr state = WindowState::Of(this);
    return state ? state->font : CFont();
}

void CWnd::SetIcon(const CBitmap& icon) {
    if (const Ptr state = WindowState::Of(this)) {
        state->icon = icon;
        state->surface->setWindowIcon(QPixmap::fromImage(icon.GetNative().image));
    }
}

CBitmap CWnd::GetIcon() const {
    const Ptr state = WindowState::Of(this);
    return state && !state->icon.IsNull() ? state->icon : GetAppIcon();
}

void CWnd::SetDlgItemText(int id, const QString& text) {
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

QString CWnd::GetDlgItemText(int id) const {
    const CWnd* item = GetDlgItem(id);
    return item ? item->GetWindowText() : QString();
}

void CWnd::SetDlgItemInt(int id, int64_t value) {
    SetDlgItemText(id, QString::number(value));
}

int CWnd::GetDlgItemInt(int id, bool* ok) const {
    return GetDlgItemText(id).toInt(ok);
}

void CWnd::CheckDlgButton(int id, int state) {
    if (auto* button = GetDlgItem<CCheckable>(id))
        button->SetCheck(state);
}

int CWnd::IsDlgButtonChecked(int id) const {
    const auto* button = GetDlgItem<CCheckable>(id);
    return button ? button->GetCheck() : kUnchecked;
}

void CWnd::CheckRadioButton(int first, int last, int checked) {
    for (int id = first; id <= last; ++id)
        CheckDlgButton(id, id == checked ? kChecked : kUnchecked);
}

void CWnd::SetBackgroundColor(ColorRef color) {
    if (std::exchange(m_backgroundColor, color) != color)
        Invalidate();
}

void CWnd::SetFrame(CWndFrame* frame) {
    m_frame = frame;
    // A frame takes itself away in its destructor, when no handler may be called any more.
    if (const Ptr state = frame ? WindowState::Of(this) : nullptr)
        state->UpdateFrameWidth();
}

CRect CWnd::GetClientRect() const {
    const Ptr state = WindowState::Of(this);
    return state ? CRect::FromSize({}, state->GetClientArea().Size()) : CRect();
}

CRect CWnd::GetWindowRect() const {
    const Ptr state = WindowState::Of(this);
    return state ? state->GetScreenRect() : CRect();
}

CRect CWnd::GetRectInParent() const {
    const Ptr state = WindowState::Of(this);
    return state ? state->rect : CRect();
}

CRect CWnd::GetNormalRect() const {
    const Ptr state = WindowState::Of(this);
    return state && state->zoomed ? state->normalRect : GetRectInParent();
}

CSize CWnd::WindowSizeForClient(CSize client, uint32_t style, uint32_t exStyle) {
    const Insets frame = WindowState::GetDesktopFrame(style, exStyle);
    const int border = 2 * WindowState::GetStyleFrameWidth(style, exStyle);
    return {client.cx + frame.left + frame.right + border, client.cy + frame.top + frame.bottom + border};
}

CPoint CWnd::ClientToScreen(CPoint point) const {
    const Ptr state = WindowState::Of(this);
    return state ? point + state->GetClientOriginOnScreen() : point;
}

CRect CWnd::ClientToScreen(const CRect& rect) const {
    return rect.Translated(ClientToScreen(CPoint()));
}

CPoint CWnd::ScreenToClient(CPoint point) const {
    return point - ClientToScreen(CPoint());
}

CRect CWnd::ScreenToClient(const CRect& rect) const {
    return rect.Translated(ScreenToClient(CPoint()));
}

void CWnd::SetWindowPos(int x, int y, int width, int height, uint32_t flags) {
    const Ptr state = WindowState::Of(this);
    if (!state)
        return;
    const CPoint origin = flags & PosFlag::NoMove ? state->rect.TopLeft() : CPoint{x, y};
    const CSize size = flags & PosFlag::NoSize ? state->rect.Size() : CSize{std::max(width, 0), std::max(height, 0)};
    if (state->zoomed)
        state->Restore();
    state->SetRect(CRect::FromSize(origin, size));
    if (flags & (PosFlag::Show | PosFlag::Hide))
        state->Show(flags & PosFlag::Show ? ShowCommand::ShowNoActivate : ShowCommand::Hide);
}

void CWnd::SetMinTrackSize(CSize size) {
    if (const Ptr state = WindowState::Of(this)) {
        state->minTrackSize = size;
        state->PlaceSurface();
    }
}

void CWnd::SendSize() {
    if (const Ptr state = WindowState::Of(this))
        state->SendSize();
}

void CWnd::PostSize() {
    Post([this] { SendSize(); });
}

void CWnd::SetWindowRgn(const CRgn& region) {
    if (const Ptr state = IsHeadless() ? nullptr : WindowState::Of(this))
        state->surface->setMask(region.GetNative().region);
}

void CWnd::BeginFrameDrag(HitArea area) {
    if (const Ptr state = WindowState::Of(this))
        ::BeginFrameDrag(state->GetTop(), area);
}

void CWnd::ShowWindow(ShowCommand command) {
    if (const Ptr state = WindowState::Of(this))
        state->Show(command);
}

bool CWnd::IsWindowVisible() const {
    const Ptr state = WindowState::Of(this);
    return state && state->IsVisible();
}

bool CWnd::IsZoomed() const {
    const Ptr state = WindowState::Of(this);
    return state && state->zoomed;
}

bool CWnd::IsIconic() const {
    const Ptr state = WindowState::Of(this);
    return state && state->iconic;
}

void CWnd::EnableWindow(bool enable) {
    if (const Ptr state = WindowState::Of(this))
        state->Enable(enable);
}

bool CWnd::IsWindowEnabled() const {
    return IsWindow() && !(GetStyle() & Style::Disabled);
}

void CWnd::SetTopMost(bool topMost) {
    const Ptr state = WindowState::Of(this);
    if (!state || !state->IsTopLevel())
        return;
    state->exStyle = topMost ? state->exStyle | ExStyle::TopMost : state->exStyle & ~ExStyle::TopMost;
    // Changing the widget's flags the usual way would hide the window and make it anew.
    const auto flags = state->surface->windowFlags().setFlag(Qt::WindowStaysOnTopHint, topMost);
    state->surface->overrideWindowFlags(flags);
    if (QWindow* native = state->surface->windowHandle())
        native->setFlag(Qt::WindowStaysOnTopHint, topMost);
}

void CWnd::SetForegroundWindow() {
    const Ptr state = WindowState::Of(this);
    if (state && state->IsVisible())
        state->GetTop().Activate(true);
}

CWnd* CWnd::GetActiveWindow() {
    return ObjectOf(WindowState::GetActive());
}

void CWnd::SetFocus() {
    if (const Ptr state = WindowState::Of(this))
        state->SetFocus();
}

CWnd* CWnd::GetFocus() {
    return ObjectOf(WindowState::GetFocus());
}

CWndHandle CWnd::SetCapture() {
    const CWndHandle previous = GetCapture();
    if (const Ptr state = WindowState::Of(this); state && state->TakesInput())
        WindowState::SetCapture(state);
    return previous;
}

void CWnd::ReleaseCapture() {
    WindowState::SetCapture(nullptr);
}

CWnd* CWnd::GetCapture() {
    return ObjectOf(WindowState::GetCapture());
}

bool CWnd::IsMouseOver() const {
    return IsWindow() && ObjectOf(WindowState::GetHovered()) == this;
}

void CWnd::ShowCaret(const CRect& rect) {
    if (const Ptr state = WindowState::Of(this))
        state->SetCaret(rect);
}

void CWnd::Invalidate() {
    if (const Ptr state = WindowState::Of(this))
        state->InvalidateTree();
}

void CWnd::InvalidateRect(const CRect& rect) {
    if (const Ptr state = WindowState::Of(this))
        state->Invalidate(rect);
}

void CWnd::UpdateWindow() {
    if (const Ptr state = WindowState::Of(this)) {
        state->PaintTree();
        state->Flush();
    }
}

void CWnd::RedrawWindow() {
    Invalidate();
    UpdateWindow();
}

void CWnd::ShowPicture(const CBitmap& picture, CPoint topLeft) {
    if (const Ptr state = WindowState::Of(this))
        state->ShowPicture(picture.GetNative().image, ToQt(topLeft));
}

CBitmap CWnd::CapturePicture() {
    const Ptr state = WindowState::Of(this);
    if (!state)
        return {};
    WindowState& top = state->GetTop();
    top.PaintTree();
    const QRect area(state->surface->mapTo(top.surface.get(), QPoint()), state->surface->size());
    return FromQt(top.surface->grab(area).toImage());
}

void CWnd::SetDropHandler(CDropHandler* handler) {
    if (const Ptr state = WindowState::Of(this))
        state->dropHandler = handler;
}

void CWnd::AppendSystemMenu(const QString& text, int id) {
    if (const Ptr state = WindowState::Of(this))
        state->systemMenu.push_back({text, id});
}

void CWnd::OnEraseBkgnd(CDC& dc) {
    if (IsColor(m_backgroundColor))
        dc.FillSolidRect(GetClientRect(), m_backgroundColor);
}

void CWnd::OnRButtonUp(uint32_t, CPoint point) {
    if (const Ptr state = WindowState::Of(this))
        state->ShowSystemMenu(ClientToScreen(point));
}
