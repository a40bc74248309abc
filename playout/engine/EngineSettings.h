#pragma once

#include "media/subtitle/SubtitleStyle.h"

// Whoever changes it gives it to g_Player too. For the window thread.
inline CSubtitleStyle g_SubtitleStyle;

// Gives the player, the decoders and the compositor's cache what the settings file holds for them. A value outside its
// range leaves the engine's default. The sizes of the frame caches count from the next SetupEngine.
void LoadEngineSettings();
