#include "trimmer/ClipTiming.h"

#include "common/foundation/Format.h"
#include "common/foundation/TimeText.h"

QString TimeCode::ToText() const {
    return Format("%02d:%02d:%02d.%02d", hours, minutes, seconds, frames);
}

ClipTiming ClipTiming::Of(const MediaInfo& info) {
    const ClipTiming stated = {info.duration, {info.video.rateNumerator, info.video.rateDenominator}};
    return stated.rate.IsValid() && stated.GetFrameDuration() > 0 ? stated : ClipTiming{info.duration};
}

TimeCode ClipTiming::ToTimeCode(RefTime time) const {
    const RefTime frame = GetFrameDuration();
    const RefTime wholeSeconds = time - time % kRefTimePerSecond;
    const auto [hours, minutes, seconds] = SplitMsToHms(time / kRefTimePerMs);
    return {hours, minutes, seconds, int(time / frame - wholeSeconds / frame)};
}

RefTime ClipTiming::FromTimeCode(const TimeCode& code) const {
    return HmsToMs(code.hours, code.minutes, code.seconds) * kRefTimePerMs +
           kRefTimePerSecond * code.frames * rate.denominator / rate.numerator;
}

RefTime ClipTiming::SnapToFrame(RefTime time) const {
    return time >= duration ? duration : FramesToTime(TimeToFrames(time, rate), rate);
}
