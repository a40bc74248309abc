#pragma once

#include <QDateTime>
#include <chrono>
#include <cstdint>

// A time or duration in 100 ns units.
using RefTime = int64_t;
constexpr RefTime kRefTimePerMs = 10'000;
constexpr RefTime kRefTimePerSecond = 10'000'000;

// From 1601, where file times and local times begin, to 1970.
constexpr int64_t kMsFrom1601To1970 = 11'644'473'600'000;

// The monotonic clock, the same in every process: in 100 ns units, and in milliseconds. Neither wraps.
RefTime GetMonotonicTime();
int64_t GetTickMs();

// What the wall clock reads, in milliseconds since 1601; it jumps with daylight saving.
int64_t GetLocalTimeMs();
// Between such a reading and its date and time fields. No time zone is applied in either direction.
int64_t DateTimeToLocalMs(const QDateTime& dateTime);
QDateTime LocalMsToDateTime(int64_t localMs);

// Measures elapsed time, from its construction until it is started again.
class CStopwatch {
public:
    void Start() { m_start = std::chrono::steady_clock::now(); }
    // In seconds.
    double GetElapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
