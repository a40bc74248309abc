#pragma once

#include "media/core/VectorSet.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The inner loops of our own bilinear scale (CBilinearScaler) in the vector sets. Each gives exactly the bytes of the
// portable loops in BilinearScaler.cpp: the same integer steps, each lane on its own.

// The weights of a filter down sum to 1 << kDownBits, those of a filter across to 1 << kAcrossBits. The pass down
// hands on levels with kCarriedBits of fraction; across, each tap takes the upper half of a product of 16-bit
// numbers, and leaves kSummedBits of fraction.
constexpr int kDownBits = 14;
constexpr int kAcrossBits = 15;
constexpr int kCarriedBits = 8;
constexpr int kSummedBits = kCarriedBits + kAcrossBits - 16;
// Wide samples are 10-bit, in 16-bit words; a level beyond 10 bits counts as the highest, as the repack counts it, so
// that no sum overflows.
constexpr int kWideSampleBits = 10;
constexpr uint16_t kWideHighest = (1 << kWideSampleBits) - 1;

// 10-bit levels above 1020 would round to 256; they are carried as 255.
constexpr uint32_t kHighestCarried = 255u << kCarriedBits;

constexpr uint32_t LevelOf(uint8_t sample) {
    return sample;
}
constexpr uint32_t LevelOf(uint16_t sample) {
    return sample < kWideHighest ? sample : kWideHighest;
}

// A filter across whose outputs repeat every `period` outputs, `stride` samples further on, laid out for byte
// shuffles: each run of kLane outputs takes all its taps from the kLane samples that one load of 16 bytes brings.
struct ShuffledAcross {
    static constexpr int kLane = 8;
    static constexpr int kMostTaps = 4;
    static constexpr int kMostLanes = 16;

    int period = 1;
    int stride = 0;
    int taps = 0;
    // Outputs in a group: a multiple of the period and of two lanes.
    int outputs = 0;
    // For each lane of a group, its first sample from the group's first.
    std::vector<int> loads;
    // For each pair of lanes and tap, the two lanes' shuffles (16 bytes each) and weights (kLane each) in a row.
    std::vector<uint8_t> masks;
    std::vector<uint16_t> weights;

    // From the starts and weights (`taps` to an output) of the outputs of the first group; empty (outputs 0) where
    // some lane's taps reach further than one load, or there are more taps or lanes than the loops hold.
    static ShuffledAcross Of(const int* starts, const uint16_t* weights, int taps, int period, int stride);
};

// Each kernel below returns false, having written nothing, where the set has no such loop (across, one for plans of
// two taps and one or three pairs of lanes) or the line is shorter than one step of it; the caller then runs the
// portable loop. Inputs are read up to ShuffledAcross::kLane samples past the last that an output uses, so the lines
// across need that much room after them.

// The lines down: `taps` rows of `count` samples, 8-bit or wide, into levels with kCarriedBits of fraction. The same
// samples of the rows `ahead` bytes further on, those of the line made next, are fetched into the cache meanwhile; 0
// fetches nothing.
bool FilterDownVector(VectorSet set, const uint8_t* const* rows, const uint16_t* weights, int taps, uint16_t* out,
                      int count, bool wide, ptrdiff_t ahead = 0);
// `outputs` outputs (a multiple of the plan's period) from `in` on.
bool FilterAcrossShuffled(VectorSet set, const uint16_t* in, const ShuffledAcross& plan, uint8_t* out, int outputs);
// A line halved: output i from samples 2i to 2i + 3, with the same four weights.
bool FilterAcrossHalved(VectorSet set, const uint16_t* in, const uint16_t* weights, uint8_t* out, int outputs);

// A line of 8-bit samples halved across and down in one pass, with no levels carried between the two: where every
// product of the filters is whole, the portable loops' sums lose no fraction on the way, so these give their very
// bytes from integer sums rounded once. Output i comes from samples 2i to 2i + 3 of the rows given, which are read no
// further; the same samples of the rows `ahead` bytes further on are fetched into the cache meanwhile (0 for none).

// Four rows, weighed (1, 3, 3, 1) / 8 down and the same across: a picture halved both ways.
bool HalveLumaVector(VectorSet set, const uint8_t* const* rows, uint8_t* out, int outputs, ptrdiff_t ahead = 0);
// One row of the whole weight down and four weights across, each `weights[k]` / 128.
bool HalveChromaVector(VectorSet set, const uint8_t* row, const uint8_t* weights, uint8_t* out, int outputs,
                       ptrdiff_t ahead = 0);
