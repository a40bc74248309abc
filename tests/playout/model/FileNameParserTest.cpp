#include "playout/model/FileNameParser.h"
#include "common/foundation/SettingsStore.h"
#include "playout/model/DtmfPresets.h"
#include "playout/model/LogoPresets.h"
#include "tests/playout/model/ModelSupport.h"

namespace {
const ParserRule kSeparator{ParserRule::kSeparator};
}

TEST(FileNameParser, CutsNamesByItsRules) {
    struct Case {
        std::vector<ParserRule> rules;
        const char* name;
        const char* tags;
    };
    const Case cases[] = {
        {{{"Title"}, kSeparator, {"Category"}}, "My_Show-News", "Title=My;Category=Show-News;"},
        {{{"Title"}, kSeparator, {"Category"}}, "My", ""},
        {{{.value = "A", .total = 4}, kSeparator, {"B"}}, "1234567__X", "A=1234;B=X;"},
        {{{.value = "A", .max = 2}, kSeparator, {.value = "B", .max = 2}}, "abcd#efg", "A=ab;B=ef;"},
        {{{.value = "A", .min = 5, .padSymbol = "ab", .append = "!"}}, "12", "A=12aba!;"},
        {{{.value = "A", .extras = "0136"}}, "12_angry%20men", "A=Angry Men;"},
        {{{"A"}, kSeparator, {"None"}, kSeparator, {.value = "A", .extras = "46"}}, "x-y-zZ", "A=xZz;"},
    };
    for (const Case& test : cases) {
        CFileNameParser parser;
        parser.GetTemplates().push_back({.rules = test.rules});
        CNameValueList tags;
        parser.Match(test.name, tags, CFileNameParser::Mode::IfActive);
        EXPECT_TRUE(tags.IsEmpty());
        parser.Match(test.name, tags, CFileNameParser::Mode::Always);
        QString text;
        for (const auto& [name, value] : tags)
            text += name + '=' + value + ';';
        EXPECT_EQ(text, test.tags) << test.name;
    }
}

TEST(FileNameParser, APlaylistsOwnTemplateGivesItsClipsTheirTags) {
    const CScratchFolder folder;
    CFileNameParser parser, read;
    parser.GetTemplates().push_back(
        {.name = "News", .rules = {{"Title", 1, 9, 0, " ", "267", ":"}, kSeparator, {"Category"}}});
    ASSERT_TRUE(parser.Save(folder.Path("own.qzpr")));
    ASSERT_TRUE(read.Load(folder.Path("own.qzpr")));
    EXPECT_TRUE(read.GetTemplates() == parser.GetTemplates());

    CTestProgram list("<Clip File='/clips/fire-Local.mov'/>");
    list.block.GetCgTitle().on = true;
    list.block.SetParserFile(folder.Path("own.qzpr"));
    list.block.ApplyFileNameParser();
    list.block.ApplyDefaultParser();
    const CClipItem& clip = *list.block.GetItem(0)->As<CClipItem>();
    EXPECT_EQ(clip.GetParameters().GetValueOr("Title"), "FIRE:");
    EXPECT_EQ(clip.GetCategory(), "Local");
    EXPECT_EQ(g_FileNameParserPath, "");
}

TEST(Presets, KeepTheirDefaultsWhereFilesAreSilent) {
    const CScratchFolder folder;
    CDtmfPresets tones;
    tones.Load(folder.Write("tones.xml", "<Dtmf.Presets.Out><fix Idx='1' AMsk='c'/><Usr Idx='10' Name='out'/>"
                                         "<Usr Idx='3' Name='Break' Cmd='9#'/></Dtmf.Presets.Out>"));
    EXPECT_EQ(tones.GetPreset(CDtmfPresets::kStop)->command, "54321*");
    EXPECT_EQ(tones.GetPreset(CDtmfPresets::kStop)->audioMask, 12u);
    EXPECT_EQ(tones.GetPresetName(1003), "Break");
    EXPECT_EQ(tones.GetPreset(1010), nullptr);

    CSettingsStore settings(folder.Write("a.ini", "[Logos]\nLP_Size=3\nFile_1=a.png\nName_40=gone\n"));
    CLogoPresets logos;
    logos.Load("Logos", settings);
    logos.Save("Logos", settings);
    EXPECT_EQ(logos.GetName(9), "[Preset 10]");
    EXPECT_EQ(settings.GetStringOr("Logos", "File_1"), "a.png");
    EXPECT_FALSE(settings.HasKey("Logos", "Name_40"));
}
