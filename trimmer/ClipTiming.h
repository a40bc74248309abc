#pragma once

#include "media/source/MediaInfo.h"

struct TimeCode {
    int hours = 0; // not wrapped at 24
    int minutes = 0;
    int seconds = 0;
    int frames = 0;

    // "01:02:03.04"
    QString ToText() const;
    bool operator==(const TimeCode&) const = default;
};

// The length and the frame rate of the clip being trimmed. Times are in 100 ns units.
struct ClipTiming {
    RefTime duration = 0;
    Ratio rate = {25, 1};

    // A clip that states no usable rate counts as 25 frames a second.
    static ClipTiming Of(const MediaInfo& info);

    RefTime GetFrameDuration() const { return rate.denominator * kRefTimePerSecond / rate.numerator; }
    TimeCode ToTimeCode(RefTime time) const;
    RefTime FromTimeCode(const TimeCode& code) const;
    // The start of the frame that shows at the time; the clip's end stays as it is.
    RefTime SnapToFrame(RefTime time) const;
};
