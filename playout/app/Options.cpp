#include "playout/app/Options.h"

#include "common/foundation/FileVersionInfo.h"
#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/Text.h"
#include "media/core/VideoStandard.h"
#include "media/input/CueToneCodes.h"
#include "playout/app/MainIni.h"

namespace {

constexpr int kMaxAudioDelay = 500;
constexpr int kDefaultPort = 50000;

int GetOption(const char* key, int fallback) {
    return GetMainIniInt(kOptionsSection, key, fallback);
}

ProcessPriority ReadProcessPriority() {
    const auto priority = ProcessPriority(GetOption("SYS.Process.Priority", 0));
    constexpr ProcessPriority kOthers[] = {ProcessPriority::Normal, ProcessPriority::AboveNormal,
                                           ProcessPriority::RealTime};
    return std::ranges::count(kOthers, priority) ? priority : ProcessPriority::High;
}

int ReadCheckFilesInterval() {
    constexpr char kKey[] = "Check.Files.Interval";
    if (!g_Settings->HasKey(kOptionsSection, kKey))
        WriteMainIniInt(kOptionsSection, kKey, GetOption("Check Files", 0));
    return GetOption(kKey, GetOption("Check Files", 0));
}

void LoadOutputOptions() {
    const int processing = GetOption("Video Outproc", 0);
    g_OutputSettings = {.deviceName = GetMainIniString(kOptionsSection, "OutDev", "NDI0"),
                        .audioChannels = GetOption("Out.Aud.Ch", 0),
                        .processing = processing >= 0 && processing <= 2 ? processing : 0,
                        .timecode = GetOption("TCOut", 0) != 0,
                        .tenBit = GetOption("Out.10bit", 0) != 0,
                        .captions = GetOption("Out.CC", 0) != 0};
    g_VideoStandardId = ParseVideoStandard(GetMainIniString(kOptionsSection, "Video Standard"));
    const int delay = GetOption("Out.Audio.Delay", 0);
    g_OutputAudioDelay = delay >= -kMaxAudioDelay && delay <= kMaxAudioDelay ? delay : 0;
    g_CgBlendOld = GetOption("Engine.CG.Blend.Old", 0) != 0;
    g_MediaLinkOn = GetMainIniInt("MEM.Server", "On", 0) != 0;
}

} // namespace

void LoadOptions() {
    const CFileVersionInfo version = CFileVersionInfo::Load();
    g_VersionTitle =
        Format("%s v%d.%d.%d build %03d", kProductName, version.major, version.minor, version.release, version.build);

    g_ChannelName = WcsLcpy(GetMainIniString(kOptionsSection, "Program.Channel.Name"), kNameCapacity);
    g_WebAddress = GetMainIniString(kOptionsSection, "Web.Address", kDefaultWebAddress).trimmed();
    g_DisplayWarnings = GetOption("Display.Warnings", 1) != 0;
    g_AllowBadClips = GetOption("Insert.BadClips.Allow", 1) != 0;
    g_WarnBadClips = GetOption("Insert.BadClips.Warning", 1) != 0;
    g_ProcessPriority = ReadProcessPriority();
    g_AutosaveInterval = GetOption("Autosave", 0);
    g_CheckFiles = {uint32_t(GetOption("Check.Files.Set", 1)), ReadCheckFilesInterval()};
    g_CueToneCodes.SetCodes(WcsLcpy(GetMainIniString("Cue.Control", "Play", "12345#"), kNameCapacity),
                            WcsLcpy(GetMainIniString("Cue.Control", "Stop", "54321*"), kNameCapacity));
    LoadOutputOptions();
    g_NetServerOn = GetMainIniInt("Net.Server", "On", 0) != 0;
    g_NetServerPort = GetMainIniInt("Net.Server", "Port", kDefaultPort);
}

int ParseVideoStandard(const QString& text) {
    if (const int id = FindVideoStandardByName(text); id != kStandardCustom)
        return id;
    static const std::map<int, int> olderNumbers = {{1, 1},    {12, 12},  {13, 13},  {70, 19},  {71, 21},
                                                    {72, 20},  {100, 22}, {101, 24}, {102, 23}, {110, 27},
                                                    {111, 28}, {112, 29}, {120, 30}, {121, 31}, {122, 32}};
    const auto found = olderNumbers.find(ParseInt(text));
    return found != olderNumbers.end() ? found->second : kStandardPal;
}

QString NormalizeCommaList(const QString& text) {
    QStringList parts;
    for (const QString& part : SplitAtChar(text, ',')) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts.join(',');
}
