#pragma once

#include "media/core/VectorSet.h"

#include <benchmark/benchmark.h>

// A benchmark's runs for each vector set, its argument "set" the set's number (0 the portable loops, 1 SSSE3, 2 AVX2).
inline void EveryVectorSet(benchmark::internal::Benchmark* bench) {
    bench->ArgName("set")
        ->Arg(static_cast<int>(VectorSet::Portable))
        ->Arg(static_cast<int>(VectorSet::Ssse3))
        ->Arg(static_cast<int>(VectorSet::Avx2));
}
