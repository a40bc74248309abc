#include "common/foundation/Text.h"
#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/TimeText.h"
#include "platform/system/Clock.h"
#include "tests/support/TestSupport.h"

#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

TEST(Format, FollowsPrintfWithTheArgumentsOwnSizes) {
    EXPECT_EQ(Format("%02d:%3d|%-3d|%+d|%0*d|100%%", 1, 2, 3, 4, 4, -5), "01:  2|3  |+4|-005|100%");
    EXPECT_EQ(Format("%08X %016I64X %x %u", -2, int64_t{-2}, 255u, -1), "FFFFFFFE FFFFFFFFFFFFFFFE ff 4294967295");
    EXPECT_EQ(Format("%d %I64d %ld", int64_t{1} << 40, 7, UINT64_MAX), "1099511627776 7 18446744073709551615");
    EXPECT_EQ(Format("%.2f %.*f %6.1f", 1.005f, 3, 2.0, -0.25), "1.00 2.000   -0.2");
    EXPECT_EQ(Format("%s|%S|%3s|%.2s|%c%c", QString("ä"), "caf\xE9", QString("é"), "abc", 'x', u'€'),
              "ä|café|  é|ab|x€");
}

TEST(Format, SurvivesFormatsFromFiles) {
    EXPECT_EQ(Format("%s %d %f", 5, 2.9, 3), "5 2 3.000000");
    EXPECT_EQ(Format("[%s%d]"), "[]");
    EXPECT_EQ(Format("%n %*q %d %", 1), "%n %*q 1 %");
    EXPECT_EQ(Format("%s", "%d"), "%d");
    EXPECT_LT(Format("%99999999999d%#+.99999999999f%+#.0x", 1, 1e300, 0).size(), 10'000);
}

TEST(Text, DecodesByByteOrderMarkThenByValidity) {
    const std::pair<QByteArray, QString> cases[] = {
        {"\xFF\xFEg\0\xAC\x20\0\0x\0"_ba, "g€"}, {"\xFF\xFEg\0\xAC"_ba, "g"}, {"\xEF\xBB\xBFg\xE2\x82\xAC", "g€"},
        {"g\xE2\x82\xAC\0\xFF"_ba, "g€"},        {"g\x80\xE9\x9F", "g€éŸ"},   {"", ""},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(DecodeText(bytes), text);
    EXPECT_EQ(ToWindows1252("g€éЖ😀"), "g\x80\xE9??");
}

// The start of a file's text is a prefix of its whole text, however the limit cuts its characters and whatever lies
// behind it: an invalid byte far on makes the file Windows-1252 from its start, and a NUL ends the text.
TEST(Text, TheStartOfAFileIsThatOfItsWholeText) {
    const QByteArray words = QString("g€😀é ").repeated(12'000).toUtf8();
    const QByteArray utf16 = "\xFF\xFE"_ba + ToUtf16Le(QString("g😀€ ").repeated(30'000));
    const std::pair<const char*, QByteArray> files[] = {
        {"UTF-8", words},
        {"an invalid byte at the end", words + "\xFF"},
        {"a cut sequence at the end", words + "\xE2\x82"},
        {"a NUL before an invalid byte", words + "\0\xFF"_ba},
        {"a NUL within the start", "ab\0"_ba + words + "\xFF"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF"_ba + words + "\xFF"},
        {"UTF-16", utf16},
        {"UTF-16 cut in a character", utf16 + "x"},
    };
    const CScratchFolder folder;
    for (const auto& [name, bytes] : files) {
        const QString path = folder.Write("text.txt", bytes);
        QString all;
        const bool read = ReadTextFile(path, all);
        for (const qsizetype limit : {1, 3, 4, 1000, 65'535, 65'536, 65'537, 100'001, 160'000, 10'000'000}) {
            SCOPED_TRACE(testing::Message() << name << ", " << limit << " bytes");
            bool whole = false;
            const std::optional<QString> start = ReadTextFileStart(path, limit, whole);
            ASSERT_EQ(start.has_value(), read);
            if (!start)
                continue;
            EXPECT_TRUE(all.startsWith(*start));
            EXPECT_FALSE(start->endsWith(QChar::highSurrogate(0x1F600)));
            EXPECT_EQ(whole, limit >= bytes.size() || *start == all);
            if (!whole) {
                EXPECT_GE(start->size(), (limit - 8) / 4);
            }
        }
    }
    bool whole = true;
    EXPECT_FALSE(ReadTextFileStart(folder.Path("missing.txt"), 100, whole));
}

TEST(Text, ALengthLimitKeepsSurrogatePairsWhole) {
    EXPECT_EQ(WcsLcpy("abcd", 4), "abc");
    EXPECT_EQ(WcsLcpy("ab😀", 4), "ab");
    EXPECT_EQ(WcsLcpy("ab😀", 5), "ab😀");
    EXPECT_EQ(WcsLcpy("ab", 0), "");
}

TEST(NumberText, TrimsDecimalsButNeverDigits) {
    EXPECT_EQ(FormatDoubleInvariant(100, 0, 4), "100");
    EXPECT_EQ(FormatDoubleInvariant(100, 0, 0), "100");
    EXPECT_EQ(FormatDoubleInvariant(1.5, 2, 4), "1.50");
    EXPECT_EQ(FormatDoubleInvariant(-1.23456, 0, 4), "-1.2346");
    EXPECT_EQ(FormatDoubleInvariant(-0.00001, 0, 4), "0");
}

TEST(NumberText, OnlyTheLocaleFormsFollowTheSeparators) {
    const QScopedValueRollback<QString> decimal(g_DecimalSeparator, ",");
    const QScopedValueRollback<QString> thousand(g_ThousandSeparator, ".");
    EXPECT_EQ(FormatDoubleFixed2(-123456.5), "-123.456,50");
    EXPECT_EQ(FormatDoubleMax2(999.999), "1.000");
    EXPECT_EQ(FormatIntGrouped(INT64_MIN), "-9.223.372.036.854.775.808");
    EXPECT_EQ(ParseGroupedNumber("-123.456,50"), -123456.5);
    EXPECT_EQ(ParseDoubleLocale("1,5k"), 1500);
    EXPECT_EQ(FormatDoubleInvariant(1234.5), "1234.5");
    EXPECT_EQ(ParseDouble("1.5"), 1.5);
}

TEST(NumberText, ReadersTakeTheLeadingNumber) {
    const std::pair<const char*, double> reals[] = {
        {" -1.5e2x", -150}, {"+.5", 0.5}, {"0x10", 16}, {"-20dB", 0.1}, {"2k", 2000}, {"2Ki", 2048},
        {"1KiB", 8192},     {"", 0},      {"nan", 0},   {"inf", 0},     {"1e999", 0},
    };
    for (const auto& [text, value] : reals)
        EXPECT_DOUBLE_EQ(ParseDouble(text), value) << text;

    const std::pair<const char*, int> integers[] = {
        {" 12px", 12}, {"-7.9", -7}, {"x1", 0}, {"4294967295", -1}, {"99999999999999999999999", INT32_MAX},
    };
    for (const auto& [text, value] : integers)
        EXPECT_EQ(ParseInt(text), value) << text;
    EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ParseHex64("0xFFFFFFFFFFFFFFfe,1"), UINT64_MAX - 1);

    double values[] = {9, 9, 9, 9};
    EXPECT_EQ(SplitDoubles(values, "1.5,,3", u','), 3);
    EXPECT_THAT(values, testing::ElementsAre(1.5, 0, 3, 9));
    EXPECT_EQ(SplitDoubles(values, "1,2,3,4,5", u','), 4);
}

TEST(TimeText, WritesDurationsAndDates) {
    EXPECT_EQ(HmsCsText(HmsToMs(25, 2, 3) + 459), "25:02:03.45");
    EXPECT_EQ(HmsCsText(-61'010), "-00:01:01.01");
    EXPECT_EQ(FormatTimeOfDay(HmsToMs(25, 2, 3)), "01:02:03");

    const QDateTime time(QDate(2024, 3, 9), QTime(7, 5, 0));
    EXPECT_EQ(FormatDate(DateTimeToLocalMs(time)), "03.09.2024");
    EXPECT_EQ(FormatTimeOfDay(DateTimeToLocalMs(time)), "07:05:00");
    EXPECT_EQ(FormatDateTime(time, "%Y-%m-%d %#H:%M %Q%% ü %j%"), "2024-03-09 7:05 % ü 069");
    EXPECT_EQ(FormatDateTime(time, QString("%c").repeated(10'000)).size(), 1024);
}

TEST(TimeText, ConvertsWithoutOverflowOrDivisionByZero) {
    EXPECT_EQ(UnitsToMs(INT64_MAX, kRefTimePerSecond), INT64_MAX / kRefTimePerMs);
    EXPECT_EQ(MsToUnits(-1999, 25), -49);
    EXPECT_EQ(PtsToMs(30, 1001, 30'000), 1001);
    EXPECT_EQ(PtsToMs(30, 1, 0), 0);
    EXPECT_EQ(SecondsToMs(1.001), 1001);
}
