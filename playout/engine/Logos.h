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

// Hands an action to the window thread; called from the threads that load the logos' pages.
using LogoPost = std::function<void(std::function<void()>)>;
// The window's: without a post no logo is loaded. The observer runs whenever g_ShownLogoPreset has changed.
void SetLogoHost(LogoPost post, std::function<void()> observer);

// Does nothing for 0, for the preset that is shown or on its way, and for one whose file is missing. A preset's page
// is read and drawn on a thread of its own: the logo shown before goes at once, and the new one comes when its page
// is ready, and counts as shown from then on. A page that is still being read when another preset is applied, or the
// layers are cleared, never shows.
void ApplyLogoPreset(int preset);
// Sets g_MasterLogoPreset, and shows it unless a clip's logo is in force.
void SetMasterLogo(int preset);
// For an item that has just gone on air.
void ApplyClipLogo(ItemId id);
// For whoever empties the layers: drops the load under way, before they are emptied.
void ForgetShownLogo();
// While a preset's page is on its way, or one that was dropped is still being read or drawn.
bool IsLogoLoading();
