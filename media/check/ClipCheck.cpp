#include "media/check/ClipCheck.h"

#include "common/foundation/Bytes.h"
#include "common/foundation/Format.h"
#include "common/foundation/Sha2.h"
#include "media/check/ClipStreamCheck.h"
#include "media/source/MediaDeadline.h"
#include "platform/system/Path.h"

#include <QFile>

using enum ClipCheckCategory;
using enum ClipCheckSeverity;

namespace {

// Keys are compared between programs, so this never changes. Its terminator is hashed too.
constexpr char kKeySalt[] = "CastoraClipQc";

CClipStreamInfo ReadStreamInfo(const AVStream& stream) {
    return {.type = StreamType(stream.codecpar->codec_type),
            .codecName = avcodec_get_name(stream.codecpar->codec_id),
            .headerStart = TicksToTime(stream.start_time, stream.time_base),
            .headerDuration = TicksToTime(stream.duration, stream.time_base),
            .video = ReadVideoInfo(stream),
            .audio = ReadAudioInfo(stream)};
}

} // namespace

struct CClipCheck::Container {
    FfmpegPtr<AVFormatContext> format;
    // By stream index; null for a stream that is listed but not examined.
    std::vector<std::unique_ptr<CClipStreamCheck>> checks;
};

// Hashes the file just behind the demuxer, so that the disk is read only once.
class CClipCheck::CDigest {
public:
    CDigest(const QString& path, const std::atomic<bool>& cancel) : m_file(ToSystemPath(path)), m_cancel(cancel) {
        m_ok = m_file.open(QIODevice::ReadOnly) && Sha2Init(m_hash, 256);
    }

    // False once a read has failed or the check is cancelled.
    bool HashUpTo(int64_t position) {
        while (m_ok && m_file.pos() < position) {
            const qint64 count =
                m_file.read(m_block.data(), std::min<int64_t>(m_block.size(), position - m_file.pos()));
            m_ok = count > 0 && !m_cancel;
            if (m_ok)
                Sha2Update(m_hash, {m_block.data(), count});
        }
        return m_ok;
    }

    void Finish(CClipInfo& info) {
        if (!HashUpTo(info.file.size))
            return;
        const QByteArray digest = Sha2Final(m_hash);
        info.digest = digest.toHex().toUpper();
        info.key = CByteReader(Sha256(digest + QByteArray(kKeySalt, sizeof kKeySalt))).ReadU64();
    }

private:
    QFile m_file;
    const std::atomic<bool>& m_cancel;
    Sha2Context m_hash;
    std::vector<char> m_block = std::vector<char>(64 << 10);
    bool m_ok;
};

CClipCheck::CClipCheck() = default;
CClipCheck::~CClipCheck() = default;

void CClipCheck::Report(ClipCheckCategory category, ClipCheckSeverity severity, const QString& text) {
    m_result.AddFinding({category, severity, text});
}

bool CClipCheck::Open(const QString& path, ClipCheckLevel level, DecoderThreads threads) {
    Close();
    m_path = path;
    m_level = level;
    m_info = {};
    m_result.Clear();
    m_progress = 0;

    const auto file = GetFileInfo(path);
    if (!file) {
        Report(File, Critical, "Couldn't get file attributes");
        return false;
    }
    m_info.file = *file;
    FfmpegPtr<AVFormatContext> format(OpenMediaContainer(path));
    if (!format) {
        Report(File, Critical, "Couldn't open file");
        return false;
    }

    m_info.start = TicksToTime(format->start_time, av_get_time_base_q());
    m_info.qcDuration = m_info.duration = TicksToTime(format->duration, av_get_time_base_q());
    if (!m_info.start)
        Report(MediaTime, Highest, "Couldn't estimate clip start timecode");
    if (!m_info.duration)
        Report(MediaTime, Highest, "Couldn't estimate clip duration");
    m_container = std::make_unique<Container>(Container{std::move(format)});
    ListStreams(threads);
    return true;
}

void CClipCheck::ListStreams(DecoderThreads threads) {
    const AVFormatContext& format = *m_container->format;
    m_info.streams.resize(format.nb_streams);
    m_container->checks.resize(format.nb_streams);
    for (unsigned index = 0; index < format.nb_streams; ++index) {
        const AVStream& stream = *format.streams[index];
        CClipStreamInfo& info = m_info.streams[index] = ReadStreamInfo(stream);
        if (info.type != StreamType::Audio && !IsMovingPicture(format, stream))
            continue;
        auto& check = m_container->checks[index] = std::make_unique<CClipStreamCheck>(stream, m_info, info, m_result);
        check->SetUp(m_level, threads);
        check->CheckHeader();
    }
}

void CClipCheck::Close() {
    m_container.reset();
}

bool CClipCheck::Analyze(const std::atomic<bool>* cancel) {
    static constexpr std::atomic<bool> kNever = false;
    const std::atomic<bool>& cancelled = cancel ? *cancel : kNever;
    if (!m_container)
        return false;
    if (m_level != ClipCheckLevel::Header) {
        if (IsFileOpenForWriting(m_path)) {
            Report(File, Critical, "Couldn't open, file is write locked");
            return false;
        }
        CDigest digest(m_path, cancelled);
        ReadPackets(digest, cancelled);
        if (cancelled)
            return false;
        digest.Finish(m_info);
    }
    if (m_level == ClipCheckLevel::Decode)
        CheckDecodedDuration();
    m_progress = kFullProgress;
    return !cancelled;
}

void CClipCheck::ReadPackets(CDigest& digest, const std::atomic<bool>& cancel) {
    const auto& checks = m_container->checks;
    const FfmpegPtr<AVPacket> packet(av_packet_alloc());
    const auto readPacket = [&] {
        // A file that stops answering ends the pass as a damaged one would.
        const CMediaDeadline deadline(kClipReadDeadline);
        return av_read_frame(m_container->format.get(), packet.get());
    };
    int result = 0;
    while (!cancel && (result = readPacket()) >= 0) {
        if (packet->pos > 0 && packet->pos <= m_info.file.size) {
            digest.HashUpTo(packet->pos);
            m_progress = int(av_rescale(packet->pos, kFullProgress, m_info.file.size));
        }
        if (size_t(packet->stream_index) >= checks.size())
            Report(Frames, Low, Format("Invalid packet stream index %d", packet->stream_index));
        else if (checks[packet->stream_index])
            checks[packet->stream_index]->OnPacket(*packet);
        av_packet_unref(packet.get());
    }
    for (const auto& check : checks) {
        if (check && result == AVERROR_EOF)
            check->Drain();
    }
}

void CClipCheck::CheckDecodedDuration() {
    for (const auto& check : m_container->checks) {
        if (check)
            check->CheckDecoded();
    }
    if (!m_info.start || !m_info.qcDuration)
        return;
    RefTime decoded = 0;
    for (const CClipStreamInfo& stream : m_info.streams)
        decoded = std::max(decoded, stream.decodedEnd.value_or(*m_info.start) - *m_info.start);
    if (ClassifyTimeDeviation(decoded - *m_info.qcDuration)) {
        Report(MediaTime, Warning,
               Format("QC: Clip duration must be fixed from %s to %s", FormatTime100ns(*m_info.qcDuration),
                      FormatTime100ns(decoded)));
        m_info.qcDuration = decoded;
    }
}
