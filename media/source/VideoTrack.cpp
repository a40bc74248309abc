#include "media/source/VideoTrack.h"

#include "media/source/PacketReader.h"

#include <algorithm>

namespace {

VideoFormat FormatOf(const AVStream& stream) {
    constexpr double kLowestRate = 0.01;
    constexpr double kHighestRate = 300;
    const ClipVideoInfo info = ReadVideoInfo(stream);
    VideoFormat format = {info.width, info.height, static_cast<AVPixelFormat>(stream.codecpar->format)};
    if (const Ratio aspect = {info.aspectNumerator, info.aspectDenominator}; aspect.IsValid())
        format.sampleAspect = aspect;
    // The guess sees through streams whose base rate counts fields.
    const AVRational guess = av_guess_frame_rate(nullptr, const_cast<AVStream*>(&stream), nullptr);
    for (const AVRational candidate : {guess, stream.avg_frame_rate}) {
        const Ratio rate = {candidate.num, candidate.den};
        if (rate.IsValid() && rate.ToDouble() >= kLowestRate && rate.ToDouble() <= kHighestRate) {
            format.rate = rate;
            break;
        }
    }
    return format;
}

// Of the stream, or, where it does not say, of the whole file (MXF states none for its pictures).
int64_t BitsPerSecond(const AVFormatContext& container, const AVStream& stream) {
    return stream.codecpar->bit_rate > 0 ? stream.codecpar->bit_rate : std::max<int64_t>(container.bit_rate, 0);
}

} // namespace

CVideoTrack::CVideoTrack(CPacketReader& reader, const AVStream& stream, std::atomic<bool>& endOfStream, int threads,
                         int fastThreads)
    : m_decoder(reader, stream,
                DecodeThreads(stream.codecpar->codec_id, FormatOf(stream), BitsPerSecond(reader.GetContainer(), stream),
                              threads, fastThreads)),
      m_endOfStream(endOfStream), m_format(FormatOf(stream)),
      m_containerAspect(stream.sample_aspect_ratio), m_containerFields(stream.codecpar->field_order),
      m_startTime(reader.GetStartTime(stream)),
      m_frameDuration(av_rescale(kRefTimePerSecond, m_format.rate.denominator, m_format.rate.numerator)),
      m_nextTime(m_startTime) {}

int CVideoTrack::DecodeThreads(AVCodecID codec, const VideoFormat& format, int64_t bitsPerSecond, int threads,
                               int fastThreads) {
    constexpr double kHdPixelsPerSecond = 1920.0 * 1080 * 50;
    // What a pixel costs to decode against H.264's: one thread decodes HEVC Main 10 1080p at about 34 pictures a
    // second, and long-GOP H.264 1080 at 50 to 59, so that two threads of their own pictures decode HEVC 1080p50 at
    // no more than the 50 a second that it needs, where three decode 58 and more.
    const double cost = codec == AV_CODEC_ID_HEVC ? 1.6 : 1.0;
    const double pixelsPerSecond = static_cast<double>(format.width) * format.height * format.rate.ToDouble();
    // H.264 and HEVC read their bits one after the other, whatever the size of the picture: on one thread, H.264 4:2:2
    // 10-bit intra 1080i25 at 110 Mb/s takes 1.84 s a second to decode, and long-GOP 1080i25 at 21 Mb/s 0.49. Above
    // 50 Mb/s the bits alone cost about what H.264 1080p50 does, and two threads decode the intra clip at 24 frames a
    // second of its 25 on a busy machine, three at 31.
    constexpr int64_t kDenseBitsPerSecond = 50'000'000;
    const bool isDense = (codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC) && bitsPerSecond > kDenseBitsPerSecond;
    return fastThreads > 0 && (pixelsPerSecond * cost > kHdPixelsPerSecond || isDense) ? fastThreads : threads;
}

RefTime CVideoTrack::SnapToFrame(RefTime time) const {
    if (time <= m_startTime)
        return time;
    return m_startTime + FramesToTime(TimeToFrames(time - m_startTime + GetTolerance(), m_format.rate), m_format.rate);
}

void CVideoTrack::Restart(RefTime time) {
    m_decoder.Flush();
    m_ready.clear();
    m_nextTime = m_startTime;
    m_seekTime = time + GetTolerance();
}

void CVideoTrack::Rest() {
    m_decoder.Close();
    m_ready.clear();
}

int CVideoTrack::Pump(RefTime wanted) {
    while (m_ready.empty() || m_seekTime != kNoTime) {
        CXAVFrame frame;
        const int result = m_decoder.Decode(frame, wanted);
        if (result != kMediaOk) {
            if (m_ready.empty() && result != kMediaNoData)
                m_endOfStream = true;
            if (m_ready.empty() || result == kMediaFailed)
                return result;
            m_seekTime = kNoTime;
            break;
        }
        Describe(frame);
        if (frame.Get()->pts > m_seekTime)
            m_seekTime = kNoTime;
        else
            m_ready.clear();
        m_ready.push_back(std::move(frame));
    }
    return kMediaOk;
}

// Fills in the time, and what only the container knows.
void CVideoTrack::Describe(CXAVFrame& frame) {
    AVFrame& decoded = *frame.Get();
    decoded.pts = decoded.best_effort_timestamp != kNoTime ? decoded.best_effort_timestamp : m_nextTime;
    m_nextTime = decoded.pts + m_frameDuration;
    if (m_containerAspect.num > 0)
        decoded.sample_aspect_ratio = m_containerAspect;
    if (!decoded.interlaced_frame && (m_containerFields == AV_FIELD_TT || m_containerFields == AV_FIELD_BB))
        frame.SetFieldMode(m_containerFields == AV_FIELD_TT ? FieldMode::TopFirst : FieldMode::BottomFirst);
}

int CVideoTrack::Read(CXAVFrame& frame, RefTime& time, RefTime wanted) {
    if (const int result = Pump(wanted); result != kMediaOk)
        return result;
    frame = std::move(m_ready.front());
    m_ready.pop_front();
    time = frame.Get()->pts;
    return kMediaOk;
}

int CVideoTrack::GetFrame(CXAVFrame& frame, RefTime& time, RefTime& duration) {
    duration = m_frameDuration;
    return Read(frame, time, kEndlessTime);
}
