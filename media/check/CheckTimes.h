#pragma once

#include "media/check/ClipCheckResult.h"
#include "media/check/ClipInfo.h"

struct AVRational;

// From FFmpeg's ticks. A time too large to compute with, which only a damaged file has, counts as unknown.
MaybeTime TicksToTime(int64_t ticks, AVRational timeBase);

// Nothing below 10 ms; then Warning, Low from 250 ms, High from 2 s and Highest from 10 s. The sign is ignored.
std::optional<ClipCheckSeverity> ClassifyTimeDeviation(RefTime deviation);

// A position: "02:03", "01:02:03" or "1d 01:02:03".
QString FormatStreamTime(RefTime time);
// A length: "3.45", "02:03.45", "01:02:03" or "1d 01:02:03.45".
QString FormatTime100ns(RefTime time);
