#include "common/foundation/Variant.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/Text.h"

namespace {

enum class SortClass { Nothing, Number, Text };

SortClass GetSortClass(const CVariant& value) {
    if (value.IsEmptyOrNull())
        return SortClass::Nothing;
    return value.GetType() == VarType::Text ? SortClass::Text : SortClass::Number;
}

// Wide enough to hold every 64-bit integer exactly.
long double GetNumber(const CVariant& value) {
    if (value.GetType() == VarType::UI8)
        return static_cast<uint64_t>(value.GetInteger());
    return static_cast<long double>(value.GetInteger()) + value.GetReal();
}

int64_t CutToWidth(VarType type, int64_t value) {
    switch (type) {
    case VarType::I1:
        return static_cast<int8_t>(value);
    case VarType::UI1:
        return static_cast<uint8_t>(value);
    case VarType::I2:
        return static_cast<int16_t>(value);
    case VarType::UI2:
        return static_cast<uint16_t>(value);
    case VarType::I4:
        return static_cast<int32_t>(value);
    case VarType::UI4:
        return static_cast<uint32_t>(value);
    default:
        return value;
    }
}

// The type in which an integer is typed and shown.
VarType GetTextType(VarType type) {
    switch (type) {
    case VarType::I1:
        return VarType::UI1;
    case VarType::UI2:
        return VarType::I2;
    case VarType::UI4:
        return VarType::I4;
    default:
        return type;
    }
}

template <class T>
int Compare(T a, T b) {
    return (a > b) - (a < b);
}

} // namespace

bool IsIntegerType(VarType type) {
    return type >= VarType::I1 && type <= VarType::UI8;
}

bool IsRealType(VarType type) {
    return type >= VarType::R4 && type <= VarType::Decimal;
}

CVariant::CVariant(const CDateValue& date)
    : CVariant(date.IsValid() ? FromReal(VarType::Date, date.GetDays()) : Null()) {}

CVariant CVariant::FromInteger(VarType type, int64_t value) {
    return {type, CutToWidth(type, value)};
}

CVariant CVariant::FromReal(VarType type, double value) {
    return {type, type == VarType::R4 ? static_cast<float>(value) : value};
}

int64_t CVariant::GetInteger() const {
    const auto* value = std::get_if<int64_t>(&m_value);
    return value ? *value : 0;
}

double CVariant::GetReal() const {
    const auto* value = std::get_if<double>(&m_value);
    return value ? *value : 0;
}

QString CVariant::GetText() const {
    const auto* value = std::get_if<QString>(&m_value);
    return value ? *value : QString();
}

CDateValue CVariant::GetDate() const {
    return m_type == VarType::Date ? CDateValue::FromDays(GetReal()) : CDateValue();
}

double VariantToDouble(const CVariant& value) {
    if (value.GetType() == VarType::Text)
        return ParseGroupedNumber(value.GetText());
    return IsIntegerType(value.GetType()) || IsRealType(value.GetType()) ? static_cast<double>(GetNumber(value)) : 0;
}

QString VariantToText(const CVariant& value, const QString& format) {
    const VarType type = value.GetType();
    if (value.IsEmptyOrNull())
        return {};
    if (IsIntegerType(type))
        return Format(format.isEmpty() ? "%d" : format, CutToWidth(GetTextType(type), value.GetInteger()));
    if (IsRealType(type))
        return format.isEmpty() ? FormatDoubleFixed2(value.GetReal()) : Format(format, value.GetReal());
    if (type == VarType::Date)
        return value.GetDate().Format(format);
    if (type == VarType::Text)
        return format.isEmpty() ? value.GetText() : Format(format, value.GetText());
    return "Error";
}

std::optional<CVariant> VariantFromText(VarType type, const QString& text) {
    switch (const VarType textType = GetTextType(type)) {
    case VarType::UI1:
    case VarType::I2:
    case VarType::I4:
        return CVariant::FromInteger(textType, ParseInt(text));
    case VarType::R4:
    case VarType::R8:
        return CVariant::FromReal(type, ParseGroupedNumber(text));
    case VarType::Date:
        return CVariant::FromReal(type, CDateValue::Parse(text).GetDays());
    case VarType::Text:
        return CVariant(text);
    default:
        return std::nullopt;
    }
}

int CompareVariants(const CVariant& a, const CVariant& b) {
    const SortClass sortClass = GetSortClass(a);
    if (sortClass != GetSortClass(b))
        return Compare(sortClass, GetSortClass(b));
    return sortClass == SortClass::Text ? CollateNoCase(a.GetText(), b.GetText()) : Compare(GetNumber(a), GetNumber(b));
}
