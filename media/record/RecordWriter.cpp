#include "media/record/RecordWriter.h"

#include "common/foundation/NumberText.h"
#include "media/record/FfmpegOptions.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Seven transport packets fill a datagram.
constexpr char kUdpOptions[] = "pkt_size=1316";
// The headers and tables of a transport stream.
constexpr double kTransportOverhead = 1.08;
// How far, in microseconds, a transport stream runs ahead of its time stamps.
constexpr int kMuxDelay = 700'000;

} // namespace

CRecordWriter::~CRecordWriter() {
    if (m_muxer)
        avio_closep(&m_muxer->pb);
    avformat_free_context(m_muxer);
}

int CRecordWriter::Open(int leastPart) {
    m_part = leastPart;
    const RecordFormat& format = m_profile.GetFormat();
    int error = avformat_alloc_output_context2(&m_muxer, nullptr, format.muxer, nullptr);
    if (error >= 0)
        error = OpenEncoders();
    if (error >= 0)
        error = format.kind == RecordOutputKind::File ? OpenFile() : OpenSocket();
    if (error < 0)
        return error;
    error = WriteHeader();
    if (error < 0 && format.kind == RecordOutputKind::File)
        RemoveFile(m_target);
    return std::min(error, 0);
}

int CRecordWriter::OpenEncoders() {
    const RecordFormat& format = m_profile.GetFormat();
    if (std::ranges::count(format.videoCodecs, m_profile.video.codec) == 0 ||
        (m_profile.audio.on && std::ranges::count(format.audioCodecs, m_profile.audio.codec) == 0))
        return AVERROR_ENCODER_NOT_FOUND;
    const int error = m_video.emplace(*m_muxer, m_source).Open(m_profile);
    return error < 0 || !m_profile.audio.on ? error : m_audio.emplace(*m_muxer).Open(m_profile.audio);
}

int CRecordWriter::OpenFile() {
    const QString folder = m_profile.folder.isEmpty() ? GetProgramFolder() : ToSystemPath(m_profile.folder);
    const QDateTime now = QDateTime::currentDateTime();
    CreateFolder(folder);
    for (;; ++m_part) {
        m_target = JoinPath(folder, m_profile.GetFileName(m_source, now, m_part));
        // Claims the name, also against another recorder.
        QFile file(m_target);
        if (file.open(QIODevice::NewOnly))
            break;
        if (!file.exists())
            return AVERROR(EACCES);
    }
    return avio_open(&m_muxer->pb, ("file:" + m_target).toUtf8().constData(), AVIO_FLAG_WRITE);
}

int CRecordWriter::OpenSocket() {
    static const QRegularExpression kHost("\\A[A-Za-z0-9._:-]+\\z");
    const QString host = m_profile.udpAddress.trimmed();
    m_target =
        QString(host.contains(u':') ? "udp://[%1]:%2" : "udp://%1:%2").arg(host, QString::number(m_profile.udpPort));
    if (!kHost.match(host).hasMatch() || m_profile.udpPort < 1 || m_profile.udpPort > UINT16_MAX)
        return AVERROR(EINVAL);
    return avio_open2(&m_muxer->pb, m_target.toUtf8().constData(), AVIO_FLAG_WRITE, nullptr,
                      CFfmpegOptions(kUdpOptions, m_profile.udpOptions).Get());
}

// 0 for a rate that follows the streams'.
int64_t CRecordWriter::GetMuxRate() const {
    const QString text = m_profile.options.GetValueOr(kMuxRateOption).trimmed();
    const double needed = (m_video->GetPeakBitRate() + (m_audio ? m_audio->GetPeakBitRate() : 0)) * kTransportOverhead;
    const double rate = text.endsWith(u'%') ? needed * WcsToDoubleC(text) / 100 : ParseDouble(text);
    return std::llround(std::clamp<double>(rate, 0, INT_MAX));
}

int CRecordWriter::WriteHeader() {
    const RecordFormat& format = m_profile.GetFormat();
    CNameValueList options = m_profile.options;
    if (QByteArrayView(format.muxer) == "mpegts") {
        m_muxer->max_delay = kMuxDelay;
        m_video->GetStream().id = std::max(options.GetValueInt(kVideoIdOption), 0);
        if (m_audio)
            m_audio->GetStream().id = std::max(options.GetValueInt(kAudioIdOption, 1), 1);
        if (const int64_t rate = GetMuxRate(); rate > 0)
            options.Set("muxrate", QString::number(rate));
    }
    return avformat_write_header(m_muxer, CFfmpegOptions(format.muxOptions, options).Get());
}

int CRecordWriter::Write(const CXAVFrame& picture, std::span<const int16_t> sound) {
    ++m_frames;
    const int error = m_video->Write(picture);
    return error < 0 || !m_audio ? error : m_audio->Write(sound);
}

// Goes on after an error, so that as much as possible of the file can be played.
int CRecordWriter::Finish() {
    const int errors[] = {m_video->Finish(), m_audio ? m_audio->Finish() : 0, av_write_trailer(m_muxer),
                          avio_closep(&m_muxer->pb)};
    if (m_frames == 0 && m_profile.GetFormat().kind == RecordOutputKind::File) {
        RemoveFile(m_target);
        return 0;
    }
    const auto failure = std::ranges::find_if(errors, [](int error) { return error < 0; });
    return failure == std::end(errors) ? 0 : *failure;
}
