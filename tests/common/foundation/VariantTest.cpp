#include "common/foundation/Variant.h"
#include "tests/support/TestSupport.h"

TEST(DateValue, CountsDaysAsSpreadsheetsDo) {
    const std::pair<CDateValue, double> cases[] = {
        {{1899, 12, 30}, 0}, {{2024, 5, 1, 18}, 45413.75}, {{1899, 12, 29, 6}, -1.25}};
    for (const auto& [date, days] : cases) {
        EXPECT_EQ(date.GetDays(), days);
        EXPECT_EQ(CDateValue::FromDays(days), date);
        EXPECT_EQ(CDateValue::Parse(date.Format()), date);
    }
    EXPECT_EQ(CDateValue::Parse("2024-05-01T18:00"), CDateValue(2024, 5, 1, 18));
    EXPECT_FALSE(CDateValue(2024, 5, 1, 24).IsValid());
    EXPECT_FALSE(CDateValue::FromDays(1e300).IsValid());
}

TEST(DateValue, ReadsTypedDatesDayFirst) {
    const std::pair<const char*, CDateValue> cases[] = {
        {"1.5.24", {2024, 5, 1}}, {" 31/12/50 10:00", {1950, 12, 31}},
        {"010549", {2049, 5, 1}}, {"1-5-999", {1999, 5, 1}},
        {"30.2.2024", {}},        {"1.5", {}},
    };
    for (const auto& [text, expected] : cases) {
        CDateValue date;
        EXPECT_EQ(ParseDateTime(date, text), expected.IsValid()) << text;
        EXPECT_EQ(date, expected) << text;
    }
}

TEST(Variant, ConvertsBetweenCellsAndTexts) {
    const std::tuple<VarType, const char*, const char*> cases[] = {
        {VarType::UI1, "300", "44"},          {VarType::UI2, "65535 m", "-1"},
        {VarType::R8, "1,234.5", "1,234.50"}, {VarType::Date, "1.5.24 8:30", "01.05.2024 08:30:00"},
        {VarType::Text, "%d", "%d"},
    };
    for (const auto& [type, typed, shown] : cases)
        EXPECT_EQ(VariantToText(VariantFromText(type, typed).value()), shown);
    EXPECT_FALSE(VariantFromText(VarType::Bool, "1"));
    EXPECT_EQ(VariantToText(CVariant::FromBool(true)), "Error");
    EXPECT_EQ(VariantToText(CVariant(2.5), "%.1f s"), "2.5 s");
    EXPECT_EQ(VariantToDouble(CVariant("1,000.5")), 1000.5);
}

TEST(Variant, SortsNothingThenNumbersThenTexts) {
    const CVariant ascending[] = {
        CVariant::Null(), CVariant(-3), CVariant(2.5), CVariant(10), CVariant::FromInteger(VarType::UI8, -1),
        CVariant("a"),    CVariant("B")};
    for (int i = 0; i < std::ssize(ascending); ++i) {
        for (int j = 0; j < std::ssize(ascending); ++j)
            EXPECT_EQ(CompareVariants(ascending[i], ascending[j]), std::clamp(i - j, -1, 1)) << i << ' ' << j;
    }
    EXPECT_EQ(CompareVariants(CVariant("abc"), CVariant("ABC")), 0);
}
