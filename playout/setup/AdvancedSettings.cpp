#include "common/kit/PropertyDlg.h"
#include "media/source/XFileSource.h"
#include "playout/app/MainIni.h"
#include "playout/app/MessageBoxes.h"
#include "playout/app/Options.h"
#include "playout/engine/Engine.h"
#include "playout/engine/Logos.h"
#include "playout/setup/IniWriteBatch.h"
#include "playout/setup/SetupCommands.h"
#include "playout/setup/ValueMenu.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

// When a changed value is written.
enum class Storing { AtOnce, InBatch, AfterRestart };

// One row of the sheet. It has either choices or a range.
struct Tuning {
    QStringList groups;
    const char* name;
    const char* help;
    int defaultValue;
    int least = 0;
    int most = 0;
    std::vector<NamedValue> choices;
    const char* section = kOptionsSection;
    const char* key;
    Storing storing = Storing::InBatch;
    int value;
    // False when the value is refused.
    std::function<bool(int)> apply;
};

template <class Value>
auto Assigning(Value& setting) {
    return [&setting](int value) {
        setting = value;
        return true;
    };
}

template <class Value>
auto AssigningToPlayer(Value PlayerSettings::*setting, Value unit = 1) {
    return [setting, unit](int value) {
        PlayerSettings settings = g_Player.GetSettings();
        settings.*setting = value * unit;
        g_Player.SetSettings(settings);
        return true;
    };
}

bool ApplyTimeBaseCorrection(int on) {
    g_Player.SetTimeBaseCorrection(on != 0);
    return true;
}

bool ApplyProcessPriority(int priority) {
    if (!SetProcessPriority(ProcessPriority(priority)))
        return false;
    g_ProcessPriority = ProcessPriority(priority);
    return true;
}

std::vector<Tuning> ReadTunings() {
    using enum ProcessPriority;
    const PlayerSettings player = g_Player.GetSettings();
    const PlayerSettings defaults;
    const std::vector<NamedValue> yesNo = {{"Yes", 1}, {"No", 0}};
    // clang-format off
    return {
        {.groups = {"Conectivity", "MediaLink"}, .name = "Enabled", .help = "Enable or disable media link",
         .defaultValue = 0, .choices = yesNo, .section = "MEM.Server", .key = "On", .storing = Storing::AfterRestart,
         .value = g_MediaLinkOn, .apply = Assigning(g_MediaLinkOn)},
        {.groups = {"Engine", "Cache", "Read"}, .name = "Memory.Max",
         .help = "Max. cached Mb per item (Range 0-999, 0 = no limit)",
         .defaultValue = int(defaults.readCacheMb), .least = 0, .most = 999, .key = "Engine.Cache.Read.MemMb.Max",
         .value = int(player.readCacheMb), .apply = AssigningToPlayer(&PlayerSettings::readCacheMb)},
        {.groups = {"Engine", "Play"}, .name = "Video.Frames",
         .help = "Cache frames for play (Range 5-100, bigger = more delay)",
         .defaultValue = defaults.videoFrames, .least = 5, .most = 100,
         .key = "Engine.Cache.Video.Frames", .storing = Storing::AfterRestart,
         .value = player.videoFrames, .apply = AssigningToPlayer(&PlayerSettings::videoFrames)},
        {.groups = {"Engine", "Play"}, .name = "Audio.Frames",
         .help = "Cache frames for play (Range 3-100, bigger = more delay)",
         .defaultValue = defaults.audioFrames, .least = 3, .most = 100,
         .key = "Engine.Cache.Audio.Frames", .storing = Storing::AfterRestart,
         .value = player.audioFrames, .apply = AssigningToPlayer(&PlayerSettings::audioFrames)},
        {.groups = {"Engine", "Cue"}, .name = "MinDurS", .help = "Minimum queued duration in seconds (1-30)",
         .defaultValue = int(defaults.minCueLength / kRefTimePerSecond), .least = 1, .most = 30,
         .key = "Engine.Cue.Dur.Min", .value = int(player.minCueLength / kRefTimePerSecond),
         .apply = AssigningToPlayer(&PlayerSettings::minCueLength, kRefTimePerSecond)},
        {.groups = {"Engine", "TBC"}, .name = "Video TBC", .help = "Timebase corrector for Video",
         .defaultValue = 1, .choices = yesNo, .key = "Engine.TBC.Video",
         .value = g_Player.GetTimeBaseCorrection(), .apply = ApplyTimeBaseCorrection},
        {.groups = {"Engine", "CG"}, .name = "Blending", .help = "Use 'CPU' for slow VGA. (CPU only processing)",
         .defaultValue = 0, .choices = {{"CPU+GPU", 0}, {"CPU", 1}},
         .key = "Engine.CG.Blend.Old", .storing = Storing::AfterRestart,
         .value = g_CgBlendOld, .apply = Assigning(g_CgBlendOld)},
        {.groups = {"System"}, .name = "Process priority", .help = "Use with caution. MAX can cause problems.",
         .defaultValue = int(High),
         .choices = {{"Normal", int(Normal)}, {"Normal+", int(AboveNormal)}, {"High", int(High)},
                     {"MAX", int(RealTime)}},
         .key = "SYS.Process.Priority", .storing = Storing::AtOnce,
         .value = int(g_ProcessPriority), .apply = ApplyProcessPriority},
        {.groups = {"System"}, .name = "Decode Threads", .help = "How many threads to use for decoding.",
         .defaultValue = 0,
         .choices = {{"Auto", 0}, {"1", 1}, {"2", 2}, {"4", 4}, {"6", 6}, {"8", 8}, {"12", 12}, {"16", 16}},
         .key = "Engine.Decode.Threads", .storing = Storing::AtOnce,
         .value = g_DecodeThreads, .apply = Assigning(g_DecodeThreads)},
    };
    // clang-format on
}

// Makes the groups that are missing.
CMPropertyItem& GetGroup(CMPropertyItem& root, const QStringList& path) {
    CMPropertyItem* group = &root;
    for (const QString& name : path) {
        CMPropertyItem* const existing = group->FindChild(name);
        group = existing ? existing : group->AddGroup(name);
    }
    return *group;
}

void AddRow(CMPropertyItem& root, const Tuning& tuning) {
    CMPropertyItem& row =
        *GetGroup(root, tuning.groups)
             .AddIntItemEx(tuning.name, tuning.value, tuning.defaultValue, tuning.least, tuning.most, 0, tuning.help);
    for (const NamedValue& choice : tuning.choices) {
        row.AddIntChoice(choice.name, choice.value);
        row.m_maximum = std::max<double>(row.m_maximum, choice.value);
        row.m_display = CMPropertyItem::kShowChoiceName | CMPropertyItem::kNoTextEdit;
    }
}

void EndAfterFailedRestart(CPlayoutMainWnd& window) {
    ShowErrorBox(&window, "The program will close in order to return to working values.\nPlease restart the program.");
    // There is no going back, so a cancelled or failed save asks again.
    for (CProgramView* view : window.GetViews()) {
        while (window.IsWindow() && !view->AskSaveProgram()) {
        }
    }
    SaveLogoSettings();
    window.EndDialog(kIdOk);
}

// False when the engine was restarted and did not come up.
bool OfferRestart(CPlayoutMainWnd& window) {
    if (AskYesNo(&window, "New settings require restarting the engine. That will stop all playout.\n"
                          "Yes will restart engine now, No will use new settings on next program start.\n"
                          "Restart engine?") != kIdYes)
        return true;
    window.StopCore();
    return window.SetupOutput();
}

} // namespace

void EditAdvancedSettings(CPlayoutMainWnd& window) {
    const std::vector<Tuning> tunings = ReadTunings();
    CMPropertyDlg dialog("Advanced settings");
    for (const Tuning& tuning : tunings)
        AddRow(dialog.GetRoot(), tuning);
    if (dialog.RunModal(&window) != kIdOk)
        return;

    CIniWriteBatch batch;
    bool needsRestart = false;
    for (const Tuning& tuning : tunings) {
        const int value = int(GetGroup(dialog.GetRoot(), tuning.groups).FindChild(tuning.name)->GetInt());
        if (value == tuning.value || !tuning.apply(value))
            continue;
        if (tuning.storing == Storing::AtOnce)
            WriteMainIniInt(tuning.section, tuning.key, value);
        else
            batch.AddInt(tuning.section, tuning.key, value);
        needsRestart |= tuning.storing == Storing::AfterRestart;
    }
    if (needsRestart && !OfferRestart(window))
        return EndAfterFailedRestart(window);
    batch.WriteAll(GetMainIniPath());
}
