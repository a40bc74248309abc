#pragma once

#include <QString>
#include <span>
#include <vector>

// A piece of a text clock's format: a time code, or a literal text.
struct ClockItem {
    QChar code;   // null for a literal
    QString text; // the literal, or what the code stands for

    bool IsLiteral() const { return code.isNull(); }
};

// The time codes that the designer offers.
std::span<const ClockItem> GetClockTokens();

// Any other code is dropped.
std::vector<ClockItem> ParseClockFormat(const QString& format);
QString BuildClockFormat(std::span<const ClockItem> items);
