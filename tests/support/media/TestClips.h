#pragma once

#include "media/core/XAVFrame.h"

#include <QString>
#include <QStringList>
#include <vector>

// A clip whose frames carry their number, as twelve black or white columns between two marker columns. The number
// survives coding and being stretched to any size.
struct TestClip {
    int frames = 50;
    // Clips that follow each other are told apart by this. Numbers run up to 4095.
    int firstNumber = 0;
    Ratio rate = {25, 1};
    int width = 224;
    int height = 126;
    // ffmpeg's output options; none for a clip without picture.
    QStringList video = {"-c:v", "libx264", "-preset", "veryfast", "-g", "12", "-bf", "2", "-pix_fmt", "yuv420p"};
    // None for a clip without sound.
    QStringList audio = {"-c:a", "aac"};
    int sampleRate = 48000;
    // An expression of the time t for each channel, joined by '|', as ffmpeg's aevalsrc takes it.
    QString sound = "0.5*sin(2*PI*1000*t)|0.5*sin(2*PI*1000*t)";
};

inline const QStringList kLongGopMpeg2 = {"-c:v", "mpeg2video", "-g", "15", "-bf", "2", "-q:v", "4"};
inline const QStringList kPcmAudio = {"-c:a", "pcm_s16le"};
constexpr Ratio kRate2997 = {30000, 1001};

// Writes the clip with ffmpeg, in the container that the extension names, and returns the path.
QString MakeTestClip(const QString& path, const TestClip& clip = {});

// A sound that is silent but for a beep during every frame whose place in the clip is a multiple of `period`. The
// beep starts at its peak, so that its first sample is easy to find.
QString BeepSound(Ratio rate, int period);

// The number in a frame of any format that a test clip fills; -1 when there is none, as in black.
int ReadFrameNumber(const CXAVFrame& frame);
// The same for one row of grey pixels.
int ReadFrameNumber(const uint8_t* row, int width);

// first, first + 1 ... up to but without end.
std::vector<int> NumberRange(int first, int end);
std::vector<int> JoinNumbers(std::initializer_list<std::vector<int>> runs);
