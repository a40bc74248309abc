#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// Conversions between time units, and times as texts. Divisions truncate toward zero; a rate of 0 gives 0, and
// results beyond 64 bits saturate.

constexpr int64_t kMsPerDay = 86'400'000;

struct Hms {
    int hours = 0; // not wrapped at 24
    int minutes = 0;
    int seconds = 0;
};

// The sign is dropped.
Hms SplitMsToHms(int64_t ms);
constexpr int64_t HmsToMs(int hours, int minutes, int seconds) {
    return ((int64_t{hours} * 60 + minutes) * 60 + seconds) * 1000;
}

// Rounded to the nearest millisecond.
int64_t SecondsToMs(double seconds);
int64_t UnitsToMs(int64_t value, int64_t unitsPerSecond);
int64_t MsToUnits(int64_t ms, int64_t unitsPerSecond);
int64_t PtsToMs(int64_t pts, int timeBaseNumerator, int timeBaseDenominator);

// "01:02:03" and "01:02:03.45" (hundredths), with a leading '-' for negative values.
QString FormatHms(int64_t ms);
QString HmsCsText(int64_t ms);
// "01:02:03", or "2d 01:02:03" from one day on, of a time in 100 ns units.
QString FormatDays(int64_t time);
// "01:02:03" with the hours taken modulo 24.
QString FormatTimeOfDay(int64_t ms);
// Month, day and year ("12.31.2024") of a time in milliseconds since 1601.
QString FormatDate(int64_t localMs);

// Formats with strftime's codes; "%#H" drops leading zeros and an unknown code gives nothing. The format may come
// from a file: the result has at most 1024 characters. Empty for an invalid time.
QString FormatDateTime(const QDateTime& time, const QString& format);
