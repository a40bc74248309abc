#include "common/kit/DropTarget.h"

#include <utility>

namespace {

constexpr int kScrollInset = 11;
constexpr std::chrono::milliseconds kScrollDelay{50};
// A little below the 50 ms at which a resting drag is reported, so that every report scrolls.
constexpr std::chrono::milliseconds kScrollInterval{45};
constexpr int kDragDistance = 4;

std::optional<ScrollCode> GetScrollDirection(const CRect& client, CPoint point) {
    if (!client.Contains(point))
        return std::nullopt;
    if (point.y < client.top + kScrollInset)
        return ScrollCode::LineUp;
    if (point.y >= client.bottom - kScrollInset)
        return ScrollCode::LineDown;
    return std::nullopt;
}

uint32_t GetScrollEffect(uint32_t keys) {
    if (!(keys & MouseKey::Ctrl))
        return DropEffect::Move;
    return keys & MouseKey::Shift ? DropEffect::Link : DropEffect::Copy;
}

} // namespace

uint32_t FilterDropEffect(uint32_t wanted, uint32_t allowed) {
    if (wanted & allowed)
        return wanted;
    if (wanted != DropEffect::Copy && wanted != DropEffect::Move)
        return DropEffect::None;
    const uint32_t other = wanted == DropEffect::Copy ? DropEffect::Move : DropEffect::Copy;
    return allowed & other ? other : allowed & DropEffect::Link;
}

uint32_t ChooseDropEffect(uint32_t keys, uint32_t accepted) {
    if (keys & MouseKey::Ctrl)
        return accepted & DropEffect::Copy;
    return accepted & DropEffect::Move ? DropEffect::Move : accepted & DropEffect::Link;
}

bool IsDragDistance(CPoint press, CPoint point) {
    return std::abs(point.x - press.x) >= kDragDistance || std::abs(point.y - press.y) >= kDragDistance;
}

bool CMDropTarget::Register(CWnd* window, CMDropClient* client) {
    if (!client || !window || !window->IsWindow())
        return false;
    Revoke();
    m_window = window;
    m_client = client;
    window->SetDropHandler(this);
    return true;
}

void CMDropTarget::Revoke() {
    if (m_window)
        m_window->SetDropHandler(nullptr);
    m_window = {};
    m_client = nullptr;
    m_entered = false;
    m_scrollCode.reset();
}

uint32_t CMDropTarget::DragEnter(const DragEvent& event) {
    return DragOver(event);
}

uint32_t CMDropTarget::DragOver(const DragEvent& event) {
    if (OnDragScroll(event))
        return FilterDropEffect(GetScrollEffect(event.keys), event.allowed);
    EnterClient(event);
    return FilterDropEffect(m_client->OnDragOver(event.data, event.keys, event.point), event.allowed);
}

void CMDropTarget::DragLeave() {
    m_scrollCode.reset();
    if (std::exchange(m_entered, false))
        m_client->OnDragLeave();
}

uint32_t CMDropTarget::Drop(const DragEvent& event) {
    EnterClient(event);
    const uint32_t effect = FilterDropEffect(m_client->OnDragOver(event.data, event.keys, event.point), event.allowed);
    if (effect == DropEffect::None) {
        DragLeave();
        return effect;
    }
    m_entered = false;
    return m_client->OnDrop(event.data, effect, event.point) ? effect : DropEffect::None;
}

void CMDropTarget::EnterClient(const DragEvent& event) {
    m_scrollCode.reset();
    if (!std::exchange(m_entered, true))
        m_client->OnDragEnter(event.data, event.keys, event.point);
}

bool CMDropTarget::OnDragScroll(const DragEvent& event) {
    const std::optional<ScrollCode> code = GetScrollDirection(m_window->GetClientRect(), event.point);
    if (!code || !m_client->OnScroll(*code, 0, false))
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (code != m_scrollCode) {
        DragLeave();
        m_scrollCode = code;
        m_nextScroll = now + kScrollDelay;
    } else if (now >= m_nextScroll) {
        m_nextScroll = now + kScrollInterval;
        m_client->OnScroll(*code, 0, true);
    }
    return true;
}
