#include "media/record/XStreamOutFilter.h"

#include "common/foundation/Format.h"
#include "media/core/MediaLog.h"
#include "media/record/RecordWriter.h"
#include "platform/system/Priority.h"

namespace {

// The frames that may wait for the encoder and the disk.
size_t MostWaitingFrames(const VideoStandard& standard) {
    constexpr RefTime kMostTime = 4 * kRefTimePerSecond;
    constexpr int64_t kMostPixels = 250'000'000;
    return std::min(TimeToFrames(kMostTime, standard.rate), kMostPixels / standard.width / standard.height);
}

} // namespace

CXStreamOutFilter::CXStreamOutFilter(const VideoStandard& standard)
    : CXTapFilter("StreamOut Filter"), m_standard(standard), m_mostFrames(MostWaitingFrames(standard)) {}

CXStreamOutFilter::~CXStreamOutFilter() {
    Stop();
}

bool CXStreamOutFilter::Start(const RecordProfiles& profile) {
    Stop();
    m_runningProfile = m_profile = profile;
    if (profile.GetFormat().kind != RecordOutputKind::File)
        m_runningProfile.splitDuration = 0;
    m_droppedFrames = 0;
    {
        const std::lock_guard lock(m_mutex);
        m_lastError.clear();
    }
    const bool needsNumbers = m_runningProfile.splitDuration > 0 && !(profile.nameFlags & kRecordNameTime);
    if (!OpenWriter(needsNumbers ? 1 : 0))
        return false;
    m_isRunning = true;
    m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    return true;
}

void CXStreamOutFilter::Stop() {
    m_isRunning = false;
    m_thread = {};
}

QString CXStreamOutFilter::GetLastErrorText() const {
    const std::lock_guard lock(m_mutex);
    return m_lastError;
}

QString CXStreamOutFilter::GetTarget() const {
    const std::lock_guard lock(m_mutex);
    return m_target;
}

bool CXStreamOutFilter::OnGraphRun(CXReferenceClock& clock) {
    m_isPaced = clock.IsPaced();
    return true;
}

void CXStreamOutFilter::OnVideo(const CXVideoSample& sample) {
    m_picture = sample.frame;
}

void CXStreamOutFilter::OnAudio(const CXAudioSample& sample) {
    CXAVFrame picture = std::exchange(m_picture, {});
    std::unique_lock lock(m_mutex);
    if (!m_isPaced)
        m_changed.wait(lock, [this] { return m_frames.size() < m_mostFrames; });
    if (!m_isRunning || picture.IsEmpty())
        return;
    if (m_frames.size() >= m_mostFrames) {
        ++m_droppedFrames;
        return;
    }
    m_frames.push_back({std::move(picture), sample.data});
    m_changed.notify_all();
}

void CXStreamOutFilter::Run(std::stop_token stop) {
    SetCurrentThreadName("Recorder");
    bool hasDropped = false;
    for (std::optional<Frame> frame; (frame = NextFrame(stop)) && Write(*frame);) {
        if (m_droppedFrames > 0 && !std::exchange(hasDropped, true))
            LogMedia(GetFilterName(), "Frames are left out of " + m_writer->GetTarget() + ": the writing is too slow");
    }
    if (m_writer)
        Check(m_writer->Finish());
    m_writer.reset();

    const std::lock_guard lock(m_mutex);
    m_isRunning = false;
    m_frames.clear();
    m_changed.notify_all();
}

// Nothing once it is asked to stop and no frame is left.
std::optional<CXStreamOutFilter::Frame> CXStreamOutFilter::NextFrame(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    if (!m_changed.wait(lock, stop, [this] { return !m_frames.empty(); }))
        return std::nullopt;
    Frame frame = std::move(m_frames.front());
    m_frames.pop_front();
    m_changed.notify_all();
    return frame;
}

bool CXStreamOutFilter::OpenWriter(int leastPart) {
    m_writer = std::make_unique<CRecordWriter>(m_runningProfile, m_standard);
    if (!Check(m_writer->Open(leastPart))) {
        m_writer.reset();
        return false;
    }
    const std::lock_guard lock(m_mutex);
    m_target = m_writer->GetTarget();
    return true;
}

// Each file has encoders of its own, so that it starts with a key frame and is cut at the exact frame.
bool CXStreamOutFilter::Write(const Frame& frame) {
    const RefTime split = m_runningProfile.splitDuration;
    if (split > 0 && FramesToTime(m_writer->GetFrameCount(), m_standard.rate) >= split) {
        const int nextPart = m_runningProfile.nameFlags & kRecordNameTime ? 0 : m_writer->GetPart() + 1;
        const bool isFinished = Check(m_writer->Finish());
        m_writer.reset();
        if (!isFinished || !OpenWriter(nextPart))
            return false;
    }
    return Check(m_writer->Write(frame.picture, frame.sound));
}

bool CXStreamOutFilter::Check(int error) {
    if (error >= 0)
        return true;
    char reason[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(error, reason, sizeof reason);
    const QString& target = m_writer->GetTarget();
    const QString text = Format("Cannot record%s: %s", target.isEmpty() ? target : " to " + target, reason);
    LogMedia(GetFilterName(), text);
    const std::lock_guard lock(m_mutex);
    if (m_lastError.isEmpty())
        m_lastError = text;
    return false;
}
