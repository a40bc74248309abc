#include "tests/support/media/HostileClips.h"

#include "media/source/XFileSource.h"
#include "tests/support/media/TestClips.h"

#include <QDir>
#include <QFile>
#include <random>
#include <sys/stat.h>

namespace {

// The way up from the scratch folder to the root, and further, which ends at the root all the same.
constexpr char kUp[] = "../../../../../../../../../../../..";

QByteArray MediaPlaylist(const QStringList& segments) {
    QByteArray list = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
    for (const QString& segment : segments)
        list += "#EXTINF:2.0,\n" + segment.toUtf8() + "\n";
    return list + "#EXT-X-ENDLIST\n";
}

QByteArray RandomBytes(int size) {
    std::mt19937 generator(29);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(generator());
    return bytes;
}

} // namespace

std::vector<std::pair<QString, QByteArray>> GetHostileBytes() {
    const QString zero = QString(kUp) + "/dev/zero";
    return {
        {"pipe.m3u8", MediaPlaylist({"pipe.ts", "pipe"})},
        {"devices.m3u8", MediaPlaylist({zero + ".ts", "zero.ts", "/dev/zero", "folder/a.ts", "/dev/stdin"})},
        {"network.m3u8", MediaPlaylist({"http://127.0.0.1:9/a.ts", "tcp://127.0.0.1:9", "udp://127.0.0.1:9"})},
        {"nested.m3u8", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\npipe.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=2\npipe.ts\n"},
        {"playlist.mov", MediaPlaylist({"pipe.ts"})},
        {"concat.mp4", "ffconcat version 1.0\nfile pipe.ts\nfile zero\nfile '" + zero.toUtf8() + "'\n"},
        {"stream.sdp", "v=0\r\no=- 0 0 IN IP4 127.0.0.1\r\ns=x\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n"
                       "m=video 9 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n"},
        {"random.mov", RandomBytes(256 << 10)},
        {"empty.mxf", {}},
    };
}

void MakeHostileTargets(const CScratchFolder& folder) {
    for (const QString name : {"pipe", "pipe.ts"})
        mkfifo(QFile::encodeName(folder.Path(name)).constData(), 0600);
    for (const QString name : {"zero", "zero.ts"})
        QFile::link("/dev/zero", folder.Path(name));
    QDir(folder.Path()).mkpath("folder/a.ts");
}

std::vector<HostileClip> MakeHostileClips(const CScratchFolder& folder) {
    MakeHostileTargets(folder);
    std::vector<HostileClip> clips;
    for (const QString name : {"pipe", "pipe.ts", "zero", "folder", "missing.mov"})
        clips.push_back({folder.Path(name)});
    clips.push_back({"/dev/zero"});
    clips.push_back({folder.Path(QString("sub/%1/dev/zero").arg(kUp))});
    QFile::link(folder.Path("pipe"), folder.Path("pipe.mov"));
    clips.push_back({folder.Path("pipe.mov")});
    for (const auto& [name, bytes] : GetHostileBytes())
        clips.push_back({folder.Write(name, bytes)});

    // Cut in the middle, and just after the header. Half an MP4 lacks its index, which comes last.
    const std::tuple<const char*, TestClip, bool> wholes[] = {
        {"whole.mp4", {.frames = 25}, false},
        {"whole.ts", {.frames = 25}, true},
        {"whole.mxf", {.frames = 25, .video = kLongGopMpeg2, .audio = kPcmAudio}, true},
    };
    for (const auto& [name, clip, halfOpens] : wholes) {
        const QByteArray whole = ContentOf(MakeTestClip(folder.Path(name), clip));
        clips.push_back({folder.Write(QString("half-") + name, whole.left(whole.size() / 2)), halfOpens});
        clips.push_back({folder.Write(QString("head-") + name, whole.left(4096)), std::nullopt});
    }
    return clips;
}

bool ReadClipStart(const QString& path) {
    ProbeMediaFile(path);
    CXFileSource source;
    if (source.Open(path, {.withAudio = true}) != kMediaOk)
        return false;
    constexpr int kFrames = 5;
    CXAVFrame frame;
    RefTime time = 0;
    RefTime duration = 0;
    for (int count = 0; count < kFrames && source.PumpVideo() == 1; ++count)
        source.GetVideoStream()->GetFrame(frame, time, duration);
    std::vector<int16_t> block(kAudioSampleRate / 5 * kAudioChannels);
    source.ReadAudio(block);
    return true;
}
