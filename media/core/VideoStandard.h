#pragma once

#include "media/core/MediaTypes.h"

#include <QString>
#include <span>

struct FrameRate : Ratio {
    const char* name = "";
};

enum class VideoClass { Sd = 0, Hd = 1, Dci2K = 2, Uhd = 3, Dci4K = 4, VideoWall = 6 };

constexpr int kStandardPal = 0;
constexpr int kStandardNtsc = 1;
constexpr int kStandardHd1080i50 = 22;
// Stands for a format that is measured from the signal, and for a name that is not in the table.
constexpr int kStandardCustom = 55555;

struct VideoStandard {
    int id = kStandardCustom;
    VideoClass videoClass = VideoClass::Sd;
    QString name;
    int width = 0;
    int height = 0;
    int rateIndex = 0;
    FrameRate rate;
    FieldMode fieldMode = FieldMode::Progressive;
    Ratio displayAspect;
    Ratio pixelAspect;
    // The size that graphics are laid out in; 0 means the frame's.
    int displayWidth = 0;
    int displayHeight = 0;
    double frameDurationMs = 0;
};

// Every standard, in the order of their ids.
std::span<const VideoStandard> GetVideoStandards();
// Null when the id is not in the table.
const VideoStandard* GetVideoStandard(int id);
// "Invalid" when the id is not in the table.
QString GetVideoStandardName(int id);
// Ignores case; kStandardCustom when no standard has the name.
int FindVideoStandardByName(const QString& name);

// Index 0 to 7: 23.976, 24, 25, 29.97, 30, 50, 59.94, 60. Any other gives 25 without a name.
FrameRate GetFrameRate(int index);
QString GetFrameRateName(int index);
QString GetFieldOrderName(FieldMode mode);
