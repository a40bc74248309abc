#include "playout/engine/EngineSettings.h"

#include "common/foundation/NumberText.h"
#include "graphics/compositor/GRFXImageCache.h"
#include "media/source/XFileSource.h"
#include "playout/app/Logs.h"
#include "playout/app/MainIni.h"
#include "playout/app/Options.h"
#include "playout/engine/Engine.h"

#include <numeric>

namespace {

constexpr int64_t kAnimationCacheBytes = int64_t{1500} << 20;
constexpr int kMostCachedFrames = 100;
constexpr double kLeastOutputScale = 0.02;

std::optional<int> GetOptionIn(const char* key, int least, int most = std::numeric_limits<int>::max()) {
    const int value = GetMainIniInt(kOptionsSection, key, -1);
    return value >= least && value <= most ? std::optional(value) : std::nullopt;
}

bool IsOptionOn(const char* key) {
    return GetMainIniInt(kOptionsSection, key, 0) != 0;
}

void LoadPlayerSettings() {
    PlayerSettings settings;
    if (const auto megabytes = GetOptionIn("Engine.Cache.Read.MemMb.Max", 0, 999))
        settings.readCacheMb = *megabytes;
    if (const auto frames = GetOptionIn("Engine.Cache.Video.Frames", 1))
        settings.videoFrames = std::clamp(*frames, 5, kMostCachedFrames);
    if (const auto frames = GetOptionIn("Engine.Cache.Audio.Frames", 1))
        settings.audioFrames = std::clamp(*frames, 3, kMostCachedFrames);
    if (const auto seconds = GetOptionIn("Engine.Cue.Dur.Min", 1, 300))
        settings.minCueLength = *seconds * kRefTimePerSecond;
    settings.downmix = IsOptionOn("Play.Audio.Downmix");
    settings.promotedLanguages = NormalizeCommaList(GetMainIniString(kOptionsSection, "Play.Audio.Lang.Promo"));
    settings.demotedLanguages = NormalizeCommaList(GetMainIniString(kOptionsSection, "Play.Audio.Lang.Demot"));
    g_Player.SetSettings(settings);
}

VideoRect ReadOutputScale() {
    std::array<double, 2> factors = {1, 1};
    SplitDoubles(factors, GetMainIniString(kOptionsSection, "Video.Output.Scale"), ';');
    const auto accept = [](double factor) { return factor >= kLeastOutputScale && factor <= 1 ? float(factor) : 1.f; };
    return {.horizontalScale = accept(factors[0]), .verticalScale = accept(factors[1])};
}

void LoadVideoSettings() {
    g_Player.SetTimeBaseCorrection(GetOptionIn("Engine.TBC.Video", 0).value_or(1) != 0);
    unsigned flags = unsigned(GetMainIniInt(kOptionsSection, "Video.Fields.Proc", 0)) & kVideoFieldsMask;
    if (IsOptionOn("Video.Fields.Up__Proc"))
        flags |= kVideoSdToHdByField;
    if (IsOptionOn("Play.Clips.Aspect"))
        flags |= kVideoOutputAspect;
    g_Player.SetVideoFlags(flags, kVideoFieldsMask | kVideoSdToHdByField | kVideoOutputAspect);
    g_Player.SetVideoRect(ReadOutputScale());
    g_Player.SetScalingQuality(unsigned(GetMainIniInt(kOptionsSection, "Video.Output.Quality", kDefaultScalerFlags)));
}

void LoadAudioSettings() {
    const QString file = GetMainIniPath();
    ChannelMap map;
    std::iota(map.begin(), map.end(), 0);
    ReadIniIntList(kOptionsSection, "Play.Audio.Map", map, file);
    for (int& source : map)
        source = std::clamp(source, -1, kAudioChannels - 1);
    g_Player.SetChannelMap(map);

    g_Player.SetMasterGain(float(ReadIniDouble(kOptionsSection, "Play.Audio.Level.Master", 1, file)));
    ChannelGains gains;
    ReadIniFloatList(kOptionsSection, "Play.Audio.Level.Channels", gains, 1, file);
    g_Player.SetChannelGains(gains);

    const QString onMark = "On ";
    const QString compressor = GetMainIniString(kOptionsSection, "Play.Audio.Compressor") + ' ';
    const bool on = compressor.startsWith(onMark, Qt::CaseInsensitive);
    CXDynamicsParams params;
    params.FromString(compressor.mid(on ? onMark.size() : 0));
    g_Player.SetDynamicsParams(params);
    g_Player.EnableDynamics(on);
}

} // namespace

void LoadEngineSettings() {
    g_DecodeThreads = GetOptionIn("Engine.Decode.Threads", 0, 16).value_or(0);
    LoadPlayerSettings();
    LoadVideoSettings();
    LoadAudioSettings();
    g_SubtitleStyle.Load(kSubtitleSection, GetMainIniPath());
    g_Player.SetSubtitleStyle(g_SubtitleStyle);
    g_Player.SetPlayLogFolder(GetLogsFolder(), true);
    GetAnimationCache().SetBudget(kAnimationCacheBytes);
}
