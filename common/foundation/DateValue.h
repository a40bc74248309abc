#pragma once

#include <QDateTime>
#include <QString>

// A calendar date and time of day without a time zone, or invalid. As a number it counts days from 30 December
// 1899, the fraction being the time of day (also before that date); spreadsheets count the same way.
class CDateValue {
public:
    CDateValue() = default;
    // Each is invalid unless it names a real time in the years 100 to 9999.
    explicit CDateValue(const QDateTime& dateTime);
    CDateValue(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static CDateValue FromDays(double days);
    static CDateValue Now();

    bool IsValid() const { return m_dateTime.isValid(); }
    // 0 when invalid.
    double GetDays() const;
    const QDateTime& ToDateTime() const { return m_dateTime; }

    // With the codes of FormatDateTime; without a format, day.month.year and the time unless it is midnight, which
    // Parse reads back. Empty when invalid.
    QString Format(const QString& format = {}) const;
    // "day.month.year" with any separators, or "year-month-day", then an optional "hour:minute[:second]".
    static CDateValue Parse(const QString& text);

    bool operator==(const CDateValue&) const = default;

private:
    QDateTime m_dateTime; // held as UTC, which has no gaps
};

// Reads a typed date: day, month and year are the first three groups of digits; a year below 50 is in the 2000s,
// one below 100 in the 1900s. The time is midnight. False, with the date unchanged, when there is no such date.
bool ParseDateTime(CDateValue& date, const QString& text);
