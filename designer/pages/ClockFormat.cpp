#include "designer/pages/ClockFormat.h"

std::span<const ClockItem> GetClockTokens() {
    static const ClockItem tokens[] = {
        {u'H', "Hours 00-23"},   {u'I', "Hours 01-12"},  {u'M', "Mins  00-59"},        {u'S', "Secs  00-59"},
        {u'a', "Weekday short"}, {u'A', "Weekday full"}, {u'd', "Day 01-31"},          {u'm', "Month 01-12"},
        {u'b', "Month short"},   {u'B', "Month full"},   {u'y', "Year 00–99"},         {u'Y', "Year full"},
        {u'p', "AM/PM switch"},  {u'j', "Day of year"},  {u'W', "Week of year 00–53"},
    };
    return tokens;
}

std::vector<ClockItem> ParseClockFormat(const QString& format) {
    std::vector<ClockItem> items;
    QString literal;
    const auto endLiteral = [&] {
        if (!literal.isEmpty())
            items.push_back({{}, std::exchange(literal, {})});
    };
    for (qsizetype index = 0; index < format.size(); ++index) {
        if (format[index] != u'%') {
            literal += format[index];
            continue;
        }
        endLiteral();
        const QChar code = ++index < format.size() ? format[index] : QChar();
        const std::span tokens = GetClockTokens();
        if (code == u'%')
            literal = code;
        else if (const auto token = std::ranges::find(tokens, code, &ClockItem::code); token != tokens.end())
            items.push_back(*token);
    }
    endLiteral();
    return items;
}

QString BuildClockFormat(std::span<const ClockItem> items) {
    QString format;
    for (const ClockItem& item : items)
        format += item.IsLiteral() ? QString(item.text).replace("%", "%%") : QString("%") + item.code;
    return format;
}
