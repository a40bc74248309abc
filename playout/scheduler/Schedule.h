#pragma once

#include "playout/model/BlockItem.h"

#include <optional>

// When a playlist's daily schedule applies. Times are wall-clock readings as GetLocalTimeMs gives them, of which only
// the whole seconds count. The caller holds the program's lock.

// A playlist with a cue start window waits for a tone; any other starts by the clock.
enum class StartTrigger { Time, CueTone };

// One day's turn of a scheduled playlist.
struct Occurrence {
    ItemId playlistId = 0;
    int64_t time = 0;

    bool operator==(const Occurrence&) const = default;
};

// How late a timed start may still be made, once, when the clock was stepped over its time or a tick came late.
constexpr int64_t kMaxStartLateness = 60'000;

// The turn that this trigger may start now. It can be yesterday's or tomorrow's, and it is its own weekday that counts.
// A timed turn is due within a second before its time; given the previous look at the clock, also from then on, if it
// is less than kMaxStartLateness late.
std::optional<Occurrence> FindDueOccurrence(const CBlockItem& playlist, StartTrigger trigger, int64_t now,
                                            std::optional<int64_t> previous = std::nullopt);

// Whether the playlist's cue stop delay has passed: since `started` when that is one of its turns, else, as for a
// playlist started by hand, since its time today or late yesterday.
bool MayStopOnCue(const CBlockItem& playlist, const Occurrence& started, int64_t now);
