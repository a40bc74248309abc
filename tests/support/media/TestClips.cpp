#include "tests/support/media/TestClips.h"

#include "media/core/Ffmpeg.h"
#include "media/core/XFrameScaler.h"
#include "tests/support/TestSupport.h"

#include <numeric>

namespace {

// A white column, the bits from the lowest up, a black column.
constexpr int kBits = 12;
constexpr int kColumns = kBits + 2;

QByteArray NumberRows(const TestClip& clip) {
    QByteArray rows;
    for (int frame = 0; frame < clip.frames; ++frame) {
        const int columns = ((clip.firstNumber + frame) % (1 << kBits)) << 1 | 1;
        for (int column = 0; column < kColumns; ++column)
            rows.append(columns >> column & 1 ? '\xff' : '\0');
    }
    return rows;
}

} // namespace

QString MakeTestClip(const QString& path, const TestClip& clip) {
    QStringList inputs = {"-v", "error", "-y"};
    QStringList outputs = clip.video + clip.audio;
    if (!clip.video.isEmpty()) {
        const QString rate = QString("%1/%2").arg(clip.rate.numerator).arg(clip.rate.denominator);
        inputs << "-f"
               << "rawvideo"
               << "-pix_fmt"
               << "gray"
               << "-s" << QString("%1x1").arg(kColumns) << "-r" << rate << "-i"
               << "pipe:0";
        outputs << "-s" << QString("%1x%2").arg(clip.width).arg(clip.height) << "-sws_flags"
                << "neighbor";
    }
    if (!clip.audio.isEmpty()) {
        const double seconds = clip.frames / clip.rate.ToDouble();
        inputs << "-f"
               << "lavfi"
               << "-i"
               << QString("aevalsrc='%1':s=%2:d=%3").arg(clip.sound).arg(clip.sampleRate).arg(seconds, 0, 'f', 6);
    }
    const ToolResult result = RunTool("ffmpeg", inputs + outputs << path, clip.video.isEmpty() ? "" : NumberRows(clip));
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    return path;
}

QString BeepSound(Ratio rate, int period) {
    const QString frames = QString("mod(t*%1/%2+1e-6,%3)").arg(rate.numerator).arg(rate.denominator).arg(period);
    return QString("0.5*lt(%1,1)*cos(2*PI*30*%1)").arg(frames);
}

int ReadFrameNumber(const uint8_t* row, int width) {
    int columns = 0;
    for (int column = 0; column < kColumns; ++column)
        columns |= (row[(2 * column + 1) * width / (2 * kColumns)] > 128) << column;
    const bool hasMarkers = (columns & 1) && columns >> (kColumns - 1) == 0;
    return hasMarkers ? columns >> 1 : -1;
}

int ReadFrameNumber(const CXAVFrame& frame) {
    constexpr int kWidth = 8 * kColumns;
    constexpr int kHeight = 16;
    thread_local CXFrameScaler scaler;
    CXAVFrame grey(kWidth, kHeight, AV_PIX_FMT_GRAY8);
    grey.Get()->colorspace = frame.GetColorMatrix();
    constexpr unsigned kNearestPixel = 0x10;
    if (!scaler.Convert(grey, frame, 0, kNearestPixel))
        return -1;
    return ReadFrameNumber(grey.GetData() + kHeight / 2 * grey.GetPitch(), kWidth);
}

std::vector<int> NumberRange(int first, int end) {
    std::vector<int> numbers(end - first);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

std::vector<int> JoinNumbers(std::initializer_list<std::vector<int>> runs) {
    std::vector<int> numbers;
    for (const std::vector<int>& run : runs)
        numbers.insert(numbers.end(), run.begin(), run.end());
    return numbers;
}
