#include "media/source/Demuxer.h"

#include "media/core/MediaLog.h"
#include "media/source/MediaDeadline.h"
#include "media/source/MediaInfo.h"

#include <algorithm>
#include <span>

namespace {

// Sound is stored somewhat apart from its picture, and its decoders need a run-up.
constexpr RefTime kSeekRunUp = kRefTimePerSecond;
// Sound that starts up to this much before the picture is the encoder's lead-in, not part of the clip.
constexpr RefTime kLongestLeadIn = kRefTimePerSecond;
constexpr RefTime kLongestStep = 10 * kRefTimePerSecond;
constexpr RefTime kLongestStepBack = kRefTimePerSecond / 2;
// Keeps the sums of a damaged file's time stamps from overflowing.
constexpr RefTime kLargestStamp = kEndlessTime / 16;
constexpr int kMostReadErrors = 100;

RefTime ToRefTime(int64_t stamp, AVRational base) {
    return std::clamp(av_rescale_q(stamp, base, kRefTimeBase), -kLargestStamp, kLargestStamp);
}

RefTime FindOrigin(const AVFormatContext& container) {
    const RefTime start =
        container.start_time == AV_NOPTS_VALUE ? 0 : ToRefTime(container.start_time, {1, AV_TIME_BASE});
    for (const AVStream* stream : std::span(container.streams, container.nb_streams)) {
        if (IsMovingPicture(container, *stream) && stream->start_time != AV_NOPTS_VALUE) {
            const RefTime picture = ToRefTime(stream->start_time, stream->time_base);
            return picture - start <= kLongestLeadIn ? picture : start;
        }
    }
    return start;
}

} // namespace

CDemuxer::CDemuxer(QString path, FfmpegPtr<AVFormatContext> container)
    : m_path(std::move(path)), m_container(std::move(container)), m_origin(FindOrigin(*m_container)) {}

void CDemuxer::Select(const AVStream& stream) {
    m_selected[stream.index] = {};
    if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
        m_videoStream = stream.index;
}

RefTime CDemuxer::GetStartTime(const AVStream& stream) const {
    return stream.start_time == AV_NOPTS_VALUE ? 0 : ToTimeline(stream.start_time, stream.time_base);
}

RefTime CDemuxer::ToTimeline(int64_t stamp, AVRational base) const {
    return stamp == AV_NOPTS_VALUE ? kNoTime : ToRefTime(stamp, base) - m_origin;
}

Packet CDemuxer::Read() {
    if (m_scanned.empty())
        return ReadFromFile();
    Packet packet = std::move(m_scanned.front());
    m_scanned.pop_front();
    return packet;
}

Packet CDemuxer::ReadFromFile() {
    m_atStart = false;
    // Past it every further try fails at once, so a file that stopped answering ends instead of holding the reader.
    const CMediaDeadline deadline(kClipReadDeadline);
    Packet packet(av_packet_alloc());
    for (int errors = 0; packet && errors < kMostReadErrors; av_packet_unref(packet.get())) {
        const int result = av_read_frame(m_container.get(), packet.get());
        if (result == AVERROR_EOF)
            return nullptr;
        if (result < 0) {
            ++errors;
        } else if (m_selected.contains(packet->stream_index) && packet->size > 0) {
            const AVRational base = m_container->streams[packet->stream_index]->time_base;
            packet->pts = ToTimeline(packet->pts, base);
            packet->dts = ToTimeline(packet->dts, base);
            packet->duration = ToRefTime(packet->duration, base);
            if (m_container->iformat->flags & AVFMT_TS_DISCONT)
                BridgeJump(*packet);
            return packet;
        }
    }
    LogSource(kSourceLogError, "Cannot read on in " + m_path);
    return nullptr;
}

void CDemuxer::BridgeJump(AVPacket& packet) {
    Continuity& stream = m_selected[packet.stream_index];
    if (packet.dts != kNoTime && stream.last != kNoTime) {
        const auto follows = [&](RefTime offset) {
            const RefTime step = packet.dts + offset - stream.last;
            const bool resumesAfterGap = packet.dts + offset - m_latestTime < kLongestStep;
            return step > -kLongestStepBack && (step < kLongestStep || resumesAfterGap);
        };
        // The streams jump one after the other; taking over the first one's offset keeps them together.
        if (!follows(stream.offset)) {
            if (!follows(m_latestOffset))
                m_latestOffset = stream.last + stream.step - packet.dts;
            stream.offset = m_latestOffset;
        }
    }
    if (packet.pts != kNoTime)
        packet.pts += stream.offset;
    if (packet.dts != kNoTime) {
        packet.dts += stream.offset;
        stream.last = m_latestTime = packet.dts;
        stream.step = std::clamp<RefTime>(packet.duration, 0, kLongestStep);
    }
}

void CDemuxer::Seek(RefTime time, const std::function<bool()>& cancelled) {
    // Containers without an index land anywhere, so go further back until the key frame is there.
    for (RefTime runUp = kSeekRunUp; !cancelled(); runUp *= 4) {
        const RefTime from = time - runUp;
        if (from <= 0 && m_atStart)
            break;
        if (MoveNear(std::max(from, -kSeekRunUp)) && ScanTo(time, cancelled))
            return;
        if (from <= 0 && !cancelled()) {
            Reopen();
            break;
        }
    }
    if (time > 0)
        ScanTo(time, cancelled);
}

bool CDemuxer::MoveNear(RefTime time) {
    if (m_selected.empty())
        return false;
    ForgetPosition();
    m_atStart = false;
    const CMediaDeadline deadline(kClipReadDeadline);
    const int index = m_videoStream >= 0 ? m_videoStream : m_selected.begin()->first;
    const int64_t stamp = av_rescale_q(time + m_origin, kRefTimeBase, m_container->streams[index]->time_base);
    return av_seek_frame(m_container.get(), index, std::max<int64_t>(stamp, 0), AVSEEK_FLAG_BACKWARD) >= 0;
}

// The one way back to the first packet that works in every container.
void CDemuxer::Reopen() {
    ForgetPosition();
    FfmpegPtr<AVFormatContext> container(OpenMediaContainer(m_path));
    if (container && (m_selected.empty() || m_selected.rbegin()->first < static_cast<int>(container->nb_streams)))
        m_container = std::move(container);
}

void CDemuxer::ForgetPosition() {
    m_scanned.clear();
    m_latestOffset = 0;
    for (auto& [index, continuity] : m_selected)
        continuity = {};
}

// Reads up to the time and keeps what decoding from there needs. False when that began too late.
bool CDemuxer::ScanTo(RefTime time, const std::function<bool()>& cancelled) {
    const auto timeOf = [](const Packet& packet) { return packet->pts != kNoTime ? packet->pts : packet->dts; };
    const auto isNoLongerNeeded = [&](const Packet& packet) {
        return packet->stream_index == m_videoStream || timeOf(packet) < time - kSeekRunUp;
    };
    bool found = false;
    while (!cancelled()) {
        Packet packet = ReadFromFile();
        if (!packet)
            break;
        const bool leads = m_videoStream < 0 || packet->stream_index == m_videoStream;
        const RefTime shown = timeOf(packet);
        // Without a presentation stamp a key frame may be shown a good deal later than it is decoded.
        const RefTime latest = packet->pts != kNoTime ? time : time - kSeekRunUp / 4;
        if (leads && shown != kNoTime && shown <= latest && (packet->flags & AV_PKT_FLAG_KEY)) {
            std::erase_if(m_scanned, isNoLongerNeeded);
            found = true;
        }
        const bool passed =
            leads && (shown == kNoTime ? !found : (packet->dts != kNoTime ? packet->dts : shown) > time);
        m_scanned.push_back(std::move(packet));
        if (passed)
            break;
    }
    return found;
}
