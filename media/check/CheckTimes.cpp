#include "media/check/CheckTimes.h"

#include "common/foundation/Format.h"
#include "media/core/Ffmpeg.h"

namespace {

constexpr RefTime kMaxTime = kEndlessTime / 16;

struct TimeParts {
    explicit TimeParts(RefTime time) {
        int64_t rest = time / (kRefTimePerSecond / 100);
        sign = rest < 0 ? "-" : "";
        rest = std::abs(rest);
        const auto take = [&](int radix) { return int(std::exchange(rest, rest / radix) % radix); };
        hundredths = take(100);
        seconds = take(60);
        minutes = take(60);
        hours = take(24);
        days = rest;
    }

    QString sign;
    int64_t days;
    int hours;
    int minutes;
    int seconds;
    int hundredths;
};

} // namespace

MaybeTime TicksToTime(int64_t ticks, AVRational timeBase) {
    if (ticks == AV_NOPTS_VALUE)
        return {};
    const RefTime time = av_rescale_q(ticks, timeBase, kRefTimeBase);
    return time > -kMaxTime && time < kMaxTime ? MaybeTime(time) : std::nullopt;
}

std::optional<ClipCheckSeverity> ClassifyTimeDeviation(RefTime deviation) {
    constexpr std::pair<int, ClipCheckSeverity> kThresholdsMs[] = {{10'000, ClipCheckSeverity::Highest},
                                                                   {2'000, ClipCheckSeverity::High},
                                                                   {250, ClipCheckSeverity::Low},
                                                                   {10, ClipCheckSeverity::Warning}};
    for (const auto& [threshold, severity] : kThresholdsMs) {
        if (std::abs(deviation) >= threshold * kRefTimePerMs)
            return severity;
    }
    return {};
}

QString FormatStreamTime(RefTime time) {
    const TimeParts parts(time);
    if (parts.days > 0)
        return parts.sign + Format("%dd %02d:%02d:%02d", parts.days, parts.hours, parts.minutes, parts.seconds);
    if (parts.hours > 0)
        return parts.sign + Format("%02d:%02d:%02d", parts.hours, parts.minutes, parts.seconds);
    return parts.sign + Format("%02d:%02d", parts.minutes, parts.seconds);
}

QString FormatTime100ns(RefTime time) {
    const TimeParts parts(time);
    if (parts.days == 0 && parts.hours > 0)
        return FormatStreamTime(time);
    const bool secondsOnly = parts.days == 0 && parts.minutes == 0;
    return (secondsOnly ? parts.sign + QString::number(parts.seconds) : FormatStreamTime(time)) +
           Format(".%02d", parts.hundredths);
}
