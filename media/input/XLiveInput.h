#pragma once

#include "media/core/PreviewSink.h"
#include "media/input/LiveChannel.h"
#include "media/input/XCaptureDevice.h"

#include <atomic>
#include <thread>

class CDtmfDetector;

// One live input: a thread that takes its device's frames to a channel, the preview and the cue-tone detector. Without
// a signal it gives black and silence until the signal is back. Any thread.
class CXLiveInput {
public:
    // The standard is the one that the device was opened for, and that of the black.
    CXLiveInput(CXInputDeviceEntry entry, std::unique_ptr<CXCaptureDevice> device, const VideoStandard& standard,
                std::shared_ptr<CLiveChannel> channel);
    ~CXLiveInput();

    const CXInputDeviceEntry& GetDevice() const { return m_entry; }
    QString GetShortName() const;

    // kStandardCustom for MediaLink and network video, which take whatever is sent.
    int GetStandard() const;
    // kStandardCustom without a signal, and for a format that is not in the table.
    int GetDetectedStandard() const;
    // None where the standard cannot be chosen.
    std::vector<int> GetSupportedStandards() const;
    // Of the signal; the size is 0 without one.
    VideoFormat GetVideoFormat() const;
    bool HasSignal() const { return GetVideoFormat().width > 0; }

    // The channels on which g_CueToneCodes listens; bit 0 is the first, and 0 is off.
    void SetCueToneChannels(uint32_t mask) { m_cueToneChannels = mask; }
    uint32_t GetCueToneChannels() const { return m_cueToneChannels; }

    // Not owned; null for none. When it returns, the previous sink is no longer in use.
    void SetPreviewWindow(IPreviewSink* sink);

private:
    void Run(std::stop_token stop);
    void NoteFormat(const VideoFormat& format);
    void DeliverVideo(const LiveFrame& frame);
    void DeliverAudio(const LiveFrame& frame);

    const CXInputDeviceEntry m_entry;
    const std::unique_ptr<CXCaptureDevice> m_device;
    const VideoStandard& m_standard;
    const std::shared_ptr<CLiveChannel> m_channel;
    const LiveFramePtr m_black;

    mutable std::mutex m_formatMutex;
    VideoFormat m_format;

    std::mutex m_previewMutex;
    IPreviewSink* m_preview = nullptr;

    std::atomic<uint32_t> m_cueToneChannels = 0;
    const std::unique_ptr<CDtmfDetector> m_detector;
    std::jthread m_thread;
};
