#pragma once

#include "common/kit/ColumnSet.h"

// The columns of a program view's two lists. The numbers are their keys in the settings.
enum class ListColumn : uint32_t {
    Index,
    Operation,
    Start,
    End,
    Length,
    Name,
    TrimIn,
    TrimOut,
    TimeToStart,
    Category,
    VideoInfo,
    AudioInfo,
    Path,
    Note,
    Graphics,
    Part,
    VideoStandard,
    RealStart,
    RealEnd,
    StartDate,
    ScheduleTime,
    ScheduleDays,
};

struct ListColumnDef {
    ListColumn id;
    const char* title;
    uint32_t format; // ColumnFormat bits
    int width;
};

namespace ColumnFormat {
constexpr uint32_t FixedCenter = Fixed | Center;
} // namespace ColumnFormat
