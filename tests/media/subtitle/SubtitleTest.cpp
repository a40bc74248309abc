#include "media/subtitle/SubtitleStyle.h"
#include "media/subtitle/SubtitleTrack.h"
#include "tests/support/TestSupport.h"

TEST(SubtitleTrack, ReadsUntidyFiles) {
    const CScratchFolder folder;
    CSubtitleTrack track;
    ASSERT_TRUE(track.Load(folder.Write("a.srt", "junk\r\n2\r\n00:00:05.5 --> 00:00:07,000 X1:4\r\n{\\an8}Late\r\n"
                                                 "1\r\n00:00:01,000-->00:00:06,000\r\n<i>Caf\xE9</i> 1 < 2\r\n1984\r\n"
                                                 "\r\nstray\r\n\r\n3\r\n00:00:xx --> 1\r\nbroken")));
    const auto at = [&](int ms) { return track.GetTextAt(ms * kRefTimePerMs); };
    EXPECT_EQ(at(999), "");
    EXPECT_EQ(at(1000), "Café 1 < 2\n1984");
    EXPECT_EQ(at(5500), "Café 1 < 2\n1984\nLate");
    EXPECT_EQ(at(6000), "Late");
    EXPECT_EQ(at(7000), "");
    EXPECT_FALSE(track.Load(folder.Path("missing.srt")));
    EXPECT_EQ(at(1000), "");
}

TEST(SubtitleStyle, SurvivesTheSettingsFile) {
    const CScratchFolder folder;
    const QString file = folder.Path("settings.ini");
    const CSubtitleStyle style = {SubtitleMode::Cg, "/t/a.kmy", "Tahoma", 18.5, 0xFFFFFF00, 1.25, 0xFF102030};
    CSubtitleStyle loaded = style;
    loaded.Load(kSubtitleSection, file);
    EXPECT_EQ(loaded, CSubtitleStyle());
    ASSERT_TRUE(style.Save(kSubtitleSection, file));
    loaded.Load(kSubtitleSection, file);
    EXPECT_EQ(loaded, style);
    EXPECT_TRUE(ContentOf(file).contains("FColor=-256"));
}
