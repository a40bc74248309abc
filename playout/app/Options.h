#pragma once

#include "platform/system/Priority.h"

#include <QString>

// The settings that are read once, at start-up. A setup dialog changes the value here and writes its key. They belong
// to the window thread. The player holds its own (see EngineSettings.h).

inline constexpr char kProductName[] = "Castora NDI";
// The product's name and version.
inline QString g_VersionTitle;

// Of the channel's name and the cue commands, for WcsLcpy.
inline constexpr int kNameCapacity = 256;

inline QString g_ChannelName;
// Opened by the About box's "go to web"; empty leaves the button out.
inline constexpr char kDefaultWebAddress[] = "https://castora.example.org/";
inline QString g_WebAddress = kDefaultWebAddress;
inline bool g_DisplayWarnings = true;
inline bool g_AllowBadClips = true;
inline bool g_WarnBadClips = true;
inline ProcessPriority g_ProcessPriority = ProcessPriority::High;
// In seconds; 0 saves every second and a negative value never.
inline int g_AutosaveInterval = 0;

struct CheckFilesSettings {
    uint32_t options = 1; // of CClipFileChecker
    int interval = 0;     // seconds; off unless positive
};
inline CheckFilesSettings g_CheckFiles;

struct OutputSettings {
    QString deviceName;
    int audioChannels = 0; // 0 is the output's default
    // These four are stored only.
    int processing = 0;
    bool timecode = false;
    bool tenBit = false;
    bool captions = false;
};
inline OutputSettings g_OutputSettings;
inline int g_VideoStandardId = 0;
// In milliseconds.
inline int g_OutputAudioDelay = 0;
inline bool g_CgBlendOld = false;
inline bool g_MediaLinkOn = false;

inline bool g_NetServerOn = false;
inline int g_NetServerPort = 0;

// Reads all of the above, and g_CueToneCodes. A value outside its range leaves the default.
void LoadOptions();

// A standard's name, or its number in the older numbering; anything else is PAL.
int ParseVideoStandard(const QString& text);

// Trims the parts and drops the empty ones.
[[nodiscard]] QString NormalizeCommaList(const QString& text);
