#include "media/player/XTMiniPlayer.h"

#include "media/core/Ffmpeg.h"
#include "media/player/XClipFeed.h"

#include <algorithm>

namespace {

// Few, so that the picture follows the controls at once.
constexpr int kOutputFrames = 3;
constexpr int kFramesAhead = 4;
// Every step of a drag throws the cache away.
constexpr int64_t kReadLimit = 16 << 20;
// The black picture of a sound file.
constexpr int kBlankWidth = 320;
constexpr int kBlankHeight = 180;

} // namespace

CXTMiniPlayer::CXTMiniPlayer() : CXBasePlayer("Mini player") {
    SetPoolSizes(kOutputFrames, kOutputFrames);
}

CXTMiniPlayer::~CXTMiniPlayer() {
    StopThread();
}

bool CXTMiniPlayer::Init(OutputMode mode) {
    CloseClip();
    if (ToPixelFormat(mode) == AV_PIX_FMT_NONE)
        return false;
    m_format = ToPixelFormat(mode);
    return true;
}

int CXTMiniPlayer::OpenClip(const QString& path, MediaInfo* info, SourceOpenOptions options) {
    CloseClip();
    m_path = path;
    m_options = std::move(options);
    m_options.withAudio = true;
    if (m_options.readLimit < 0)
        m_options.readLimit = kReadLimit;
    const int result = OpenFeed();
    if (result != kMediaOk)
        m_path.clear();
    else if (info)
        *info = m_info;
    return result;
}

int CXTMiniPlayer::OpenFeed() {
    auto source = std::make_unique<CXFileSource>();
    if (const int result = source->Open(m_path, m_options); result != kMediaOk)
        return result;
    const CXVideoStream* video = source->GetVideoStream();
    const std::lock_guard lock(m_mutex);
    m_info = source->GetMediaInfo();
    m_rate = (video ? video->GetVideoFormat() : VideoFormat()).rate;
    m_feed = std::make_unique<CXClipFeed>(std::move(source), m_rate, kFramesAhead, true);
    m_feed->SetEnd(m_marks.out > 0 ? m_marks.out : kEndlessTime);
    m_feed->GoOnAir();
    m_feed->Start(m_changed);
    return kMediaOk;
}

void CXTMiniPlayer::CloseClip() {
    Stop();
    m_path.clear();
    const std::lock_guard lock(m_mutex);
    m_info = {};
    m_marks = {};
    m_position = 0;
}

void CXTMiniPlayer::Play() {
    Start(PlayerState::Playing);
}

void CXTMiniPlayer::Pause() {
    Start(PlayerState::Paused);
}

void CXTMiniPlayer::Start(PlayerState state) {
    if (m_path.isEmpty() || (!m_feed && OpenFeed() != kMediaOk))
        return;
    const std::lock_guard lock(m_mutex);
    if (m_state == PlayerState::Idle)
        MoveTo(m_marks.start);
    m_wasInterrupted |= std::exchange(m_state, state) != state;
    m_changed.Set();
}

void CXTMiniPlayer::Stop() {
    std::unique_ptr<CXClipFeed> feed;
    const std::lock_guard lock(m_mutex); // let go before the feed is destroyed
    feed = std::move(m_feed);
    m_state = PlayerState::Idle;
    m_changed.Set();
}

int CXTMiniPlayer::SetMarks(RefTime markIn, RefTime markOut, RefTime startMark) {
    if (m_path.isEmpty())
        return kMediaFailed;
    const std::lock_guard lock(m_mutex);
    m_marks = {std::max<RefTime>(markIn, 0), std::max<RefTime>(markOut, 0), startMark};
    if (m_feed)
        m_feed->SetEnd(markOut > 0 ? markOut : kEndlessTime);
    return kMediaOk;
}

void CXTMiniPlayer::Seek(RefTime position) {
    if (GetState() == PlayerState::Idle)
        Pause();
    const std::lock_guard lock(m_mutex);
    if (m_feed)
        MoveTo(position);
}

void CXTMiniPlayer::MoveTo(RefTime position) {
    if (m_marks.out > 0)
        position = std::min(position, m_marks.out - FramesToTime(1, m_rate));
    if (m_info.duration > 0)
        position = std::min(position, m_info.duration);
    m_position = std::max(position, m_marks.in);
    m_feed->Seek(m_position);
    m_positionShown = false;
    m_wasInterrupted = true;
}

PlayerState CXTMiniPlayer::GetState() const {
    const std::lock_guard lock(m_mutex);
    return m_state;
}

PlayerStatus CXTMiniPlayer::GetStatus() const {
    PlayerStatus status = {.localTimeMs = GetLocalTimeMs()};
    const std::lock_guard lock(m_mutex);
    status.position = m_position;
    status.active = m_state != PlayerState::Idle;
    status.paused = m_state == PlayerState::Paused;
    if (m_feed) {
        status.trimIn = m_marks.in;
        status.trimOut = m_marks.out > 0 ? m_marks.out : m_info.duration;
        status.length = std::max(m_info.duration, m_position);
        status.entryState = EntryState::Present;
    }
    return status;
}

bool CXTMiniPlayer::OnGraphRun(CXReferenceClock&) {
    StartThread();
    return true;
}

void CXTMiniPlayer::MakeFrame(CXVideoSample& video, CXAudioSample& audio, std::stop_token stop) {
    while (!stop.stop_requested()) {
        if (const std::optional<FeedFrame> frame = NextFeedFrame(video, audio)) {
            video.frame = ToOutputFormat(frame->picture);
            return;
        }
        m_changed.Wait();
    }
}

std::optional<FeedFrame> CXTMiniPlayer::NextFeedFrame(CXVideoSample& video, CXAudioSample& audio) {
    const std::lock_guard lock(m_mutex);
    const FeedState state = m_state == PlayerState::Idle ? FeedState::Ended : m_feed->Poll();
    if (m_state == PlayerState::Playing && state == FeedState::Ended)
        m_state = PlayerState::Idle;
    const bool playing = m_state == PlayerState::Playing;
    if (!playing)
        m_meter.Reset();
    if (state != FeedState::Ready || (!playing && m_positionShown))
        return std::nullopt;

    video.frameNumber = m_frameNumber++;
    video.time = FramesToTime(video.frameNumber, m_rate);
    video.duration = FramesToTime(1, m_rate);
    video.discontinuity = std::exchange(m_wasInterrupted, !playing) || !playing;
    if (playing)
        audio.data.assign(SamplesInFrame(video.frameNumber, m_rate) * kAudioChannels, 0);
    FeedFrame frame = playing ? m_feed->Take(audio.data) : m_feed->Peek();
    m_position = frame.position;
    m_positionShown = true;
    return frame;
}

CXAVFrame CXTMiniPlayer::ToOutputFormat(const CXAVFrame& picture) {
    CXAVFrame output;
    if (!picture.IsEmpty())
        output = m_pool.Get(picture.GetWidth(), picture.GetHeight() - GetBlankingLines(picture), m_format);
    output.Get()->colorspace = picture.GetColorMatrix();
    output.SetFieldMode(picture.GetFieldMode());
    output.SetSampleAspect(picture.GetSampleAspect());
    const bool interlaced = IsInterlaced(picture.GetFieldMode());
    if (m_scaler.Convert(output, picture,
                         {.fields = interlaced ? FieldScaling::FieldByField : FieldScaling::WholeFrame}))
        return output;
    output = m_pool.Get(kBlankWidth, kBlankHeight, m_format);
    output.FillBlack();
    return output;
}
