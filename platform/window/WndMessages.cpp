#include "platform/window/internal/WindowState.h"

// Timers, commands and messages: the part of CWnd and CWndHandle that carries calls from one window to another.

namespace {

using Ptr = WindowState::Ptr;

constexpr uint32_t kFirstRegisteredMessage = 0xC000;

class CMessageNames {
public:
    uint32_t Register(const QString& name) {
        const std::lock_guard lock(m_lock);
        if (!m_names.contains(name))
            m_names.append(name);
        return kFirstRegisteredMessage + uint32_t(m_names.indexOf(name));
    }

    // Names that nobody here has registered are not added, so a peer cannot make the table grow.
    std::optional<uint32_t> Find(const QString& name) {
        const std::lock_guard lock(m_lock);
        const qsizetype index = m_names.indexOf(name);
        return index < 0 ? std::nullopt : std::optional(kFirstRegisteredMessage + uint32_t(index));
    }

private:
    std::mutex m_lock;
    QStringList m_names;
};

CMessageNames& MessageNames() {
    static CMessageNames names;
    return names;
}

} // namespace

uint32_t RegisterWindowMessage(const QString& name) {
    return MessageNames().Register(name);
}

CWndHandle::CWndHandle(const CWnd* window) : m_id(window ? window->m_id.load() : 0) {}

CWnd* CWndHandle::Get() const {
    const Ptr state = WindowState::Find(m_id);
    return state ? state->wnd : nullptr;
}

void CWndHandle::Post(std::function<void()> action) const {
    if (m_id == 0)
        return;
    PostToWindowThread([id = m_id, action = std::move(action)] {
        const Ptr state = WindowState::Find(id);
        if (state && state->wnd)
            action();
    });
}

void CWndHandle::PostMessage(uint32_t message, intptr_t wParam, intptr_t lParam) const {
    Post([window = *this, message, wParam, lParam] { window->SendMessage(message, wParam, lParam); });
}

void CWnd::SetTimer(int id, int milliseconds) {
    if (const Ptr state = WindowState::Of(this))
        state->SetTimer(id, milliseconds);
}

void CWnd::KillTimer(int id) {
    if (const Ptr state = WindowState::Of(this))
        state->timers.erase(id);
}

bool CWnd::HasTimer(int id) const {
    const Ptr state = WindowState::Of(this);
    return state && state->timers.contains(id);
}

intptr_t CWnd::SendMessage(uint32_t message, intptr_t wParam, intptr_t lParam) {
    const Ptr held = WindowState::Of(this);
    return held ? WindowProc(message, wParam, lParam) : 0;
}

bool CWnd::SendCommand(int id, int code, CWnd* sender) {
    const Ptr held = WindowState::Of(this);
    const Ptr heldSender = WindowState::Of(sender);
    return held && OnCommand(id, code, sender);
}

intptr_t CWnd::SendNotify(NotifyHeader& record, int code, CWnd* receiver) {
    const Ptr state = WindowState::Of(this);
    const Ptr target = WindowState::Of(receiver ? receiver : GetParent());
    if (!state || !target)
        return 0;
    record.sender = this;
    record.id = state->controlId;
    record.code = code;
    return target->wnd->OnNotify(record);
}

bool CWnd::NotifyParent(int code) {
    const Ptr state = WindowState::Of(this);
    if (CWnd* parent = GetParent())
        parent->SendCommand(state->controlId, code, this);
    return state && state->wnd;
}

void CWnd::SendScroll(bool vertical, ScrollCode code, int position, CWnd* bar) {
    const Ptr held = WindowState::Of(this);
    const Ptr heldBar = WindowState::Of(bar);
    if (held && vertical)
        OnVScroll(code, position, bar);
    else if (held)
        OnHScroll(code, position, bar);
}

void CWnd::SendClose() {
    if (const Ptr state = WindowState::Of(this))
        state->Close();
}

void CWnd::PostMessage(uint32_t message, intptr_t wParam, intptr_t lParam) const {
    GetHandle().PostMessage(message, wParam, lParam);
}

void CWnd::PostCommand(int id, int code) const {
    const CWndHandle window = this;
    window.Post([window, id, code] { window->SendCommand(id, code); });
}

void CWnd::PostClose() const {
    const CWndHandle window = this;
    window.Post([window] { window->SendClose(); });
}

void CWnd::BindCommand(int id, int code, std::function<void()> action) {
    if (const Ptr state = WindowState::Of(this))
        state->commands[{id, code}] = std::move(action);
}

bool CWnd::OnCommand(int id, int code, CWnd*) {
    const Ptr state = WindowState::Of(this);
    if (!state || !state->commands.contains({id, code}))
        return false;
    // A copy, since the action may destroy the window and its bindings with it.
    const std::function<void()> action = state->commands.at({id, code});
    action();
    return true;
}

uint32_t CWnd::GetPublicId() {
    const Ptr state = WindowState::Of(this);
    if (!state)
        return 0;
    if (!state->port)
        state->port = std::make_unique<CMessagePort>();
    if (state->port->GetId() == 0) {
        state->port->Open([window = GetHandle()](const PortMessage& message) -> int64_t {
            const std::optional<uint32_t> number = MessageNames().Find(message.name);
            return number && window ? window->SendMessage(*number, message.wParam, message.lParam) : 0;
        });
        state->port->SetTitle(state->text);
    }
    return state->port->GetId();
}

void CWnd::DispatchPublicMessages() {
    if (const Ptr state = WindowState::Of(this); state && state->port)
        state->port->DispatchPending();
}
