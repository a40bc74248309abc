#include "common/foundation/Format.h"

#include "common/foundation/NumberText.h"
#include "common/foundation/Text.h"

#include <fmt/printf.h>

namespace {

// Widths and precisions may come from a file.
constexpr int kMaxFieldSize = 4096;

using Integer = FormatArg::Integer;

// One "%..." of a format.
struct Conversion {
    std::string flags;
    int width = 0;
    int precision = -1;
    char letter = 0;
};

Integer ToInteger(const FormatArg& argument) {
    if (const auto* integer = std::get_if<Integer>(&argument.GetValue()))
        return *integer;
    int64_t value = 0;
    if (const auto* text = std::get_if<QString>(&argument.GetValue()))
        value = ParseInt64(*text);
    else if (const double real = std::get<double>(argument.GetValue()); std::abs(real) < 0x1p63)
        value = static_cast<int64_t>(real);
    return {static_cast<uint64_t>(value), true, true};
}

double ToReal(const FormatArg& argument) {
    if (const auto* integer = std::get_if<Integer>(&argument.GetValue()))
        return integer->isSigned ? static_cast<double>(static_cast<int64_t>(integer->bits))
                                 : static_cast<double>(integer->bits);
    if (const auto* text = std::get_if<QString>(&argument.GetValue()))
        return WcsToDoubleC(*text);
    return std::get<double>(argument.GetValue());
}

QString ToText(const FormatArg& argument) {
    if (const auto* integer = std::get_if<Integer>(&argument.GetValue()))
        return integer->isSigned ? QString::number(static_cast<qint64>(integer->bits)) : QString::number(integer->bits);
    if (const auto* text = std::get_if<QString>(&argument.GetValue()))
        return *text;
    return QString::number(std::get<double>(argument.GetValue()));
}

template <class T>
QString PrintNumber(const Conversion& conversion, const std::string& letters, T value) {
    std::string format = '%' + conversion.flags;
    if (conversion.width > 0)
        format += std::to_string(conversion.width);
    if (conversion.precision >= 0)
        format += '.' + std::to_string(conversion.precision);
    return QString::fromStdString(fmt::sprintf(format + letters, value));
}

QString PrintInteger(const Conversion& conversion, Integer value) {
    const bool decimal = conversion.letter == 'd' || conversion.letter == 'i';
    if (decimal && value.isSigned)
        return PrintNumber(conversion, "lld", static_cast<long long>(value.bits));
    const unsigned long long bits = value.is64Bit ? value.bits : static_cast<uint32_t>(value.bits);
    return PrintNumber(conversion, {'l', 'l', decimal ? 'u' : conversion.letter}, bits);
}

QString PrintText(const Conversion& conversion, const QString& whole) {
    const QString text = conversion.precision >= 0 ? whole.left(conversion.precision) : whole;
    const bool alignLeft = conversion.flags.find('-') != std::string::npos;
    return alignLeft ? text.leftJustified(conversion.width) : text.rightJustified(conversion.width);
}

QString Print(const Conversion& conversion, const FormatArg& argument) {
    switch (conversion.letter) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        return PrintInteger(conversion, ToInteger(argument));
    case 'c':
    case 'C':
        if (const auto* code = std::get_if<Integer>(&argument.GetValue()))
            return PrintText(conversion, QChar(static_cast<char16_t>(code->bits)));
        [[fallthrough]];
    case 's':
    case 'S':
        return PrintText(conversion, ToText(argument));
    default:
        return PrintNumber(conversion, {conversion.letter}, ToReal(argument));
    }
}

class CFormatter {
public:
    CFormatter(QStringView format, std::span<const FormatArg> arguments) : m_rest(format), m_arguments(arguments) {}

    QString Run() {
        QString result;
        for (qsizetype percent; (percent = m_rest.indexOf(u'%')) >= 0;) {
            result += m_rest.first(percent);
            m_rest = m_rest.sliced(percent + 1);
            result += Expand();
        }
        return result += m_rest;
    }

private:
    // The text for what follows a '%'.
    QString Expand() {
        if (TakeOneOf(u"%"))
            return "%";
        const CFormatter before = *this;
        const Conversion conversion = TakeConversion();
        if (!conversion.letter) {
            *this = before;
            return "%";
        }
        const FormatArg* argument = TakeArgument();
        return argument ? Print(conversion, *argument) : QString();
    }

    Conversion TakeConversion() {
        Conversion conversion;
        while (const char flag = TakeOneOf(u"-+ #0"))
            conversion.flags += flag;
        const int width = TakeFieldSize();
        if (width < 0)
            conversion.flags += '-';
        conversion.width = std::abs(width);
        if (TakeOneOf(u"."))
            conversion.precision = TakeFieldSize();
        SkipLengthModifier();
        conversion.letter = TakeOneOf(u"diuoxXcCsSfFeEgG");
        return conversion;
    }

    int TakeFieldSize() {
        if (TakeOneOf(u"*")) {
            const FormatArg* argument = TakeArgument();
            const auto size = argument ? static_cast<int64_t>(ToInteger(*argument).bits) : 0;
            return static_cast<int>(std::clamp<int64_t>(size, -kMaxFieldSize, kMaxFieldSize));
        }
        int size = 0;
        while (const char digit = TakeOneOf(u"0123456789"))
            size = std::min(size * 10 + (digit - '0'), kMaxFieldSize);
        return size;
    }

    void SkipLengthModifier() {
        if (m_rest.startsWith(u"I64") || m_rest.startsWith(u"I32"))
            m_rest = m_rest.sliced(3);
        while (TakeOneOf(u"hlLzI")) {
        }
    }

    // The next character when it is one of these, else 0.
    char TakeOneOf(QStringView characters) {
        if (m_rest.isEmpty() || !characters.contains(m_rest.front()))
            return 0;
        const char taken = m_rest.front().toLatin1();
        m_rest = m_rest.sliced(1);
        return taken;
    }

    const FormatArg* TakeArgument() { return m_next < m_arguments.size() ? &m_arguments[m_next++] : nullptr; }

    QStringView m_rest;
    std::span<const FormatArg> m_arguments;
    size_t m_next = 0;
};

} // namespace

FormatArg::FormatArg(const char* text) : m_value(FromSystemCodePage(text)) {}

FormatArg::FormatArg(const QByteArray& text) : m_value(FromSystemCodePage(text)) {}

FormatArg::FormatArg(const std::string& text) : m_value(FromSystemCodePage(text)) {}

QString FormatV(const QString& format, std::span<const FormatArg> arguments) {
    return CFormatter(format, arguments).Run();
}
