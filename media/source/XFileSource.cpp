#include "media/source/XFileSource.h"

#include "media/core/MediaLog.h"
#include "media/source/AudioSelection.h"
#include "media/source/AudioTrack.h"
#include "media/source/PacketReader.h"
#include "media/source/VideoTrack.h"

#include <algorithm>

CXFileSource::CXFileSource() = default;

CXFileSource::~CXFileSource() = default;

int CXFileSource::Open(const QString& path, const SourceOpenOptions& options) {
    Close();
    if (FfmpegPtr<AVFormatContext> container{OpenMediaContainer(path)}) {
        m_info = ReadMediaInfo(*container);
        const int64_t limit = options.readLimit < 0 ? kDefaultReadLimit : options.readLimit;
        m_reader = std::make_unique<CPacketReader>(path, std::move(container), limit);
        if (OpenTracks(options)) {
            LogSource(kSourceLogInfo, "Opened " + path);
            return kMediaOk;
        }
    }
    Close();
    LogSource(kSourceLogError, "Cannot open " + path);
    return kMediaCannotOpen;
}

bool CXFileSource::OpenTracks(const SourceOpenOptions& options) {
    const AVFormatContext& container = m_reader->GetContainer();
    std::vector<const AVStream*> audioStreams;
    for (const AVStream* stream : std::span(container.streams, container.nb_streams)) {
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            audioStreams.push_back(stream);
        else if (!m_video && IsMovingPicture(container, *stream) && CTrackDecoder::CanDecode(*stream))
            m_video = std::make_unique<CVideoTrack>(*m_reader, *stream, m_endOfStream, options.decodeThreads,
                                                   options.fastDecodeThreads);
    }

    bool hasSound = false;
    for (const AudioRoute& route : SelectAudioStreams(m_info.audio, options)) {
        const AVStream& stream = *audioStreams[route.stream];
        if (!CTrackDecoder::CanDecode(stream))
            continue;
        hasSound = true;
        if (options.withAudio)
            m_audio.push_back(std::make_unique<CAudioTrack>(*m_reader, stream, route));
    }
    return m_video || hasSound;
}

void CXFileSource::Close() {
    m_audio.clear();
    m_video.reset();
    m_reader.reset();
    m_info = {};
    m_endOfStream = false;
}

CXVideoStream* CXFileSource::GetVideoStream() {
    return m_video.get();
}

RefTime CXFileSource::SnapToFrame(RefTime time) const {
    return m_video ? m_video->SnapToFrame(time) : time;
}

bool CXFileSource::Seek(RefTime time) {
    if (!m_reader)
        return false;
    constexpr RefTime kLatestTime = kEndlessTime / 4;
    time = std::clamp<RefTime>(time, 0, kLatestTime);
    m_endOfStream = false;
    m_reader->Seek(m_video ? time + m_video->GetTolerance() : time);
    if (m_video)
        m_video->Restart(time);
    for (const auto& track : m_audio)
        track->Restart(time);
    return true;
}

int CXFileSource::PumpVideo() {
    const int result = m_video ? m_video->Pump(kEndlessTime) : kMediaFailed;
    return result == kMediaOk ? 1 : result;
}

void CXFileSource::Abort() {
    if (m_reader)
        m_reader->Abort();
}

void CXFileSource::SetEndTime(RefTime time) {
    if (m_reader)
        m_reader->SetEndTime(time);
}

void CXFileSource::SetReadLimit(int64_t limit) {
    if (m_reader)
        m_reader->SetLimit(limit);
}

void CXFileSource::Rest() {
    if (m_video)
        m_video->Rest();
    for (const auto& track : m_audio)
        track->Rest();
    if (m_reader)
        m_reader->Rest();
}

bool CXFileSource::PauseVideo() {
    return m_video && m_video->Pause();
}

void CXFileSource::DecodeVideoSparingly(bool sparing) {
    if (m_video)
        m_video->DecodeSparingly(sparing);
}

int64_t CXFileSource::GetVideoPacketsDecoded() const {
    return m_video ? m_video->GetPacketsDecoded() : 0;
}

ReadCacheFill CXFileSource::GetReadCacheFill() const {
    return m_reader ? m_reader->GetFill() : ReadCacheFill{};
}

int CXFileSource::ReadVideo(CXAVFrame& frame, RefTime& time, RefTime wanted) {
    return m_video ? m_video->Read(frame, time, wanted) : kMediaEndOfStream;
}

void CXFileSource::ReadAudio(std::span<int16_t> block) {
    std::ranges::fill(block, 0);
    for (const auto& track : m_audio)
        track->Read(block);
    if (!m_video && HasAudioEnded())
        m_endOfStream = true;
}

bool CXFileSource::HasAudioEnded() const {
    return std::ranges::all_of(m_audio, &CAudioTrack::HasEnded);
}
