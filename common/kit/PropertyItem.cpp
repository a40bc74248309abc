#include "common/kit/PropertyItem.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/Text.h"

#include <QtEndian>
#include <utility>

extern "C" {
#include <libavutil/parseutils.h>
}

namespace {

using enum PropertyKind;

constexpr int kMaxRationalTerm = 1 << 24;

PropertyValue GetZero(PropertyKind kind) {
    if (kind == Double || kind == Float)
        return 0.0;
    if (kind == Text || kind == Group)
        return QString();
    if (kind == Rational)
        return PropertyRational();
    return int64_t{0};
}

int64_t ToInt(const PropertyValue& value) {
    const int64_t* const number = std::get_if<int64_t>(&value);
    return number ? *number : 0;
}

bool HasBits(int64_t value, int64_t mask) {
    return mask != 0 && (value & mask) == mask;
}

bool IsPlainInteger(PropertyKind kind) {
    return kind == Int || kind == Int64;
}

int ParseYesNo(const QString& text) {
    return EqualsNoCase(text, "yes") || EqualsNoCase(text, "true") ? 1 : ParseInt(text);
}

QString FormatYesNo(bool yes) {
    return yes ? "Yes" : "No";
}

std::unique_ptr<CMPropertyItem> MakeRow(PropertyKind kind, const QString& name, const PropertyValue& value) {
    auto row = std::make_unique<CMPropertyItem>(kind, name);
    row->Initialize(value);
    return row;
}

} // namespace

CMPropertyItem::CMPropertyItem(PropertyKind kind, QString name)
    : m_kind(kind), m_name(std::move(name)), m_value(GetZero(kind)), m_default(m_value) {}

bool CMPropertyItem::IsIntegerType() const {
    return m_kind == Flags || IsPlainInteger(m_kind);
}

// Building ------------------------------------------------------------------------------------------------------------

void CMPropertyItem::Initialize(const PropertyValue& value) {
    m_value = m_default = value;
}

CMPropertyItem* CMPropertyItem::AddRow(std::unique_ptr<CMPropertyItem> row) {
    return row->m_kind == FlagBit && !IsIntegerType() ? nullptr : AddChild(std::move(row));
}

CMPropertyItem* CMPropertyItem::AddValueRow(PropertyKind kind, const QString& name, const PropertyValue& value,
                                            uint32_t flags, const QString& help) {
    auto row = MakeRow(kind, name, value);
    row->m_userFlags = flags;
    row->m_help = help;
    return AddRow(std::move(row));
}

CMPropertyItem* CMPropertyItem::AddGroup(const QString& name, const QString& help, bool expanded) {
    CMPropertyItem* const group = AddValueRow(Group, name, QString(), 0, help);
    group->SetExpanded(expanded);
    return group;
}

CMPropertyItem* CMPropertyItem::AddIntItemEx(const QString& name, int64_t value, int64_t defaultValue, int64_t minimum,
                                             int64_t maximum, uint32_t flags, const QString& help) {
    CMPropertyItem* const row = AddValueRow(Int, name, defaultValue, flags, help);
    row->m_value = value;
    row->m_minimum = double(minimum);
    row->m_maximum = double(maximum);
    return row;
}

CMPropertyItem* CMPropertyItem::AddIntItem(const QString& name, int64_t value, int64_t minimum, int64_t maximum,
                                           uint32_t flags, const QString& help) {
    return AddIntItemEx(name, value, value, minimum, maximum, flags, help);
}

CMPropertyItem* CMPropertyItem::AddBoolItem(const QString& name, int value, int defaultValue, uint32_t flags,
                                            const QString& help) {
    CMPropertyItem* const row = AddValueRow(Bool, name, int64_t{defaultValue}, flags, help);
    row->SetBool(value);
    return row;
}

CMPropertyItem* CMPropertyItem::AddBoolItemSimple(const QString& name, int value, uint32_t flags, const QString& help) {
    return AddBoolItem(name, value, value, flags, help);
}

CMPropertyItem* CMPropertyItem::AddStringItem(const QString& name, const QString& text, uint32_t flags,
                                              const QString& help) {
    return AddValueRow(Text, name, text, flags, help);
}

CMPropertyItem* CMPropertyItem::AddFlagItem(const QString& name, int64_t mask, uint32_t flags, const QString& help) {
    CMPropertyItem* const row = AddValueRow(FlagBit, name, mask, flags, help);
    if (row) {
        row->m_minimum = 0;
        row->m_maximum = UINT32_MAX;
    }
    return row;
}

CMPropertyItem* CMPropertyItem::FindChild(const QString& name) const {
    const auto found = std::ranges::find(GetChildren(), name, &CTreeNode::GetName);
    return GetRow(int(found - GetChildren().begin()));
}

CMPropertyItem* CMPropertyItem::FindRowByName(const QString& name) const {
    for (int index = 0; CMPropertyItem* const row = GetRow(index); ++index) {
        if (row->m_kind != Group && row->m_name == name)
            return row;
    }
    return nullptr;
}

// Choices -------------------------------------------------------------------------------------------------------------

CMPropertyItem* CMPropertyItem::AddChoice(std::unique_ptr<CMPropertyItem> choice) {
    return m_kind == Group ? nullptr : m_choices.emplace_back(std::move(choice)).get();
}

CMPropertyItem* CMPropertyItem::AddIntChoice(const QString& name, int64_t value) {
    return AddChoice(MakeRow(Int, name, value));
}

CMPropertyItem* CMPropertyItem::AddBoolChoice(const QString& name, int value) {
    return AddChoice(MakeRow(Bool, name, int64_t{value}));
}

bool CMPropertyItem::MatchesChoice(const CMPropertyItem& choice) const {
    if (m_kind == Flags || choice.m_kind == FlagBit)
        return HasBits(GetInt(), choice.GetInt());
    return ValuesEqual(m_kind, m_value, m_kind, GetChoiceValue(choice));
}

PropertyValue CMPropertyItem::GetChoiceValue(const CMPropertyItem& choice) const {
    if (choice.m_kind == m_kind || (IsIntegerType() && choice.m_kind == Bool))
        return choice.m_value;
    CMPropertyItem scratch(m_kind, {});
    scratch.SetValueFromText(choice.FormatValue(choice.m_value));
    return scratch.m_value;
}

bool CMPropertyItem::ApplyChoice(const CMPropertyItem& choice) {
    if (m_kind == Flags || choice.m_kind == FlagBit)
        return SetFlagBits(choice.GetInt(), !MatchesChoice(choice));
    const PropertyValue value = GetChoiceValue(choice);
    return IsIntegerType() ? SetInt64(ToInt(value)) : Store(value);
}

// Values --------------------------------------------------------------------------------------------------------------

int64_t CMPropertyItem::GetInt() const {
    return ToInt(m_value);
}

bool CMPropertyItem::Store(const PropertyValue& value) {
    if (!m_readOnly)
        m_value = value;
    return !m_readOnly;
}

bool CMPropertyItem::SetInt64(int64_t value) {
    const bool fitsKind = m_kind == Int ? std::in_range<int32_t>(value) : IsIntegerType() || m_kind == FlagBit;
    return fitsKind && double(value) >= m_minimum && double(value) <= m_maximum && Store(value);
}

bool CMPropertyItem::SetDouble(double value) {
    return (m_kind == Double && Store(value)) || (m_kind == Float && Store(double(float(value))));
}

bool CMPropertyItem::SetNumber(double number) {
    if (!IsIntegerType())
        return SetDouble(number);
    // The greatest value has no double of its own, and reads as the next one.
    return std::abs(number) <= 0x1p63 && SetInt64(number == 0x1p63 ? INT64_MAX : int64_t(number));
}

bool CMPropertyItem::SetRational(double value, int divisor) {
    if (m_kind != Rational)
        return false;
    if (value == std::trunc(value) && std::abs(value) <= INT_MAX)
        return Store(PropertyRational{int(value), divisor});
    const AVRational nearest = av_d2q(value / divisor, kMaxRationalTerm);
    return Store(PropertyRational{nearest.num, nearest.den});
}

bool CMPropertyItem::SetFlagBits(int64_t mask, bool on) {
    return IsIntegerType() && SetInt64(on ? GetInt() | mask : GetInt() & ~mask);
}

bool CMPropertyItem::SetFlagConstant(bool on) {
    return m_kind == FlagBit && !m_readOnly && GetParentRow() && GetParentRow()->SetFlagBits(GetInt(), on);
}

bool CMPropertyItem::IsFlagSet() const {
    return GetParentRow() && HasBits(GetParentRow()->GetInt(), GetInt());
}

bool CMPropertyItem::IsFlagSetInDefault() const {
    return GetParentRow() && HasBits(ToInt(GetParentRow()->m_default), GetInt());
}

bool CMPropertyItem::ValuesEqual(PropertyKind kindA, const PropertyValue& a, PropertyKind kindB,
                                 const PropertyValue& b) {
    switch (kindA) {
    case Int:
    case Int64:
        return IsPlainInteger(kindB) && a == b;
    case Double:
    case Float:
        return a == b;
    case Text:
    case Rational:
    case Color:
        return kindB == kindA && a == b;
    case Bool:
        return (kindB == Bool || IsPlainInteger(kindB)) && (ToInt(a) != 0) == (ToInt(b) != 0);
    default:
        return false;
    }
}

void CMPropertyItem::ResetTree() {
    ResetToDefault();
    for (int index = 0; CMPropertyItem* const row = GetRow(index); ++index)
        row->ResetTree();
}

// Texts ---------------------------------------------------------------------------------------------------------------

bool CMPropertyItem::SetColorFromText(const QString& text) {
    uint8_t rgba[4];
    return av_parse_color(rgba, text.toUtf8().constData(), -1, nullptr) >= 0 &&
           Store(int64_t{qFromLittleEndian<uint32_t>(rgba)});
}

bool CMPropertyItem::SetValueFromText(const QString& text) {
    switch (m_kind) {
    case Flags:
        return SetInt64(text.startsWith("0x") ? int32_t(ParseHex(text)) : ParseInt64(text));
    case Int:
    case Int64:
    case Double:
    case Float:
        return SetNumber(ParseDouble(text));
    case Text:
        return SetText(text);
    case FlagBit:
        return SetFlagConstant(ParseYesNo(text) != 0);
    case Bool:
        return SetBool(ParseYesNo(text));
    case Color:
        return SetColorFromText(text);
    default:
        return false;
    }
}

bool CMPropertyItem::SetValueFromEditText(const QString& text) {
    if (m_display & kShowChoiceName) {
        const auto named = std::ranges::find(m_choices, text, &CMPropertyItem::m_name);
        if (named != m_choices.end())
            return ApplyChoice(**named);
    }
    if (IsPlainInteger(m_kind) || m_kind == Double || m_kind == Float)
        return SetNumber(ParseDoubleLocale(QString(text).remove(g_ThousandSeparator)));
    return SetValueFromText(text);
}

QString CMPropertyItem::FormatValue(const PropertyValue& value) const {
    switch (m_kind) {
    case Flags:
        return Format("0x%08I64X", ToInt(value));
    case Int:
    case Int64:
        return QString::number(ToInt(value));
    case Double:
    case Float:
        return FormatDoubleInvariant(std::get<double>(value));
    case Rational:
        return Format("%d/%d", std::get<PropertyRational>(value).numerator,
                      std::get<PropertyRational>(value).denominator);
    case FlagBit:
        return IsFlagSet() ? "1" : "0";
    case Bool:
        return FormatYesNo(ToInt(value) != 0);
    case Color:
        return Format("#%08X", qbswap(uint32_t(ToInt(value))));
    default:
        return std::get<QString>(value);
    }
}

QString CMPropertyItem::GetDisplayText(const PropertyValue& value) const {
    for (const auto& choice : m_choices) {
        if ((m_display & kShowChoiceName) && ValuesEqual(m_kind, value, choice->m_kind, choice->m_value))
            return choice->m_name;
    }
    if (m_kind == Double || m_kind == Float)
        return FormatDoubleFixed2(std::get<double>(value));
    return m_kind == FlagBit ? FormatYesNo(IsFlagSet()) : FormatValue(value);
}

void CMPropertyItem::CollectValues(CNameValueList& values) const {
    for (int index = 0; const CMPropertyItem* const row = GetRow(index); ++index) {
        if (row->m_kind != Group && !row->IsDefault())
            values.Add(row->m_name, row->FormatValue(row->m_value));
    }
}

void CMPropertyItem::ApplyValues(const CNameValueList& values) {
    for (const auto& [name, value] : values) {
        if (CMPropertyItem* const row = FindChild(name))
            row->SetValueFromText(value);
    }
}
