#include "playout/setup/ShortcutsDlg.h"

#include "common/kit/ControlHelpers.h"

namespace {

struct Shortcut {
    const char* action;
    const char* keys = "";
};

constexpr Shortcut kShortcuts[] = {
    {"----- PLAY -----"},
    {"Play<->Pause", "Space"},
    {"Stop", "Double ESC"},
    {"Next", "Ctrl+Space, Alt+N"},
    {"Jump", "Alt+Space, Alt+J"},
    {"Cue", "Ctrl+Alt+Space"},
    {"Stop+Cue", "Alt+Q"},
    {"----- EDIT -----"},
    {"Insert item", "INS"},
    {"Delete item", "DEL, Shift+DEL"},
    {"Copy/Paste item", "Ctrl+C, Ctrl+V"},
    {"Select All", "Ctrl+A"},
    {"Edit item", "Alt+Enter, DblClick"},
    {"Loop item", "Alt+L"},
    {"Insert Stop event", "Ctrl+Alt+S"},
    {"Insert Wait event", "Ctrl+Alt+W"},
    {"Insert Live clip", "Ctrl+Alt+V"},
    {"Insert GPI Out event", "Ctrl+Alt+G"},
    {"Insert Note", "Ctrl+Alt+N"},
    {"Add Stop event", "Shift+Ctrl+S"},
    {"Add Wait event", "Shift+Ctrl+W"},
    {"Add Live clip", "Shift+Ctrl+V"},
    {"Add GPI Out event", "Shift+Ctrl+G"},
    {"Add Note", "Shift+Ctrl+N"},
};

} // namespace

void CShortcutsDlg::OnInitDialog() {
    SetWindowText("Shortcuts");
    QString actions;
    QString keys;
    for (const Shortcut& shortcut : kShortcuts) {
        actions += QString(shortcut.action) + '\n';
        keys += QString(shortcut.keys) + '\n';
    }
    constexpr uint32_t kColumnStyle = Style::VisibleChild | StaticStyle::LeftNoWrap;
    const auto [width, height] = m_clientSize;
    CreateStaticControl(actions, kColumnStyle, 4, 4, 112, height - 36, this, kActions);
    CreateStaticControl(keys, kColumnStyle, 120, 4, width - 124, height - 36, this, kKeys);
    CreateMkButton("OK", Style::TabChild | ButtonStyle::Default, width - 52, height - 24, 48, 20, this, kIdOk);
}
