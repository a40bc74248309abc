#include "playout/engine/Engine.h"

#include "common/dialogs/LiveInputMenus.h"
#include "common/foundation/Format.h"
#include "media/input/XLiveInputManager.h"
#include "media/output/XNetPreviewFilter.h"
#include "media/record/XStreamOutFilter.h"
#include "playout/app/Logs.h"
#include "playout/app/MainIni.h"
#include "playout/app/MessageBoxes.h"
#include "playout/app/Options.h"
#include "playout/engine/CgEventPlayer.h"
#include "playout/engine/Logos.h"
#include "playout/record/RecordConfig.h"

CXTPlayer2 g_Player;
CXFilterGraph g_FilterGraph;
std::unique_ptr<CGRFXEngine> g_Compositor;
std::shared_ptr<CXOutputControl> g_OutputControl;
std::shared_ptr<CXStreamOutFilter> g_RecordOutput;
std::shared_ptr<CXMemCommFilter> g_MediaLinkPublisher;

namespace {

constexpr int kBlendMode = 2;
// From this width on, only the fastest scaler keeps up.
constexpr int kUhdWidth = 3840;
constexpr unsigned kFastScaling = 1;

std::unique_ptr<CCgEventPlayer> s_frameConverter;

// The reason is a copy, since its owner goes with the teardown.
bool Refuse(const EngineHost& host, QString reason) {
    TeardownEngine();
    ShowErrorBox(host.window.Get(), reason);
    return false;
}

void SetupLiveInputs(const VideoStandard& standard) {
    g_LiveInputs.Reset(standard.id);
    OpenStoredLiveInputs();
}

bool SetupLayers(const EngineHost& host, const VideoStandard& standard, OutputMode mode) {
    g_Compositor = std::make_unique<CGRFXEngine>(CompositorFormat::FromStandard(standard));
    if (!g_Compositor->Initialize())
        return Refuse(host, "A problem occured initializing hardware:\n" + g_Compositor->GetLastError());
    g_Compositor->AddStandardLayers();
    s_frameConverter = std::make_unique<CCgEventPlayer>(*g_Compositor, mode, g_Player);
    return true;
}

bool SetupProgramOutput(const EngineHost& host, const VideoStandard& standard, OutputMode mode) {
    if (g_OutputSettings.deviceName.isEmpty())
        return false;
    g_OutputControl = CreateNdiOutput();
    g_OutputControl->SetProperty(OutputProperty::BlendMode, kBlendMode);
    g_OutputControl->SetProperty(OutputProperty::AudioChannels, g_OutputSettings.audioChannels);
    g_OutputControl->SetProperty(OutputProperty::AudioDelay, g_OutputAudioDelay);
    if (!g_OutputControl->Open(g_OutputSettings.deviceName, standard.id, mode))
        return Refuse(host, g_OutputControl->GetLastErrorText());
    g_OutputControl->SetPreviewTarget(host.preview);
    g_Compositor->SetOutputName(g_OutputControl->GetName());
    return true;
}

void InstallCallbacks(const EngineHost& host) {
    g_Player.SetNotifyCallback([window = host.window](PlayerNotifyCode code, uint32_t id) {
        window.PostMessage(WM_PLAYOUT_NOTIFY, intptr_t(code), id);
    });
    g_Player.SetEventCallback([graphics = s_frameConverter.get(), onEvent = host.onEvent](const PlayerEvent& event) {
        if (!graphics->TakeEvent(event) && onEvent)
            onEvent(event);
    });
    g_Player.SetSubtitleCallback([graphics = s_frameConverter.get()](const QString& text, const QString& file,
                                                                     RefTime) { graphics->TakeSubtitle(text, file); });
    g_Player.SetFrameConverter(s_frameConverter.get());
}

// Leads one kind of sample through the filters, in their order.
bool ConnectChain(std::span<CXBaseFilter* const> chain, PinKind kind) {
    for (size_t next = 1; next < chain.size(); ++next) {
        CXBasePin* const out = chain[next - 1]->FindPin(0, kind, PinDirection::Output);
        if (!out || !out->Connect(chain[next]->FindPin(0, kind, PinDirection::Input)))
            return false;
    }
    return true;
}

// Null when it cannot be opened, which leaves the output itself alone.
std::shared_ptr<CXMemCommFilter> OpenPublisher(const VideoStandard& standard, OutputMode mode) {
    auto publisher = std::make_shared<CXMemCommFilter>();
    if (!publisher->Open(standard.id, mode, g_Player.GetAudioFormat()))
        return nullptr;
    publisher->SetName(g_ChannelName);
    return publisher;
}

bool BuildGraph(const EngineHost& host) {
    std::vector<CXBaseFilter*> chain = {&g_Player};
    g_FilterGraph.AddFilter(g_Player);
    const auto append = [&chain](const std::shared_ptr<CXBaseFilter>& filter) {
        chain.push_back(filter.get());
        g_FilterGraph.AddFilter(filter);
    };
    if (g_MediaLinkPublisher)
        append(g_MediaLinkPublisher);
    if (host.previewServer)
        append(std::make_shared<CXNetPreviewFilter>(*host.previewServer));
    append(g_RecordOutput);
    append(g_OutputControl->GetFilter());
    return ConnectChain(chain, PinKind::Video) && ConnectChain(chain, PinKind::Audio);
}

bool SetupPlayDriver(const EngineHost& host, const VideoStandard& standard, OutputMode mode) {
    if (standard.width >= kUhdWidth)
        g_Player.SetScalingQuality(kFastScaling);
    PlayerSettings settings = g_Player.GetSettings();
    settings.outputProcessing = g_OutputSettings.processing;
    g_Player.SetSettings(settings);

    if (g_MediaLinkOn)
        g_MediaLinkPublisher = OpenPublisher(standard, mode);
    g_RecordOutput = std::make_shared<CXStreamOutFilter>(standard);
    g_RecordOutput->SetProfile(LoadRecordProfile());
    InstallCallbacks(host);
    if (!g_Player.Setup(standard.id, mode) || !BuildGraph(host) || !g_FilterGraph.Run())
        return Refuse(host, "Cannot initialize play driver!");
    return true;
}

} // namespace

bool SetupEngine(const EngineHost& host) {
    TeardownEngine();
    const VideoStandard* const standard = GetVideoStandard(g_VideoStandardId);
    if (!standard)
        return false;
    SetupLiveInputs(*standard);
    const OutputMode mode = g_CgBlendOld ? OutputMode::Bgra : OutputMode::Uyvy;
    if (SetupLayers(host, *standard, mode) && SetupProgramOutput(host, *standard, mode) &&
        SetupPlayDriver(host, *standard, mode))
        return true;
    TeardownEngine();
    return false;
}

void TeardownEngine() {
    g_FilterGraph.Stop();
    if (g_OutputControl) {
        g_OutputControl->SetPreviewTarget(nullptr);
        g_OutputControl->Close();
        g_OutputControl.reset();
    }
    if (g_RecordOutput && g_RecordOutput->IsRunning())
        LogSystem("The recording ends with the output\n");
    g_RecordOutput.reset();
    g_MediaLinkPublisher.reset();
    g_FilterGraph.RemoveAll();
    g_Player.Close();
    g_Player.SetNotifyCallback({});
    g_Player.SetEventCallback({});
    g_Player.SetSubtitleCallback({});
    g_Player.SetFrameConverter(nullptr);
    ForgetShownLogo();
    s_frameConverter.reset();
    g_Compositor.reset();
    g_LiveInputs.CloseAll();
}

void SetShowBoardInfo(bool show) {
    if (g_Compositor)
        g_Compositor->SetShowBoardInfo(show);
}

void ClearAllGraphics() {
    if (!g_Compositor)
        return;
    ForgetShownLogo();
    s_frameConverter->ClearAll();
}
