#include "platform/window/internal/WindowState.h"

#include "platform/window/internal/Surface.h"

namespace {

struct WindowTable {
    std::unordered_map<uint32_t, WindowState::Ptr> windows;
    std::vector<WindowState::Ptr> topLevels;
    std::vector<std::unique_ptr<WindowState>> retired;
    uint32_t lastId = 0;
};

// Never deleted: global window objects are destructed after everything else.
WindowTable& Table() {
    static auto* table = new WindowTable;
    return *table;
}

void DeleteRetired() {
    while (!Table().retired.empty())
        std::exchange(Table().retired, {});
}

void Retire(WindowState* state) {
    Table().retired.emplace_back(state);
    PostToWindowThread(DeleteRetired);
}

void DestroyOwnedWindows(const WindowState& owner) {
    for (const WindowState::Ptr& top : std::vector(Table().topLevels)) {
        if (top->parent.get() == &owner)
            top->Destroy();
    }
}

} // namespace

bool WindowState::Create(CWnd& object, const QString& text, uint32_t style, const CRect& rect, CWnd* parent,
                         int controlId, uint32_t exStyle) {
    Ptr parentState = Of(parent);
    const bool isChild = (style & Style::Child) && parent;
    if (object.IsWindow() || (isChild && (!parentState || parentState->destroying)))
        return false;
    if (parentState && !isChild)
        parentState = parentState->GetTop().shared_from_this();

    const Ptr state(new WindowState, Retire);
    state->wnd = &object;
    state->id = ++Table().lastId;
    state->controlId = controlId;
    state->style = style & ~Style::Visible;
    state->exStyle = exStyle;
    state->parent = parentState;
    state->text = text;
    state->rect = rect;
    state->surface = std::make_unique<CSurface>(*state);
    Table().windows.emplace(state->id, state);
    (isChild ? parentState->children : Table().topLevels).push_back(state);
    object.m_id = state->id;

    object.CWnd::SetWindowText(text);
    state->frameWidth = -1;
    state->UpdateFrameWidth();
    if (!object.OnCreate())
        state->Destroy();
    state->SendSize();
    if (state->wnd && (style & Style::Visible))
        state->Show(ShowCommand::Show);
    return state->wnd != nullptr;
}

WindowState::Ptr WindowState::Find(uint32_t id) {
    const auto found = Table().windows.find(id);
    return found == Table().windows.end() ? nullptr : found->second;
}

std::vector<WindowState::Ptr>& WindowState::TopLevels() {
    return Table().topLevels;
}

void WindowState::DestroyAll() {
    for (const Ptr& top : std::vector(Table().topLevels))
        top->Destroy();
    DeleteRetired();
}

WindowState::~WindowState() {
    // Before the parent's widget can go, which would delete this one a second time.
    surface.reset();
}

void WindowState::Destroy() {
    if (std::exchange(destroying, true))
        return;
    const Ptr self = shared_from_this();
    const QRect place = !IsTopLevel() && IsShownInTop() ? GetPictureRect() : QRect();
    GiveUpCapture();
    GiveUpFocus();
    // The windows that it owns still stand, so that it can store where they lie; they go with its children.
    if (wnd)
        wnd->OnDestroy();
    for (const Ptr& child : std::vector(children))
        child->Destroy();
    DestroyOwnedWindows(*this);

    Detach();
    surface->hide();
    timers.clear();
    commands.clear();
    port.reset();
    dropHandler = nullptr;
    std::erase(IsTopLevel() ? Table().topLevels : parent->children, self);
    Table().windows.erase(id);
    if (!place.isEmpty())
        parent->GetTop().Expose(place);
}

void WindowState::Detach() {
    if (wnd)
        std::exchange(wnd, nullptr)->m_id = 0;
}

WindowState& WindowState::GetTop() {
    return IsTopLevel() ? *this : parent->GetTop();
}

bool WindowState::Contains(const Ptr& other) const {
    return other && (other.get() == this || (!other->IsTopLevel() && Contains(other->parent)));
}

bool WindowState::IsVisible() const {
    return (style & Style::Visible) && (IsTopLevel() || parent->IsVisible());
}

bool WindowState::TakesInput() const {
    return wnd && !destroying && !(style & Style::Disabled) && (IsTopLevel() || parent->TakesInput());
}

void WindowState::Show(ShowCommand command) {
    if (!wnd || (command != ShowCommand::Hide && !wnd->CanShow()))
        return;
    if (IsTopLevel() && command == ShowCommand::Maximize)
        Maximize();
    else if (IsTopLevel() && command == ShowCommand::Restore)
        Restore();

    const bool minimize = IsTopLevel() && command == ShowCommand::Minimize;
    SetVisible(command != ShowCommand::Hide, command != ShowCommand::ShowNoActivate && !minimize);
    if (minimize) {
        iconic = true;
        surface->setWindowState(surface->windowState() | Qt::WindowMinimized);
    }
}

void WindowState::SetVisible(bool visible, bool activate) {
    if (destroying)
        return;
    const bool changed = visible != bool(style & Style::Visible);
    style = visible ? style | Style::Visible : style & ~Style::Visible;
    if (!visible) {
        GiveUpCapture();
        GiveUpFocus();
    }
    if (changed && wnd) {
        surface->setAttribute(Qt::WA_ShowWithoutActivating, !activate || IsFloating());
        surface->setVisible(style & Style::Visible);
        // A child's place in the picture was its parent's while it was hidden, and is again once it is.
        if (visible && !IsTopLevel())
            Renew();
        else if (!IsTopLevel())
            GetTop().Expose(GetPictureRect());
        if (visible && IsFloating())
            surface->raise();
        SchedulePaint();
        UpdateNativeGrab();
        wnd->OnShowWindow(visible);
    }
    if (activate && IsTopLevel() && IsVisible())
        Activate(true);
}

void WindowState::Enable(bool enable) {
    if (enable == !(style & Style::Disabled))
        return;
    style ^= Style::Disabled;
    if (!enable) {
        GiveUpCapture();
        if (Contains(GetHovered()))
            SetHovered(nullptr);
        if (!IsTopLevel())
            GiveUpFocus();
    }
    InvalidateAll();
    if (wnd)
        wnd->OnEnable(enable);
}

void WindowState::SetTimer(int timerId, int milliseconds) {
    const auto entry = std::make_shared<Timer>();
    timers[timerId] = entry;
    // The toolkit holds a timer back while its handler runs, so one that opened a dialog would stop. The handler
    // therefore runs as a posted call, of which at most one waits.
    const auto fire = [windowId = id, timerId, weak = std::weak_ptr(entry)] {
        const Ptr window = Find(windowId);
        if (!window || !window->wnd || weak.expired())
            return;
        weak.lock()->due = false;
        window->wnd->OnTimer(timerId);
    };
    QObject::connect(&entry->timer, &QTimer::timeout, [fire, timer = entry.get()] {
        if (!std::exchange(timer->due, true))
            PostToWindowThread(fire);
    });
    entry->timer.setTimerType(Qt::PreciseTimer);
    entry->timer.start(std::max(milliseconds, 1));
}

void WindowState::Close() {
    if (wnd)
        wnd->OnClose();
}

void WindowState::ShowSystemMenu(CPoint screenPoint) {
    if (!systemMenu.empty())
        SendSysCommand(TrackPopupMenu(std::vector(systemMenu), screenPoint));
}

void WindowState::SendSysCommand(int command) {
    if (wnd && command != 0)
        wnd->OnSysCommand(command);
}
