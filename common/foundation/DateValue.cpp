#include "common/foundation/DateValue.h"

#include "common/foundation/NumberText.h"
#include "common/foundation/TimeText.h"

#include <QRegularExpression>

namespace {

constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

QDate GetDayZero() {
    return {1899, 12, 30};
}

int ExpandYear(int year) {
    if (year < 50)
        return year + 2000;
    if (year < 100)
        return year + 1900;
    return year < 1000 ? year + 1000 : year;
}

} // namespace

CDateValue::CDateValue(const QDateTime& dateTime) {
    const QDate date = dateTime.date();
    if (dateTime.isValid() && date.year() >= kMinYear && date.year() <= kMaxYear)
        m_dateTime = QDateTime(date, dateTime.time(), Qt::UTC);
}

CDateValue::CDateValue(int year, int month, int day, int hour, int minute, int second) {
    if (QTime::isValid(hour, minute, second))
        *this = CDateValue(QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC));
}

CDateValue CDateValue::FromDays(double days) {
    if (!(std::abs(days) < kMaxYear * 366))
        return {};
    double wholeDays = 0;
    const double fraction = std::abs(std::modf(days, &wholeDays));
    const QDateTime midnight = GetDayZero().addDays(static_cast<qint64>(wholeDays)).startOfDay(Qt::UTC);
    return CDateValue(midnight.addMSecs(std::llround(fraction * kMsPerDay)));
}

CDateValue CDateValue::Now() {
    return CDateValue(QDateTime::currentDateTime());
}

double CDateValue::GetDays() const {
    if (!IsValid())
        return 0;
    const auto wholeDays = static_cast<double>(GetDayZero().daysTo(m_dateTime.date()));
    const double fraction = static_cast<double>(m_dateTime.time().msecsSinceStartOfDay()) / kMsPerDay;
    return wholeDays < 0 ? wholeDays - fraction : wholeDays + fraction;
}

QString CDateValue::Format(const QString& format) const {
    if (!format.isEmpty())
        return FormatDateTime(m_dateTime, format);
    return FormatDateTime(m_dateTime, m_dateTime.time() == QTime(0, 0) ? "%d.%m.%Y" : "%d.%m.%Y %H:%M:%S");
}

CDateValue CDateValue::Parse(const QString& text) {
    static const QRegularExpression pattern(R"(^\D*+(\d++)\D++(\d++)\D++(\d++)(?:\D++(\d++):(\d++)(?::(\d++))?)?)");
    const QRegularExpressionMatch match = pattern.match(text);
    const auto group = [&match](int index) { return ParseInt(match.captured(index)); };
    const bool yearFirst = match.capturedLength(1) > 2;
    const int year = yearFirst ? group(1) : ExpandYear(group(3));
    return {year, group(2), group(yearFirst ? 3 : 1), group(4), group(5), group(6)};
}

bool ParseDateTime(CDateValue& date, const QString& text) {
    static const QRegularExpression pattern(R"(^\D*+(\d{1,2}+)\D*+(\d{1,2}+)\D*+(?=.{1,254}$)(\d+))");
    const QRegularExpressionMatch match = pattern.match(text);
    const CDateValue parsed(ExpandYear(ParseInt(match.captured(3))), ParseInt(match.captured(2)),
                            ParseInt(match.captured(1)));
    if (parsed.IsValid())
        date = parsed;
    return parsed.IsValid();
}
