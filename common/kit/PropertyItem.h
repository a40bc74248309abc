#pragma once

#include "common/tree/NameValueList.h"
#include "common/tree/TreeNode.h"

#include <variant>

enum class PropertyKind { Flags, Int, Int64, Double, Float, Text, Rational, FlagBit, Bool, Color, Group };

struct PropertyRational {
    int numerator = 0;
    int denominator = 0;

    bool operator==(const PropertyRational&) const = default;
};

// A double for Double and Float, a text for Text and Group, and a whole number for the rest. A FlagBit holds its mask,
// and a Color the bytes red, green, blue and alpha from the low one up.
using PropertyValue = std::variant<int64_t, double, QString, PropertyRational>;

// One row of a property sheet: a named, typed value with a default, a range and perhaps a list of named choices.
// Groups hold rows, and whole-number rows may hold a row for each of their flag bits. All children are such rows.
class CMPropertyItem : public CTreeNode {
public:
    // Bits of m_display.
    static constexpr uint32_t kShowChoiceName = 0x1; // in place of the value that it stands for
    static constexpr uint32_t kNoTextEdit = 0x2;

    // A nameless group, as the root of a sheet.
    CMPropertyItem() : CMPropertyItem(PropertyKind::Group, {}) {}
    // The value and the default are zero or empty.
    CMPropertyItem(PropertyKind kind, QString name);

    QString m_help;
    QString m_optionLetters;    // of a row made from an FFmpeg option
    double m_minimum = -0x1p63; // for whole numbers only
    double m_maximum = 0x1p63;
    uint32_t m_userFlags = 0; // the creator's own
    uint32_t m_display = 0;
    bool m_readOnly = false;

    QString GetName() const override { return m_name; }
    PropertyKind GetKind() const { return m_kind; }
    bool IsIntegerType() const;

    // Building. Each appends a row and returns it; null for a flag bit under a row that is no whole number.
    // ------------

    CMPropertyItem* AddRow(std::unique_ptr<CMPropertyItem> row);
    CMPropertyItem* AddGroup(const QString& name, const QString& help = {}, bool expanded = true);
    CMPropertyItem* AddIntItemEx(const QString& name, int64_t value, int64_t defaultValue, int64_t minimum,
                                 int64_t maximum, uint32_t flags = 0, const QString& help = {});
    CMPropertyItem* AddIntItem(const QString& name, int64_t value, int64_t minimum, int64_t maximum, uint32_t flags = 0,
                               const QString& help = {});
    CMPropertyItem* AddBoolItem(const QString& name, int value, int defaultValue, uint32_t flags = 0,
                                const QString& help = {});
    CMPropertyItem* AddBoolItemSimple(const QString& name, int value, uint32_t flags = 0, const QString& help = {});
    CMPropertyItem* AddStringItem(const QString& name, const QString& text, uint32_t flags = 0,
                                  const QString& help = {});
    CMPropertyItem* AddFlagItem(const QString& name, int64_t mask, uint32_t flags = 0, const QString& help = {});
    // Sets the value and the default, unchecked. The value must be of this kind's form.
    void Initialize(const PropertyValue& value);

    // Null on a group.
    CMPropertyItem* AddChoice(std::unique_ptr<CMPropertyItem> choice);
    CMPropertyItem* AddIntChoice(const QString& name, int64_t value);
    CMPropertyItem* AddBoolChoice(const QString& name, int value);
    const std::vector<std::unique_ptr<CMPropertyItem>>& GetChoices() const { return m_choices; }
    // Whether the choice stands for the present value.
    bool MatchesChoice(const CMPropertyItem& choice) const;
    // Takes the choice's value; a flags row switches the choice's bits over instead.
    bool ApplyChoice(const CMPropertyItem& choice);

    CMPropertyItem* GetRow(int index) const { return static_cast<CMPropertyItem*>(GetChild(index)); }
    CMPropertyItem* GetParentRow() const { return dynamic_cast<CMPropertyItem*>(GetParent()); }
    // Among the direct children, by the exact name; the second passes over groups. Null when there is none.
    CMPropertyItem* FindChild(const QString& name) const;
    CMPropertyItem* FindRowByName(const QString& name) const;

    // Values. A setter gives false, and changes nothing, on a read-only row, for another kind, or out of range.
    // --------

    const PropertyValue& GetValue() const { return m_value; }
    const PropertyValue& GetDefault() const { return m_default; }
    // 0 for a kind that holds no whole number.
    int64_t GetInt() const;

    bool SetInt(int value) { return m_kind == PropertyKind::Int && SetInt64(value); }
    bool SetInt64(int64_t value);
    bool SetDouble(double value);
    bool SetFloat(float value) { return SetDouble(value); }
    bool SetText(const QString& text) { return m_kind == PropertyKind::Text && Store(text); }
    bool SetBool(int value) { return m_kind == PropertyKind::Bool && Store(int64_t{value}); }
    bool SetRational(double value, int divisor);
    bool SetFlagBits(int64_t mask, bool on);
    // For a flag bit: switches it in the parent's value.
    bool SetFlagConstant(bool on);
    bool IsFlagSet() const;
    bool IsFlagSetInDefault() const;

    // The written form, as FormatValue gives it.
    bool SetValueFromText(const QString& text);
    // What the user typed: a number with the locale's separators, or the name of a choice.
    bool SetValueFromEditText(const QString& text);
    // The shown and the written form of this row's value or default.
    QString GetDisplayText(const PropertyValue& value) const;
    QString FormatValue(const PropertyValue& value) const;
    QString GetDisplayText() const { return GetDisplayText(m_value); }

    // Flags, flag bits and groups equal nothing, so a flags row is never at its default.
    static bool ValuesEqual(PropertyKind kindA, const PropertyValue& a, PropertyKind kindB, const PropertyValue& b);
    bool EqualsRow(const CMPropertyItem& other) const {
        return ValuesEqual(m_kind, m_value, other.m_kind, other.m_value);
    }
    bool IsDefault() const { return ValuesEqual(m_kind, m_value, m_kind, m_default); }
    void ResetToDefault() { Store(m_default); }
    void ResetTree();

    // For the direct children: appends those that are not at their default, and sets those that the list names.
    void CollectValues(CNameValueList& values) const;
    void ApplyValues(const CNameValueList& values);

private:
    bool Store(const PropertyValue& value);
    bool SetNumber(double number);
    // In the form of this row's kind.
    PropertyValue GetChoiceValue(const CMPropertyItem& choice) const;
    bool SetColorFromText(const QString& text);
    CMPropertyItem* AddValueRow(PropertyKind kind, const QString& name, const PropertyValue& value, uint32_t flags,
                                const QString& help);

    PropertyKind m_kind;
    QString m_name;
    PropertyValue m_value;
    PropertyValue m_default;
    std::vector<std::unique_ptr<CMPropertyItem>> m_choices;
};
