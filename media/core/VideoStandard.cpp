#include "media/core/VideoStandard.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

enum RateIndex { k2398, k24, k25, k2997, k30, k50, k5994, k60, kRateCount };

constexpr FrameRate kFrameRates[kRateCount] = {
    {{24000, 1001}, "23.976"}, {{24, 1}, "24"}, {{25, 1}, "25"},          {{30000, 1001}, "29.97"},
    {{30, 1}, "30"},           {{50, 1}, "50"}, {{60000, 1001}, "59.94"}, {{60, 1}, "60"},
};

struct Raster {
    const char* name;
    VideoClass videoClass;
    int width;
    int height;
    Ratio aspect;
    int displayWidth = 0;
};

constexpr Raster kPal = {"PAL", VideoClass::Sd, 720, 576, {4, 3}};
constexpr Raster kPalWide = {"PAL 16:9", VideoClass::Sd, 720, 576, {16, 9}, 1024};
constexpr Raster kNtsc = {"NTSC", VideoClass::Sd, 720, 486, {4, 3}};
constexpr Raster kNtscWide = {"NTSC 16:9", VideoClass::Sd, 720, 486, {16, 9}, 1024};
constexpr Raster kHd720 = {"HD720", VideoClass::Hd, 1280, 720, {16, 9}};
constexpr Raster kHd1080 = {"HD1080", VideoClass::Hd, 1920, 1080, {16, 9}};
constexpr Raster kDci2K = {"DCI 2K", VideoClass::Dci2K, 2048, 1080, {256, 135}};
constexpr Raster kUhd = {"UHD 4K", VideoClass::Uhd, 3840, 2160, {16, 9}};
constexpr Raster kDci4K = {"DCI 4K", VideoClass::Dci4K, 4096, 2160, {256, 135}};

VideoStandard MakeStandard(int id, const Raster& raster, const char* suffix, int rateIndex, FieldMode fields) {
    const FrameRate rate = kFrameRates[rateIndex];
    const int aspectX = raster.aspect.numerator * raster.height;
    const int aspectY = raster.aspect.denominator * raster.width;
    const int divisor = std::gcd(aspectX, aspectY);
    return {.id = id,
            .videoClass = raster.videoClass,
            .name = QString(raster.name) + suffix,
            .width = raster.width,
            .height = raster.height,
            .rateIndex = rateIndex,
            .rate = rate,
            .fieldMode = fields,
            .displayAspect = raster.aspect,
            .pixelAspect = {aspectX / divisor, aspectY / divisor},
            .displayWidth = raster.displayWidth,
            .frameDurationMs = 1000.0 * rate.denominator / rate.numerator};
}

std::vector<VideoStandard> MakeTable() {
    std::vector<VideoStandard> table = {
        MakeStandard(0, kPal, "", k25, FieldMode::TopFirst),
        MakeStandard(1, kNtsc, "", k2997, FieldMode::BottomFirst),
        MakeStandard(2, kPal, " p50", k50, FieldMode::Progressive),
        MakeStandard(4, kNtsc, " p5994", k5994, FieldMode::Progressive),
        MakeStandard(12, kPalWide, "", k25, FieldMode::TopFirst),
        MakeStandard(13, kNtscWide, "", k2997, FieldMode::BottomFirst),
    };
    const auto addProgressive = [&](int firstId, const Raster& raster) {
        constexpr const char* kSuffixes[] = {" p2398", " p24", " p25", " p2997", " p30", " p50", " p5994", " p60"};
        for (int rate = 0; rate < kRateCount; ++rate)
            table.push_back(MakeStandard(firstId + rate, raster, kSuffixes[rate], rate, FieldMode::Progressive));
    };
    const auto addInterlaced = [&](int firstId, const Raster& raster) {
        table.push_back(MakeStandard(firstId, raster, " i50", k25, FieldMode::TopFirst));
        table.push_back(MakeStandard(firstId + 1, raster, " i5994", k2997, FieldMode::TopFirst));
        table.push_back(MakeStandard(firstId + 2, raster, " i60", k30, FieldMode::TopFirst));
    };
    addProgressive(14, kHd720);
    addInterlaced(22, kHd1080);
    addProgressive(25, kHd1080);
    addProgressive(33, kDci2K);
    addProgressive(41, kUhd);
    addProgressive(49, kDci4K);
    addInterlaced(57, kUhd);
    return table;
}

} // namespace

std::span<const VideoStandard> GetVideoStandards() {
    static const std::vector<VideoStandard> table = MakeTable();
    return table;
}

const VideoStandard* GetVideoStandard(int id) {
    const auto table = GetVideoStandards();
    const auto found = std::ranges::find(table, id, &VideoStandard::id);
    return found == table.end() ? nullptr : &*found;
}

QString GetVideoStandardName(int id) {
    const VideoStandard* standard = GetVideoStandard(id);
    return standard ? standard->name : "Invalid";
}

int FindVideoStandardByName(const QString& name) {
    for (const VideoStandard& standard : GetVideoStandards()) {
        if (standard.name.compare(name, Qt::CaseInsensitive) == 0)
            return standard.id;
    }
    return kStandardCustom;
}

FrameRate GetFrameRate(int index) {
    return index >= 0 && index < kRateCount ? kFrameRates[index] : FrameRate{{25, 1}};
}

QString GetFrameRateName(int index) {
    return GetFrameRate(index).name;
}

QString GetFieldOrderName(FieldMode mode) {
    switch (mode) {
    case FieldMode::Unknown:
        return "Unknown";
    case FieldMode::Progressive:
        return "Progressive";
    case FieldMode::TopFirst:
        return "Top fields first";
    case FieldMode::BottomFirst:
        return "Bottom fields first";
    }
    return {};
}
