#pragma once

#include <cstdint>

// In percent of all processors together.
struct CpuLoad {
    double system = 0;
    double process = 0;
};

// The load between the last two measurements, which are at least 250 ms apart. Any thread may call.
CpuLoad GetCpuLoad();

// Physical memory, in bytes.
struct MemoryStatus {
    int64_t total = 0;
    int64_t available = 0;
};

MemoryStatus GetMemoryStatus();
