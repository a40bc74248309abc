#include "common/foundation/TimeText.h"

#include "common/foundation/Format.h"
#include "common/foundation/Text.h"
#include "platform/system/Clock.h"

#include <ctime>
#include <limits>

namespace {

constexpr int64_t kMaxInt64 = std::numeric_limits<int64_t>::max();
constexpr qsizetype kMaxDateTimeLength = 1024;

int64_t MultiplyDivide(int64_t value, int64_t multiplier, int64_t divisor) {
    if (divisor == 0)
        return 0;
    const __int128 result = static_cast<__int128>(value) * multiplier / divisor;
    return static_cast<int64_t>(std::clamp<__int128>(result, -kMaxInt64, kMaxInt64));
}

std::tm ToCalendarFields(const QDateTime& dateTime) {
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    return {.tm_sec = time.second(),
            .tm_min = time.minute(),
            .tm_hour = time.hour(),
            .tm_mday = date.day(),
            .tm_mon = date.month() - 1,
            .tm_year = date.year() - 1900,
            .tm_wday = date.dayOfWeek() % 7,
            .tm_yday = date.dayOfYear() - 1,
            .tm_isdst = dateTime.isDaylightTime(),
            .tm_gmtoff = dateTime.offsetFromUtc()};
}

QString ExpandTimeCode(const std::tm& fields, QChar code, bool withoutZeros) {
    if (!QStringView(u"aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%").contains(code))
        return {};
    const std::string format = std::string(withoutZeros && code != u'%' ? "%-" : "%") + code.toLatin1();
    char text[256];
    const size_t length = std::strftime(text, sizeof text, format.c_str(), &fields);
    return FromSystemCodePage({text, static_cast<qsizetype>(length)});
}

} // namespace

Hms SplitMsToHms(int64_t ms) {
    const int64_t seconds = std::abs(ms / 1000);
    const int64_t hours = std::min<int64_t>(seconds / 3600, std::numeric_limits<int>::max());
    return {static_cast<int>(hours), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
}

int64_t SecondsToMs(double seconds) {
    const double ms = seconds * 1000;
    if (std::abs(ms) >= 0x1p63)
        return ms < 0 ? -kMaxInt64 : kMaxInt64;
    return std::isnan(ms) ? 0 : std::llround(ms);
}

int64_t UnitsToMs(int64_t value, int64_t unitsPerSecond) {
    return MultiplyDivide(value, 1000, unitsPerSecond);
}

int64_t MsToUnits(int64_t ms, int64_t unitsPerSecond) {
    return MultiplyDivide(ms, unitsPerSecond, 1000);
}

int64_t PtsToMs(int64_t pts, int timeBaseNumerator, int timeBaseDenominator) {
    return MultiplyDivide(pts, int64_t{timeBaseNumerator} * 1000, timeBaseDenominator);
}

QString FormatHms(int64_t ms) {
    const Hms time = SplitMsToHms(ms);
    return Format(ms < 0 ? "-%02d:%02d:%02d" : "%02d:%02d:%02d", time.hours, time.minutes, time.seconds);
}

QString HmsCsText(int64_t ms) {
    return FormatHms(ms) + Format(".%02d", std::abs(ms % 1000) / 10);
}

QString FormatDays(int64_t time) {
    const int64_t ms = time / kRefTimePerMs;
    return ms < kMsPerDay ? FormatHms(ms) : Format("%dd ", ms / kMsPerDay) + FormatHms(ms % kMsPerDay);
}

QString FormatTimeOfDay(int64_t ms) {
    return FormatHms((ms % kMsPerDay + kMsPerDay) % kMsPerDay);
}

QString FormatDate(int64_t localMs) {
    const QDate date = LocalMsToDateTime(localMs).date();
    return Format("%02d.%02d.%04d", date.month(), date.day(), date.year());
}

QString FormatDateTime(const QDateTime& time, const QString& format) {
    if (!time.isValid())
        return {};
    const std::tm fields = ToCalendarFields(time);
    QString result;
    for (qsizetype i = 0; i < format.size() && result.size() < kMaxDateTimeLength; ++i) {
        if (format[i] != u'%') {
            result += format[i];
            continue;
        }
        const bool withoutZeros = i + 1 < format.size() && format[i + 1] == u'#';
        i += withoutZeros ? 2 : 1;
        if (i < format.size())
            result += ExpandTimeCode(fields, format[i], withoutZeros);
    }
    return result.left(kMaxDateTimeLength);
}
