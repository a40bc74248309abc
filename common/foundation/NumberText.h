#pragma once

#include <QString>
#include <cstdint>
#include <span>

// Numbers as texts. Only what people read or type uses the locale's separators; files and protocols take the
// invariant forms. Every reader skips leading blanks, takes the leading number, ignores the rest, and gives 0
// when there is no number.

// "." and "," until InitNumberSeparators has run, and where the locale has none. Never empty.
extern QString g_DecimalSeparator;
extern QString g_ThousandSeparator;
// Call once at start-up, before other threads run.
void InitNumberSeparators();

// With '.', rounded to maxDecimals, trailing zeros cut down to minDecimals.
QString FormatDoubleInvariant(double value, int minDecimals = 0, int maxDecimals = 4);

// The same with the locale's decimal and thousands separators.
QString FormatDoubleLocale(double value, int minDecimals, int maxDecimals);
QString FormatDoubleMax2(double value);
QString FormatDoubleMax2OrEmpty(double value); // empty for 0
QString FormatDoubleFixed2(double value);
QString FormatIntGrouped(int64_t value);
QString FormatIntGroupedOrEmpty(int64_t value); // empty for 0

// Decimal. Values up to 2^32 - 1 wrap, so that unsigned numbers read back; beyond that the result saturates.
int ParseInt(const QString& text);
// Decimal, saturating.
int64_t ParseInt64(const QString& text);
// Hexadecimal, with or without "0x", saturating.
uint32_t ParseHex(const QString& text);
uint64_t ParseHex64(const QString& text);

// A plain decimal number with '.' and an optional exponent. The real-number readers give finite values only.
double WcsToDoubleC(const QString& text);
// Also "0x" hexadecimal, then "dB" (giving the factor) or an SI prefix ("Ki" for powers of 1024), then "B" (times 8).
double ParseDouble(const QString& text);
// As ParseDouble, with the locale's decimal separator.
double ParseDoubleLocale(const QString& text);
// A plain number as FormatDoubleLocale writes it.
double ParseGroupedNumber(const QString& text);

// Reads the parts between separators with ParseDouble and returns their count; further values stay as they are.
int SplitDoubles(std::span<double> values, const QString& text, QChar separator);
