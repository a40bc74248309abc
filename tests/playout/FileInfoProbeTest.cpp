#include "common/foundation/Format.h"
#include "playout/pages/FileInfoWnd.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/TestClips.h"

#include <map>

namespace {

// One stream's entries, as ffprobe gives them.
std::map<QString, QString> Probe(const QString& path, const QString& stream, const QString& entries) {
    const ToolResult result = RunTool("ffprobe", {"-v", "error", "-select_streams", stream, "-show_entries",
                                                  "stream=" + entries, "-of", "default=nw=1", path});
    std::map<QString, QString> values;
    for (const QString& line : QString::fromUtf8(result.output).split('\n', Qt::SkipEmptyParts))
        values.emplace(line.section('=', 0, 0), line.section('=', 1).trimmed());
    return values;
}

} // namespace

TEST(FileInfoProbe, TheFileInfoPageAgreesWithFfprobe) {
    const CScratchFolder folder;
    const std::pair<const char*, TestClip> clips[] = {
        {"a.mp4", {}},
        {"b.mov", {.rate = kRate2997, .width = 320, .height = 180, .video = {"-c:v", "prores"}, .audio = kPcmAudio}},
        {"c.mxf", {.width = 720, .height = 576, .video = kLongGopMpeg2, .audio = kPcmAudio}},
    };
    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        const QString path = MakeTestClip(folder.Path(name), clip);
        const ClipFileInfo info = ReadClipFileInfo(path);
        auto video = Probe(path, "v:0", "width,height,pix_fmt,r_frame_rate");
        EXPECT_TRUE(info.resolution.startsWith(Format("%s x %s %s ", video["width"], video["height"], video["pix_fmt"])))
            << info.resolution.toStdString();
        const QStringList rate = video["r_frame_rate"].split('/');
        ASSERT_EQ(rate.size(), 2);
        EXPECT_EQ(info.frameRate, QString::number(rate[0].toDouble() / rate[1].toDouble(), 'f', 2));
        auto audio = Probe(path, "a:0", "channels,sample_fmt");
        EXPECT_EQ(info.channels, audio["channels"] + " " + audio["sample_fmt"]);
    }
}
