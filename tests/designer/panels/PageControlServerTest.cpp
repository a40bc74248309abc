#include "designer/panels/PageControlPanel.h"
#include "graphics/objects/GfxShapes.h"
#include "graphics/objects/GfxText.h"
#include "tests/designer/play/ServerTest.h"

using testing::ElementsAre;

namespace {

// The crawl control against a render server: what it sends, and what it writes back into the control file.
class PageControlServerTest : public ServerTest {
protected:
    PageControlServerTest() {
        MakePages({"A", "Crawls"});
        Info(1).settings.layer = 0;
        main->SelectPage(1);
        auto& text = AddSelected<CGfxText>(Page(), {20, 20, 200, 40}, "News");
        text.SetText("old");
        text.SetId(0);
        AddSelected<CGfxRect>(Page(), {20, 80, 20, 20}, "News");
        scratch.Write("Control/news.txt", "Fresh news");
        scratch.Write("Control/PageControl.ini", "[News]\r\nDisplay=0\r\n[Gone]\r\nDisplay=0\r\n");
        host.Create(nullptr);
        control.m_style = Style::VisibleChild;
        control.Create(&host, 9, {0, 0, 128, 96});
    }
    QString Answer(const QString& section, const QString& key) const {
        return CSettingsStore(scratch.Path("Control/PageControl.ini")).GetStringOr(section, key);
    }
    void Ask(const QString& section, const QString& file) const {
        CSettingsStore answers(scratch.Path("Control/PageControl.ini"));
        answers.WriteString(section, "Display", "1");
        answers.WriteString(section, "FileName", scratch.Path("Control/" + file));
    }

    CTestDialog host{{140, 100}};
    CPageControlPanel control{scratch.Path("Control/")};
};

TEST_F(PageControlServerTest, TextsAskedForGoOnAirAndTheirEndIsReported) {
    control.Start(Page());
    ASSERT_TRUE(control.IsRunning());
    EXPECT_THAT(server.TakeCommands(), ElementsAre("SetupEffect #Layer_001 old", "PlayEffect #Layer_001"));

    Ask("News", "news.txt");
    Ask("Gone", "news.txt");
    control.Poll();
    EXPECT_THAT(server.TakeCommands(), ElementsAre("ObjQueue2DEffect #Layer_001 Fresh news", "ObjPlayEffect #Layer_001"))
        << "only the text of the two objects with the tag";
    EXPECT_EQ(Answer("News", "Display"), "0");
    EXPECT_EQ(Answer("News", "Transitioning"), "1");
    EXPECT_EQ(Answer("Gone", "Ret code"), "10");
    EXPECT_EQ(Answer("Gone", "Transitioning"), "0");

    // This server answers no position, which ends the transition. Its answer comes back to the window.
    control.Poll();
    ASSERT_TRUE(WaitUntil([&] { return Answer("News", "Transitioning") == "0"; }));
    EXPECT_EQ(Answer("News", "Progress"), "-1.00");
    EXPECT_EQ(Answer("News", "Ret code"), "0");
    EXPECT_EQ(Answer("News", "Ret desc"), "Finished.");
    EXPECT_EQ(Answer("News", "Transitioning"), "0");
    EXPECT_THAT(server.TakeCommands(), ElementsAre());

    Ask("News", "missing.txt");
    control.Poll();
    EXPECT_EQ(Answer("News", "Ret code"), "11");
    EXPECT_THAT(server.TakeCommands(), ElementsAre());

    control.SendCommand(CPageControlPanel::kStop);
    EXPECT_FALSE(control.IsRunning());
    EXPECT_THAT(server.TakeCommands(), ElementsAre("SetupOUTEffect #Layer_001", "PlayEffect #Layer_001"));
}

} // namespace
