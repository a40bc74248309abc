#pragma once

#include "playout/model/PlayItem.h"

#include <functional>

// Which of g_LogoPresets is on air. A preset is counted from 1 here; -1 is "logo off" and 0 "none". For the window
// thread.

// The choice of the Logo button or of a GPI line.
inline int g_MasterLogoPreset = CPlayItem::kLogoOff;
// That of the item on air or its playlist, which overrules it.
inline int g_ClipLogoPreset = 0;
inline int g_ShownLogoPreset = 0;

// The state of the status bar's two logo buttons.
struct LogoMaster {
    int index = 0; // from 0
    bool on = false;

    int GetPreset() const { return on ? index + 1 : CPlayItem::kLogoOff; }
};
inline LogoMaster g_LogoMaster;

// The presets and g_LogoMaster.
void LoadLogoSettings();
void SaveLogoSettings();

// Runs whenever g_ShownLogoPreset has changed.
void SetShownLogoObserver(std::function<void()> observer);

// Does nothing for 0, for the preset that is shown, and for one whose page cannot be loaded.
void ApplyLogoPreset(int preset);
// Sets g_MasterLogoPreset, and shows it unless a clip's logo is in force.
void SetMasterLogo(int preset);
// For an item that has just gone on air.
void ApplyClipLogo(ItemId id);
// For whoever has emptied the layers.
void ForgetShownLogo();
