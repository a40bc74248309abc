#pragma once

#include <QString>
#include <cstdint>
#include <variant>

// No stored time is longer than this (about 30 years), so that sums of times, and times in 100 ns, cannot overflow.
inline constexpr int64_t kMaxItemTime = 1'000'000'000'000;

int64_t ParseItemTime(const QString& text);

QString FieldToText(const QString& value);
QString FieldToText(int64_t value);
// These give true when the value changed. Numbers are read as far as they go, and a 64-bit field is a time.
bool FieldFromText(QString& value, const QString& text);
bool FieldFromText(int32_t& value, const QString& text);
bool FieldFromText(int64_t& value, const QString& text);

// A data member of Base or of one of its subclasses, read and set as text. Use it on that subclass's objects only.
template <class Base>
class NamedField {
public:
    template <class Value, class Owner>
    constexpr NamedField(const char* name, Value Owner::*member)
        : m_name(name), m_member(static_cast<Value Base::*>(member)) {}

    QLatin1String GetName() const { return QLatin1String(m_name); }
    QString Get(const Base& object) const {
        return std::visit([&](auto member) { return FieldToText(object.*member); }, m_member);
    }
    // True when the value changed.
    bool Set(Base& object, const QString& text) const {
        return std::visit([&](auto member) { return FieldFromText(object.*member, text); }, m_member);
    }

private:
    const char* m_name;
    std::variant<int32_t Base::*, int64_t Base::*, QString Base::*> m_member;
};
