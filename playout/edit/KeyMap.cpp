#include "playout/edit/KeyMap.h"

#include "playout/app/Security.h"
#include "playout/edit/ProgramEditor.h"

namespace {

constexpr int64_t kDoubleEscapeMs = 200;
constexpr CommandSource kSource = CommandSource::Keyboard;

constexpr uint32_t kAnyModifiers = ~0u;
constexpr uint32_t kToInsert = Modifier::Ctrl | Modifier::Alt;
constexpr uint32_t kToAppend = Modifier::Shift | Modifier::Ctrl;

template <void (CProgramView::*command)(CommandSource)>
void RunTransport(CProgramView& view) {
    (view.*command)(kSource);
}

template <ItemEventCode code, bool append>
void InsertEvent(CProgramView& view) {
    CProgramEditor(view).InsertEvent(kSource, code, CWaitEvent::Mode::LastFrame, append);
}

template <bool append>
void InsertLive(CProgramView& view) {
    CProgramEditor(view).InsertLive(kSource, append);
}

template <bool append>
void InsertNote(CProgramView& view) {
    CProgramEditor(view).InsertNote(kSource, append);
}

void InsertFiles(CProgramView& view) {
    if (view.GetPlaylistList().HasFocus())
        CProgramEditor(view).InsertPlaylistsFromFiles(kSource);
    else
        CProgramEditor(view).InsertClipsFromFiles(kSource);
}

void EditSelected(CProgramView& view) {
    CProgramEditor(view).EditSelected(kSource);
}

void ToggleLoops(CProgramView& view) {
    CMItemList* list = &view.GetClipList();
    if (view.GetPlaylistList().HasFocus())
        list = &view.GetPlaylistList();
    for (const int row : list->GetSelectedItems()) {
        if (CPlayItem* item = list->GetRowItem(row))
            CProgramEditor(view).SetLoop(kSource, *item, item->GetLoop() != 0 ? 0 : CPlayItem::kEndlessLoop);
    }
}

struct KeyBinding {
    int key;
    uint32_t modifiers;
    void (*run)(CProgramView&);
};

constexpr KeyBinding kBindings[] = {
    {Key::Space, Modifier::None, RunTransport<&CProgramView::Play>},
    {Key::Space, Modifier::Ctrl, RunTransport<&CProgramView::Next>},
    {Key::Space, Modifier::Alt, RunTransport<&CProgramView::JumpCommand>},
    {Key::Space, Modifier::Ctrl | Modifier::Alt, RunTransport<&CProgramView::CueCommand>},
    {'J', Modifier::Alt, RunTransport<&CProgramView::JumpCommand>},
    {'N', Modifier::Alt, RunTransport<&CProgramView::Next>},
    {'Q', Modifier::Alt, RunTransport<&CProgramView::StopCue>},

    {Key::Left, kAnyModifiers, [](CProgramView& view) { view.GetPlaylistList().SetFocus(); }},
    {Key::Right, kAnyModifiers, [](CProgramView& view) { view.GetClipList().SetFocus(); }},
    {Key::Return, Modifier::Alt, EditSelected},
    {Key::Return, Modifier::Ctrl, EditSelected},
    {Key::Insert, kAnyModifiers, InsertFiles},
    {'L', Modifier::Alt, ToggleLoops},

    {'S', kToInsert, InsertEvent<ItemEventCode::Stop, false>},
    {'S', kToAppend, InsertEvent<ItemEventCode::Stop, true>},
    {'W', kToInsert, InsertEvent<ItemEventCode::Wait, false>},
    {'W', kToAppend, InsertEvent<ItemEventCode::Wait, true>},
    {'G', kToInsert, InsertEvent<ItemEventCode::GpiOut, false>},
    {'G', kToAppend, InsertEvent<ItemEventCode::GpiOut, true>},
    {'V', kToInsert, InsertLive<false>},
    {'V', kToAppend, InsertLive<true>},
    {'N', kToInsert, InsertNote<false>},
    {'N', kToAppend, InsertNote<true>},
};

// A list takes its clipboard keys by itself, before its parents see them.
bool IsTyping(const InputMessage& message) {
    if (!message.target.As<CTextField>() || message.key == Key::Escape || (message.modifiers & Modifier::Alt))
        return false;
    if (!(message.modifiers & Modifier::Ctrl))
        return true;
    const bool pastes = message.key == 'V' && message.modifiers == Modifier::Ctrl;
    return pastes || message.key == Key::Left || message.key == Key::Right || message.key == Key::Insert;
}

} // namespace

bool CKeyMap::PreTranslateMessage(const InputMessage& message) {
    return message.kind == InputKind::KeyDown && !g_OperatorLocked && m_view.IsWindowEnabled() && !IsTyping(message) &&
           HandleKey(message);
}

// A key that is held down acts once: it must not skip clip after clip, nor count as a double Escape.
bool CKeyMap::HandleKey(const InputMessage& message) {
    if (message.key == Key::Escape) {
        if (!message.repeat)
            OnEscape();
        return true;
    }
    const auto* const binding = std::ranges::find_if(kBindings, [&](const KeyBinding& row) {
        return row.key == message.key && (row.modifiers == message.modifiers || row.modifiers == kAnyModifiers);
    });
    if (binding != std::end(kBindings) && !message.repeat)
        binding->run(m_view);
    return std::ranges::count(kBindings, message.key, &KeyBinding::key) > 0;
}

void CKeyMap::OnEscape() {
    const int64_t now = m_clock();
    const std::optional<int64_t> previous = std::exchange(m_lastEscape, now);
    if (previous && now - *previous <= kDoubleEscapeMs)
        m_view.Stop(kSource);
}
