#include "common/foundation/NumberText.h"

#include <charconv>
#include <clocale>
#include <fmt/format.h>
#include <limits>

QString g_DecimalSeparator = ".";
QString g_ThousandSeparator = ",";

namespace {

constexpr int kMaxDecimals = 30;

// The unread rest of a text; anything that is not ASCII ends a number anyway.
class CNumberCursor {
public:
    explicit CNumberCursor(const QString& text) : m_bytes(text.trimmed().toLatin1()), m_rest(m_bytes.constData()) {}

    bool Take(std::string_view word) {
        const bool found = m_rest.starts_with(word);
        if (found)
            m_rest.remove_prefix(word.size());
        return found;
    }

    // True for a minus.
    bool TakeSign() { return !Take("+") && Take("-"); }
    bool TakeHexPrefix() { return Take("0x") || Take("0X"); }

    uint64_t TakeDigits(int base) {
        uint64_t value = 0;
        const auto [end, error] = std::from_chars(m_rest.begin(), m_rest.end(), value, base);
        m_rest = {end, m_rest.end()};
        return error == std::errc::result_out_of_range ? std::numeric_limits<uint64_t>::max() : value;
    }

    // Without sign. "inf" and "nan" are no numbers here.
    double TakeReal() {
        double value = 0;
        if (m_rest.find_first_of("0123456789.") == 0)
            m_rest = {std::from_chars(m_rest.begin(), m_rest.end(), value).ptr, m_rest.end()};
        return value;
    }

private:
    const QByteArray m_bytes;
    std::string_view m_rest;
};

double TakeSiFactor(CNumberCursor& cursor) {
    constexpr std::pair<std::string_view, int> kPrefixes[] = {
        {"y", -24}, {"z", -21}, {"a", -18}, {"f", -15}, {"p", -12}, {"n", -9}, {"u", -6},
        {"m", -3},  {"c", -2},  {"d", -1},  {"h", 2},   {"k", 3},   {"K", 3},  {"M", 6},
        {"G", 9},   {"T", 12},  {"P", 15},  {"E", 18},  {"Z", 21},  {"Y", 24},
    };
    for (const auto& [prefix, exponent] : kPrefixes) {
        if (cursor.Take(prefix))
            return cursor.Take("i") ? std::pow(1024.0, exponent / 3.0) : std::pow(10.0, exponent);
    }
    return 1;
}

QString GroupDigits(QString number) {
    const qsizetype firstDigit = number.startsWith(u'-') ? 1 : 0;
    for (qsizetype position = number.size() - 3; position > firstDigit; position -= 3)
        number.insert(position, g_ThousandSeparator);
    return number;
}

QString WithInvariantPoint(QString text) {
    return text.replace(g_DecimalSeparator, ".");
}

} // namespace

void InitNumberSeparators() {
    std::setlocale(LC_ALL, "");
    const std::lconv* locale = std::localeconv();
    g_DecimalSeparator = *locale->decimal_point ? QString::fromLocal8Bit(locale->decimal_point) : ".";
    g_ThousandSeparator = QString::fromLocal8Bit(locale->thousands_sep);
    if (g_ThousandSeparator.isEmpty())
        g_ThousandSeparator = g_DecimalSeparator == "," ? "." : ",";
}

QString FormatDoubleInvariant(double value, int minDecimals, int maxDecimals) {
    int decimals = std::clamp(std::max(minDecimals, maxDecimals), 0, kMaxDecimals);
    std::string text = fmt::format("{:.{}f}", value, decimals);
    for (; decimals > std::max(minDecimals, 0) && text.back() == '0'; --decimals)
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    const bool isNegativeZero = text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos;
    return QString::fromLatin1(text.c_str() + isNegativeZero);
}

QString FormatDoubleLocale(double value, int minDecimals, int maxDecimals) {
    const QString text = FormatDoubleInvariant(value, minDecimals, maxDecimals);
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? GroupDigits(text) : GroupDigits(text.left(point)) + g_DecimalSeparator + text.mid(point + 1);
}

QString FormatDoubleMax2(double value) {
    return FormatDoubleLocale(value, 0, 2);
}

QString FormatDoubleMax2OrEmpty(double value) {
    return value == 0 ? QString() : FormatDoubleMax2(value);
}

QString FormatDoubleFixed2(double value) {
    return FormatDoubleLocale(value, 2, 2);
}

QString FormatIntGrouped(int64_t value) {
    return GroupDigits(QString::number(value));
}

QString FormatIntGroupedOrEmpty(int64_t value) {
    return value == 0 ? QString() : FormatIntGrouped(value);
}

int ParseInt(const QString& text) {
    const int64_t value = ParseInt64(text);
    if (value > std::numeric_limits<uint32_t>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::max<int64_t>(value, std::numeric_limits<int>::min()));
}

int64_t ParseInt64(const QString& text) {
    CNumberCursor cursor(text);
    const bool negative = cursor.TakeSign();
    const uint64_t limit = uint64_t{std::numeric_limits<int64_t>::max()} + negative;
    const uint64_t magnitude = std::min(cursor.TakeDigits(10), limit);
    return static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
}

uint32_t ParseHex(const QString& text) {
    return static_cast<uint32_t>(std::min<uint64_t>(ParseHex64(text), std::numeric_limits<uint32_t>::max()));
}

uint64_t ParseHex64(const QString& text) {
    CNumberCursor cursor(text);
    cursor.TakeHexPrefix();
    return cursor.TakeDigits(16);
}

double WcsToDoubleC(const QString& text) {
    CNumberCursor cursor(text);
    return cursor.TakeSign() ? -cursor.TakeReal() : cursor.TakeReal();
}

double ParseDouble(const QString& text) {
    CNumberCursor cursor(text);
    const double sign = cursor.TakeSign() ? -1 : 1;
    double value = sign * (cursor.TakeHexPrefix() ? static_cast<double>(cursor.TakeDigits(16)) : cursor.TakeReal());
    value = cursor.Take("dB") ? std::pow(10.0, value / 20) : value * TakeSiFactor(cursor);
    if (cursor.Take("B"))
        value *= 8;
    return std::isfinite(value) ? value : 0;
}

double ParseDoubleLocale(const QString& text) {
    return ParseDouble(WithInvariantPoint(text));
}

double ParseGroupedNumber(const QString& text) {
    return WcsToDoubleC(WithInvariantPoint(QString(text).remove(g_ThousandSeparator)));
}

int SplitDoubles(std::span<double> values, const QString& text, QChar separator) {
    if (text.isEmpty())
        return 0;
    const QStringList parts = text.split(separator, separator.isSpace() ? Qt::SkipEmptyParts : Qt::KeepEmptyParts);
    const auto count = std::min<qsizetype>(std::ssize(values), parts.size());
    std::transform(parts.begin(), parts.begin() + count, values.begin(), ParseDouble);
    return static_cast<int>(count);
}
