#include "platform/window/Application.h"
#include "platform/window/Clipboard.h"
#include "playout/app/CommandMenu.h"
#include "playout/app/MainIni.h"
#include "playout/app/Security.h"
#include "playout/edit/ListMenus.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/tools/DiagTool.h"
#include "playout/tools/ItemDebugMenu.h"
#include "tests/playout/PlayoutTest.h"

namespace {

class DiagToolTest : public PlayoutTest {
protected:
    DiagToolTest() { Start(); }

    // The clip rows of a playlist, as (in, out, group, part).
    static std::vector<std::tuple<int64_t, int64_t, int, int>> Parts(const CBlockItem& playlist) {
        std::vector<std::tuple<int64_t, int64_t, int, int>> parts;
        for (int index = 0; index < playlist.GetChildCount(); ++index) {
            const auto* clip = playlist.GetItem(index)->As<CClipItem>();
            parts.emplace_back(clip->GetTrimIn(), clip->GetTrimOut(), clip->GetTrimGroup(), clip->GetTrimPart());
        }
        return parts;
    }

    void TypeLocked(const QString& word) {
        g_OperatorLocked = true;
        for (const QChar letter : word)
            PressKey(letter.toUpper().unicode(), letter.isUpper() ? Modifier::Shift : 0);
        g_OperatorLocked = false;
    }

    CDiagToolWnd* GetTool() { return m_window->GetExtensions().Find<CDiagTool>()->GetWindow(); }

    CDiagToolWnd& OpenTool() {
        TypeLocked("CastoRa7");
        CDiagToolWnd* const tool = GetTool();
        EXPECT_TRUE(tool && tool->IsWindow());
        return *tool;
    }
};

} // namespace

TEST(ItemDebugMenu, WritesShortDurations) {
    const std::pair<int64_t, const char*> cases[] = {
        {5000, "05.00"}, {450, "0.45"}, {61230, "01:01.23"}, {3600000 + 62990, "01:01:02.99"}, {30000 / 3 + 10000, "20.00"}};
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(FormatDurationShort(ms), text) << ms;
}

TEST_F(DiagToolTest, ASplitMakesOverlappingPartsAndRemovesThoseOfAnEarlierSplit) {
    const QString clip = R"(<Clip File="/nowhere/a.mp4" DurR="60000" />)";
    CBlockItem& playlist = AddPlaylist(clip + R"(<Note>n</Note>)");
    ASSERT_TRUE(SplitClip(*playlist.GetItem(0)->As<CClipItem>(), 3));
    ASSERT_EQ(playlist.GetChildCount(), 4);
    EXPECT_TRUE(playlist.GetItem(3)->As<CNoteItem>());
    playlist.DeleteItemAt(3);
    using Part = std::tuple<int64_t, int64_t, int, int>;
    EXPECT_EQ(Parts(playlist), (std::vector<Part>{{0, 25000, 1, 0}, {15000, 40000, 1, 1}, {35000, 0, 1, 2}}));

    // Splitting one part again takes the place of the whole earlier split.
    ASSERT_TRUE(SplitClip(*playlist.GetItem(1)->As<CClipItem>(), 2));
    EXPECT_EQ(Parts(playlist), (std::vector<Part>{{0, 35000, 2, 0}, {25000, 0, 2, 1}}));
    EXPECT_FALSE(SplitClip(*playlist.GetItem(0)->As<CClipItem>(), 1));
}

TEST_F(DiagToolTest, TheWordOpensTheToolAndItsMenuWhichGoWithIt) {
    CBlockItem& playlist = AddPlaylist(ClipXml());
    m_window->GetClipList().SelectOnly(0);
    // The item menus carry the submenu exactly while the tool is open.
    EXPECT_FALSE(g_DiagToolOpen);
    CDiagToolWnd& tool = OpenTool();
    EXPECT_TRUE(g_DiagToolOpen);
    EXPECT_EQ(tool.GetWindowText(), "Test and diagnostics tool");
    SaveScreenshot(tool, "castora-test-tool");
    ChooseFromNextMenu("Debug/Copy path");
    MakeClipMenu(*m_window).RunAt({0, 0});
    EXPECT_EQ(GetClipboardText(), playlist.GetItem(0)->As<CClipItem>()->GetFileName());
    ChooseFromNextMenu("Debug/Split with 05.00 over/Split in 2 parts, 25.00 each");
    MakeClipMenu(*m_window).RunAt({0, 0});
    EXPECT_EQ(playlist.GetChildCount(), 2);

    tool.PostClose();
    EXPECT_TRUE(WaitUntil([&] { return !tool.IsWindow(); }));
    EXPECT_FALSE(g_DiagToolOpen);
    EXPECT_EQ(m_settings.GetInt("PopTest", "On", -1), 0);
}

TEST_F(DiagToolTest, PressesARandomButtonOnlyWhenSwitchedOnAndDue) {
    CDiagToolWnd& tool = OpenTool();
    AddPlaylist(ClipXml() + ClipXml());
    // The first item, and the first button: Play.
    tool.SetRandom([](int) { return 0; });
    tool.SetPeriod(3);
    tool.Tick(100);
    PumpMessages();
    EXPECT_FALSE(g_PlayerActive);

    tool.SetPlayCommands(true);
    tool.Tick(100);
    tool.Tick(102);
    PumpMessages();
    EXPECT_FALSE(g_PlayerActive);
    tool.Tick(103);
    EXPECT_TRUE(WaitUntil([] { return g_PlayerActive; }));
    m_window->StopCore();
}

TEST_F(DiagToolTest, TheWordIsASetting) {
    m_settings.WriteString(kOptionsSection, "Sec.TestWord", "Zz42");
    Start();
    TypeLocked("CastoRa7");
    EXPECT_FALSE(GetTool());
    TypeLocked("Zz42");
    ASSERT_TRUE(GetTool());
    EXPECT_TRUE(GetTool()->IsWindow());

    // An empty word keeps the tool shut.
    m_settings.WriteString(kOptionsSection, "Sec.TestWord", "");
    Start();
    TypeLocked("Zz42");
    TypeLocked("CastoRa7");
    EXPECT_FALSE(GetTool());
}
