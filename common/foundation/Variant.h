#pragma once

#include "common/foundation/DateValue.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

// I and UI are signed and unsigned integers of that many bytes, R reals.
enum class VarType {
    Empty,
    Null,
    I1,
    UI1,
    I2,
    UI2,
    I4,
    UI4,
    I8,
    UI8,
    R4,
    R8,
    Currency,
    Decimal,
    Date,
    Text,
    Bool,
    Error,
};

bool IsIntegerType(VarType type);
// R4, R8, Currency and Decimal.
bool IsRealType(VarType type);

// The typed value of a table cell.
class CVariant {
public:
    CVariant() = default;
    explicit CVariant(int32_t value) : m_type(VarType::I4), m_value(int64_t{value}) {}
    explicit CVariant(double value) : m_type(VarType::R8), m_value(value) {}
    explicit CVariant(const QString& text) : m_type(VarType::Text), m_value(text) {}
    // Null for an invalid date.
    explicit CVariant(const CDateValue& date);

    static CVariant Null() { return {VarType::Null, int64_t{0}}; }
    static CVariant FromBool(bool value) { return {VarType::Bool, int64_t{value}}; }
    // Of one of the integer types, cut to its width.
    static CVariant FromInteger(VarType type, int64_t value);
    // Of one of the real types, or a date as its days.
    static CVariant FromReal(VarType type, double value);

    VarType GetType() const { return m_type; }
    bool IsEmptyOrNull() const { return m_type == VarType::Empty || m_type == VarType::Null; }

    // Each gives 0, an empty text or an invalid date when the value is of another kind.
    int64_t GetInteger() const; // integers and Bool
    double GetReal() const;     // reals and Date
    QString GetText() const;
    CDateValue GetDate() const;

    bool operator==(const CVariant&) const = default;

private:
    using Value = std::variant<int64_t, double, QString>;
    CVariant(VarType type, Value value) : m_type(type), m_value(std::move(value)) {}

    VarType m_type = VarType::Empty;
    Value m_value;
};

// A number, or a text read as a grouped number; 0 for any other type.
double VariantToDouble(const CVariant& value);
// With the format when there is one. Empty and null values give an empty text, Bool and Error give "Error".
QString VariantToText(const CVariant& value, const QString& format = {});
// A typed text as a value of that type (unsigned types give the signed one, but bytes are unsigned); nothing for a
// type that cannot be typed.
std::optional<CVariant> VariantFromText(VarType type, const QString& text);

// -1, 0 or 1. Empty and null values come first, then numbers and dates by value, then texts without regard to case.
int CompareVariants(const CVariant& a, const CVariant& b);
