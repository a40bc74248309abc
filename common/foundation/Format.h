#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

// One argument of Format. 8-bit texts are taken to be in the system code page.
class FormatArg {
public:
    struct Integer {
        uint64_t bits; // sign-extended
        bool isSigned;
        bool is64Bit;
    };
    using Value = std::variant<Integer, double, QString>;

    template <std::integral T>
    FormatArg(T value) : m_value(Integer{static_cast<uint64_t>(value), std::is_signed_v<T>, sizeof(T) == 8}) {}
    template <class T>
    requires std::is_enum_v<T> FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value)) {}
    FormatArg(double value) : m_value(value) {}
    FormatArg(const QString& text) : m_value(text) {}
    FormatArg(QStringView text) : m_value(text.toString()) {}
    FormatArg(QChar character) : m_value(QString(character)) {}
    FormatArg(const char* text);
    FormatArg(const QByteArray& text);
    FormatArg(const std::string& text);

    const Value& GetValue() const { return m_value; }

private:
    Value m_value;
};

QString FormatV(const QString& format, std::span<const FormatArg> arguments);

// printf-style formatting that never follows the locale and is safe with any format, also one from a file. An
// argument's own type decides its size, so "%I64d", "%ld" and "%d" are alike, as are "%s" and "%S"; an argument
// of another kind is converted, a missing one gives nothing, and an unknown conversion stays as it is written.
template <class... Args>
QString Format(const QString& format, const Args&... arguments) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(arguments)...};
    return FormatV(format, list);
}
