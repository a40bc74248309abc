#pragma once

#include "media/audio/AudioDelayLine.h"
#include "media/core/VideoStandard.h"
#include "media/output/XOutputControl.h"
#include "media/output/XPacedOutput.h"
#include "platform/device/NetVideoSender.h"

// The program output: sends every frame with its sound as network video, and shows it in the preview.
class CXFOutNDI : public CXPacedOutput, public CXOutputControl, public std::enable_shared_from_this<CXFOutNDI> {
public:
    CXFOutNDI();
    ~CXFOutNDI() override;

    int SetProperty(OutputProperty property, int value) override;
    int GetProperty(OutputProperty property, int& value) const override;
    std::shared_ptr<CXBaseFilter> GetFilter() override { return shared_from_this(); }
    bool Open(const QString& name, int standardId, OutputMode mode) override;
    void Close() override;
    void SetPreviewTarget(IPreviewSink* sink) override { SetSink(sink); }
    QString GetName() const override { return m_name; }
    QString GetLastErrorText() const override { return m_lastError; }

    // Any thread.
    int GetReceiverCount() { return m_sender.GetReceiverCount(); }

private:
    bool OnGraphRun(CXReferenceClock& clock) override;
    void Present(const CXVideoSample& video, std::span<const int16_t> sound, std::stop_token stop) override;
    CXAVFrame DelayPicture(const CXAVFrame& picture, size_t frames);
    int GetChannelCount() const;

    QString m_name;
    QString m_lastError;
    const VideoStandard* m_standard = nullptr;
    CNetVideoSender m_sender;
    std::atomic<int> m_blendMode = 0;
    std::atomic<int> m_audioChannels = 0;
    std::atomic<int> m_audioDelayMs = 0;

    // For the output's thread.
    bool m_isPaced = true;
    CAudioDelayLine m_soundDelay;
    std::deque<CXAVFrame> m_delayedPictures;
};
