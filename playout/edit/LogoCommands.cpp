#include "playout/edit/LogoCommands.h"

#include "playout/app/MessageBoxes.h"
#include "playout/dialogs/LogoPresetDlg.h"
#include "playout/engine/Logos.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

constexpr int kNoPreset = -1;

QStringList GetPresetNamesExcept(int skipped) {
    QStringList names;
    for (int index = 0; index < g_LogoPresets.GetCount(); ++index) {
        if (index != skipped)
            names.append(g_LogoPresets.GetName(index));
    }
    return names;
}

void OnPresetsChanged() {
    SaveLogoSettings();
    if (g_MainWnd)
        g_MainWnd->GetStatusBar().UpdateLogoButtons();
}

QString GetLogoMenuTitle(int32_t logo) {
    if (logo < 0)
        return "Logo (Off)";
    return g_LogoPresets.IsValidIndex(logo - 1) ? Format("Logo (%s)", g_LogoPresets.GetName(logo - 1)) : "Logo";
}

} // namespace

void EditLogoPreset(CWnd* owner, int index) {
    if (!g_LogoPresets.IsValidIndex(index))
        return;
    CLogoPresetDlg dialog(*g_LogoPresets.GetAt(index), GetPresetNamesExcept(index));
    if (dialog.RunModal(owner) != kIdOk)
        return;
    g_LogoPresets.SetAt(index, dialog.GetPreset());
    OnPresetsChanged();
}

void AddLogoPreset(CWnd* owner) {
    const QStringList names = GetPresetNamesExcept(kNoPreset);
    int number = g_LogoPresets.GetCount() + 1;
    while (names.contains(Format("[Preset %d]", number)))
        ++number;
    CLogoPresetDlg dialog({.name = Format("[Preset %d]", number)}, names);
    if (dialog.RunModal(owner) != kIdOk)
        return;
    g_LogoPresets.Add(dialog.GetPreset());
    OnPresetsChanged();
}

bool RequireLogoFile(CWnd* owner, int index) {
    const char* const question =
        "The specified logo preset is not set.\nDo you want to set the logo preset properties?";
    if (!g_LogoPresets.HasFile(index) && AskYesNo(owner, question) == kIdYes)
        EditLogoPreset(owner, index);
    return g_LogoPresets.HasFile(index);
}

CCommandMenu MakeLogoSetupMenu(CWnd* owner) {
    CCommandMenu menu;
    for (int index = 0; index < g_LogoPresets.GetCount(); ++index)
        menu.Add(g_LogoPresets.GetName(index), [=] { EditLogoPreset(owner, index); });
    return menu;
}

void AddLogoSubMenu(CCommandMenu& menu, CWnd* owner, int32_t logo, const std::function<void(int32_t)>& choose) {
    CCommandMenu logos;
    logos.AddCheck("Default", logo == CPlayItem::kLogoDefault, [=] { choose(CPlayItem::kLogoDefault); });
    logos.AddCheck("[ OFF ]", logo < 0, [=] { choose(CPlayItem::kLogoOff); });
    logos.AddSeparator();
    for (int index = 0; index < g_LogoPresets.GetCount(); ++index) {
        logos.AddRadio(g_LogoPresets.GetName(index), logo == index + 1, [=] {
            if (RequireLogoFile(owner, index))
                choose(index + 1);
        });
    }
    menu.AddSubMenu(GetLogoMenuTitle(logo), std::move(logos));
}
