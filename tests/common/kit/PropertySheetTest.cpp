#include "common/foundation/NumberText.h"
#include "common/kit/PropertyDlg.h"
#include "common/kit/PropertyOptions.h"
#include "tests/support/window/WindowTest.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

using enum PropertyKind;

namespace {

constexpr int kMpeg2Video = 2;
constexpr int kEncodingOptions = 1;

TEST(PropertyItemTest, ReadsAndWritesEachKind) {
    const std::tuple<PropertyKind, const char*, const char*> cases[] = {
        {Flags, "0x10", "0x00000010"},
        {Flags, "0xFFFFFFFF", "0xFFFFFFFFFFFFFFFF"},
        {Int, "2.9K", "2900"},
        {Int, "1e10", "0"},
        {Int64, "1e10", "10000000000"},
        {Int64, "1e30", "0"},
        {Float, "0.1", "0.1"},
        {Bool, "TRUE", "Yes"},
        {Bool, "maybe", "No"},
        {Color, "red", "#FF0000FF"},
        {Color, "#11223344", "#11223344"},
        {Rational, "1/2", "0/0"},
    };
    for (const auto& [kind, text, written] : cases) {
        CMPropertyItem row(kind, "row");
        row.SetValueFromText(text);
        EXPECT_EQ(row.FormatValue(row.GetValue()), written) << text;
    }
}

TEST(PropertyItemTest, TypedNumbersFollowTheLocale) {
    const QScopedValueRollback decimal(g_DecimalSeparator, QString(","));
    const QScopedValueRollback thousands(g_ThousandSeparator, QString("."));
    CMPropertyItem row(Double, "gain");
    row.SetValueFromEditText("1.001,5");
    EXPECT_EQ(row.FormatValue(row.GetValue()), "1001.5");
}

TEST(PropertyItemTest, CollectsOnlyChangedValuesAndFlags) {
    CMPropertyItem root;
    root.AddGroup("group");
    root.AddIntItem("ttl", 16, 1, 255);
    root.AddIntItem("size", 188, 188, 1316);
    root.AddStringItem("host", "a")->m_readOnly = true;
    root.AddBoolItemSimple("reuse", 0);
    root.AddRow(std::make_unique<CMPropertyItem>(Flags, "flags"));
    CNameValueList given;
    given.ParseQuery("?ttl=4&size=9999&host=b&REUSE=1");
    root.ApplyValues(given);

    CNameValueList collected;
    root.CollectValues(collected);
    CNameValueList expected;
    expected.ParseQuery("?ttl=4&flags=0x00000000");
    EXPECT_EQ(collected, expected);
}

TEST(PropertyItemTest, AnEncodersRowsShowTheDefaultsThatFfmpegPrints) {
    CMPropertyItem root;
    ASSERT_TRUE(AddEncoderOptions(root, kMpeg2Video, kEncodingOptions));
    const QString help = RunTool("ffmpeg", {"-hide_banner", "-h", "encoder=mpeg2video"}).output;
    const QRegularExpression option(R"re(\n  -(\w+) +<(\w+)> .*\(default "?(.*?)"?\)(?=\n))re");
    int compared = 0;
    for (auto matches = option.globalMatch(help); matches.hasNext(); ++compared) {
        const QStringList found = matches.next().capturedTexts();
        const CMPropertyItem* const row = root.FindRowByName(found[1]);
        ASSERT_TRUE(row) << found[1].toStdString();
        if (found[2] == "flags" || found[2] == "float")
            EXPECT_EQ(ParseDouble(row->GetDisplayText()), ParseDouble(found[3])) << found[1].toStdString();
        else
            EXPECT_EQ(row->GetDisplayText(), found[3]) << found[1].toStdString();
    }
    EXPECT_GT(compared, 30);
    EXPECT_TRUE(root.FindChild("mpv_flags")->FindChild("strict_gop"));
    EXPECT_FALSE(AddMuxerOptions(root, "no such muxer", kEncodingOptions));
}

class PropertySheetTest : public WindowTest {
protected:
    CMPropertyTree& Tree() { return *sheet.GetDlgItem<CMPropertyTree>(CMPropertyDlg::kTree); }

    // `x` counts from the value cell's right edge.
    void ClickValue(const CMPropertyItem* row, int x = 40) {
        const CRect cell = *Tree().GetCellRect(row, CMPropertyTree::kValue);
        Click(Tree(), {cell.right - x, cell.top + 5});
    }

    void Enter(const CMPropertyItem* row, const QString& text, int endKey) {
        ClickValue(row);
        PressKey('A', Modifier::Ctrl);
        TypeText(text);
        PressKey(endKey);
    }

    CMPropertyDlg sheet;
};

TEST_F(PropertySheetTest, ValuesAreTypedChosenAndReset) {
    CMPropertyItem* const size = sheet.GetRoot().AddGroup("Cache")->AddIntItem("Size", 5, 0, 2000);
    size->AddIntChoice("Large", 100);
    size->m_display = CMPropertyItem::kShowChoiceName;
    CMPropertyItem* const flags = sheet.GetRoot().AddRow(std::make_unique<CMPropertyItem>(Flags, "Flags"));
    CMPropertyItem* const bit = flags->AddFlagItem("Fast", 4);
    flags->AddIntChoice("Loud", 1);
    flags->SetExpanded(true);
    CMPropertyItem* const gain = sheet.GetRoot().AddRow(std::make_unique<CMPropertyItem>(Double, "Gain"));
    gain->Initialize(0.001);
    sheet.Create(nullptr);

    Enter(size, "1,234", Key::Return);
    Enter(size, "7", Key::Escape);
    Enter(size, "2001", Key::Tab);
    EXPECT_EQ(size->GetInt(), 1234);
    ChooseFromNextMenu("Default: 5");
    ClickValue(size, 5);
    EXPECT_EQ(size->GetInt(), 5);
    Enter(size, "Large", Key::Return);
    EXPECT_EQ(size->GetInt(), 100);
    Enter(gain, "", Key::Return);
    EXPECT_TRUE(gain->IsDefault());

    ChooseFromNextMenu("Yes");
    ClickValue(bit);
    ChooseFromNextMenu("Loud");
    ClickValue(flags, 5);
    EXPECT_EQ(flags->GetInt(), 5);

    Click(*sheet.GetDlgItem(CMPropertyDlg::kReset));
    EXPECT_EQ(size->GetInt(), 5);
    EXPECT_EQ(flags->GetInt(), 0);
}

} // namespace
