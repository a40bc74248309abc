#include "media/input/XLiveInput.h"

#include "media/audio/DtmfDetector.h"
#include "media/core/MediaLog.h"
#include "media/core/XReferenceClock.h"
#include "media/input/CueToneCodes.h"
#include "platform/system/Priority.h"

namespace {

bool IsPlausible(const LiveFrame& frame) {
    constexpr double kHighestRate = 240;
    return !frame.picture.IsEmpty() && frame.rate.IsValid() && frame.rate.ToDouble() >= 1 &&
           frame.rate.ToDouble() <= kHighestRate;
}

// Consumers count time by the sound, so sound that is missing or far from a frame's length is padded or cut.
void FitSound(LiveFrame& frame) {
    const int expected = SamplesInFrame(0, frame.rate);
    if (std::abs(frame.GetSampleCount() - expected) > expected / 10)
        frame.sound.resize(expected * kAudioChannels);
}

bool Fits(const VideoStandard& standard, const VideoFormat& format) {
    return standard.width == format.width && standard.height == format.height &&
           std::abs(standard.rate.ToDouble() - format.rate.ToDouble()) < 0.005 &&
           IsInterlaced(standard.fieldMode) == IsInterlaced(format.fieldMode);
}

} // namespace

CXLiveInput::CXLiveInput(CXInputDeviceEntry entry, std::unique_ptr<CXCaptureDevice> device,
                         const VideoStandard& standard, std::shared_ptr<CLiveChannel> channel)
    : m_entry(std::move(entry)), m_device(std::move(device)), m_standard(standard), m_channel(std::move(channel)),
      m_black(std::make_shared<LiveFrame>(MakeBlackFrame(standard))), m_detector(std::make_unique<CDtmfDetector>()) {
    m_channel->Interrupt(m_black);
    m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
}

CXLiveInput::~CXLiveInput() {
    m_thread.request_stop();
    m_thread.join();
    m_channel->Interrupt(m_black);
}

QString CXLiveInput::GetShortName() const {
    if (m_entry.displayName.isEmpty())
        return "Error";
    return QString(m_entry.displayName).replace("DeckLink", "DL").replace("Extreme", "Ext.");
}

int CXLiveInput::GetStandard() const {
    return IsNetworkDevice(m_entry.type) ? kStandardCustom : m_standard.id;
}

int CXLiveInput::GetDetectedStandard() const {
    const VideoFormat format = GetVideoFormat();
    // Some standards differ in their aspect alone, which not every signal states.
    int detected = Fits(m_standard, format) ? m_standard.id : kStandardCustom;
    for (const VideoStandard& standard : GetVideoStandards()) {
        if (!Fits(standard, format))
            continue;
        const auto hasAspect = [&](int id) {
            return std::abs(GetVideoStandard(id)->pixelAspect.ToDouble() - format.sampleAspect.ToDouble()) < 0.001;
        };
        if (detected == kStandardCustom || (hasAspect(standard.id) && !hasAspect(detected)))
            detected = standard.id;
    }
    return detected;
}

std::vector<int> CXLiveInput::GetSupportedStandards() const {
    std::vector<int> ids;
    for (const VideoStandard& standard : GetVideoStandards()) {
        if (!IsNetworkDevice(m_entry.type) && standard.videoClass != VideoClass::VideoWall)
            ids.push_back(standard.id);
    }
    return ids;
}

VideoFormat CXLiveInput::GetVideoFormat() const {
    const std::lock_guard lock(m_formatMutex);
    return m_format;
}

void CXLiveInput::SetPreviewWindow(IPreviewSink* sink) {
    const std::lock_guard lock(m_previewMutex);
    m_preview = sink;
}

void CXLiveInput::Run(std::stop_token stop) {
    SetCurrentThreadName("Live input");
    SetThreadPriority(GetCurrentThreadId(), ThreadPriority::AboveNormal);
    CXMonotonicClock clock;
    while (!stop.stop_requested()) {
        const RefTime start = clock.Now();
        const auto captured = std::make_shared<LiveFrame>();
        const bool hasSignal = m_device->Capture(*captured, stop) && IsPlausible(*captured);
        if (stop.stop_requested())
            return;
        if (hasSignal)
            FitSound(*captured);
        NoteFormat(hasSignal ? captured->GetFormat() : VideoFormat());

        const LiveFramePtr frame = hasSignal ? captured : m_black;
        m_channel->Deliver(frame);
        DeliverAudio(*frame);
        DeliverVideo(*frame);
        if (!hasSignal)
            clock.WaitUntil(start + FramesToTime(1, m_standard.rate), stop);
    }
}

void CXLiveInput::NoteFormat(const VideoFormat& format) {
    std::unique_lock lock(m_formatMutex);
    const bool hadSignal = std::exchange(m_format, format).width > 0;
    lock.unlock();
    if (hadSignal && format.width == 0)
        LogSource(kSourceLogWarning, m_entry.displayName + " has lost its signal");
    else if (!hadSignal && format.width > 0)
        LogSource(kSourceLogInfo, m_entry.displayName + " has a signal");
}

void CXLiveInput::DeliverVideo(const LiveFrame& frame) {
    const std::lock_guard lock(m_previewMutex);
    if (m_preview)
        m_preview->DeliverFrame(frame.picture, GetMonotonicTime(), FramesToTime(1, frame.rate));
}

void CXLiveInput::DeliverAudio(const LiveFrame& frame) {
    for (const DtmfDetection& detection : m_detector->Process(frame.sound, m_cueToneChannels)) {
        LogSource(kSourceLogInfo, m_entry.displayName + " has heard the cue tones " + detection.keys);
        g_CueToneCodes.Dispatch(detection.keys);
    }
}
