#include "designer/panels/PageControlPanel.h"
#include "graphics/objects/GfxScrollText.h"
#include "platform/system/File.h"
#include "tests/designer/play/ServerTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(ServerTest, ThePageControlPutsATagsFileOnAirAndReportsTheEnd) {
    AddSelected<CGfxCrawl>(Page(), {0, 0, 100, 40}, "Ticker").SetText("old");
    scratch.Write("Ctl/PageControl.ini", "[Ticker]\nDisplay=1\n");
    scratch.Write("Ctl/Ticker.txt", "new");
    CPageControlPanel control(scratch.Path("Ctl/"));
    control.m_style = Style::VisibleChild;
    ASSERT_TRUE(control.Create(main.get(), 9, {0, 0, 128, 96}));
    Click(*control.GetDlgItem(CPageControlPanel::kRun));
    EXPECT_TRUE(control.IsRunning());
    EXPECT_FALSE(control.GetDlgItem(CPageControlPanel::kPlane)->IsWindowEnabled());
    EXPECT_THAT(server.TakeCommands(), ElementsAre("SetupEffect #Layer_001 old", "PlayEffect #Layer_001"));

    control.Poll();
    EXPECT_THAT(server.TakeCommands(), ElementsAre("ObjQueue2DEffect #Layer_001 new", "ObjPlayEffect #Layer_001"));
    CSettingsStore answers(scratch.Path("Ctl/PageControl.ini"));
    EXPECT_EQ(answers.GetInt("Ticker", "Display", -1), 0);
    EXPECT_EQ(answers.GetInt("Ticker", "Transitioning", -1), 1);

    // A server that gives no position has nothing left to show. Its answer comes back to the window.
    control.Poll();
    ASSERT_TRUE(WaitUntil([&] { return control.GetDlgItemText(CPageControlPanel::kStatus) == "-1.00"; }));
    EXPECT_EQ(answers.GetStringOr("Ticker", "Ret desc"), "Finished.");
    EXPECT_EQ(answers.GetInt("Ticker", "Transitioning", -1), 0);
    EXPECT_EQ(control.GetDlgItemText(CPageControlPanel::kStatus), "-1.00");

    Click(*control.GetDlgItem(CPageControlPanel::kStop));
    EXPECT_FALSE(control.IsRunning());
    EXPECT_THAT(server.TakeCommands(), ElementsAre("SetupOUTEffect #Layer_001", "PlayEffect #Layer_001"));
    EXPECT_THAT(ListFolder(scratch.Path("Ctl/Temp")), IsEmpty());
}
