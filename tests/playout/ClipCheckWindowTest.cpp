#include "playout/model/FileNameParser.h"
#include "playout/parser/ParsedValuesDlg.h"
#include "playout/tools/ClipCheckWnd.h"
#include "tests/playout/EditingTest.h"
#include "tests/support/media/TestClips.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

using ClipCheckWindowTest = EditingTest;

// Waits in the next clip check window for its report, which it hands over before it closes the window.
void ReadNextReport(QStringList& lines, QString& barText) {
    OnNextDialog([&](CWDlgClass& dialog) {
        auto& window = static_cast<CClipCheckWnd&>(dialog);
        EXPECT_EQ(window.GetWindowText(), "Clip Check");
        EXPECT_TRUE(WaitUntil([&] { return !window.IsChecking(); }));
        lines = window.GetReportLines();
        barText = window.GetDlgItemText(CClipCheckWnd::kProgress);
        SaveScreenshot(window, "Clip Check " + QString::number(lines.size()));
        window.SendCommand(kIdOk);
    });
}

} // namespace

TEST_F(ClipCheckWindowTest, TheClipMenuChecksTheClipAndGradesIt) {
    AddPlaylist(ClipXml());
    QStringList lines;
    QString barText;
    ReadNextReport(lines, barText);
    Choose(Clips(), 0, "Clip Check");
    EXPECT_THAT(lines, ElementsAre("Clip is good and will play without problems"));
    EXPECT_EQ(barText, "100 %");
    EXPECT_THAT(GetUserLog().toStdString(), HasSubstr("ClipCheck"));

    const QString missing = m_folder.Path("missing.mp4");
    ReadNextReport(lines, barText);
    CClipCheckWnd(missing).RunModal(m_window.get());
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "--- Score 0/5 ---");
    EXPECT_THAT(lines[1].toStdString(), HasSubstr("Couldn't get file attributes"));
}

TEST_F(ClipCheckWindowTest, ClosingStopsARunningCheck) {
    const QString path = MakeTestClip(m_folder.Path("long.mp4"), {.frames = 3000, .width = 640, .height = 360});
    OnNextDialog([](CWDlgClass& dialog) {
        auto& window = static_cast<CClipCheckWnd&>(dialog);
        EXPECT_TRUE(window.IsChecking());
        window.SendClose();
    });
    CClipCheckWnd window(path);
    window.RunModal(m_window.get());
    EXPECT_FALSE(window.IsChecking());
    EXPECT_TRUE(window.GetReportLines().isEmpty());
}

TEST_F(ClipCheckWindowTest, TheClipMenuShowsWhatTheParserMadeOfTheClipsName) {
    const QString path = MakeTestClip(m_folder.Path("Evening_Sport.mp4"), {.frames = 25, .audio = {}});
    auto& clip = *AddPlaylist(Format(R"(<Clip File="%s" DurR="1000" />)", path)).GetItem(0)->As<CClipItem>();
    std::vector<QString> offered;
    SetMenuChooser([&offered](const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items)
            offered.push_back(item.text);
        return 0;
    });
    RightClick(Clips(), PointOf(Clips(), 0));
    EXPECT_THAT(offered, Contains("Clip Check"));
    EXPECT_THAT(offered, Not(Contains("Show parsed values")));

    CFileNameParser parser;
    parser.GetTemplates().push_back({.name = "Shows", .rules = {{"Title"}, {ParserRule::kSeparator}, {"Category"}}});
    clip.ApplyFileNameParser(&parser);
    ASSERT_EQ(clip.GetParameters().GetCount(), 2);
    OnNextDialog([](CWDlgClass& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "Show parsed values");
        EXPECT_EQ(dialog.GetDlgItemText(CParsedValuesDlg::kClipName), "Evening_Sport");
        EXPECT_EQ(dialog.GetDlgItemText(CParsedValuesDlg::kFirstValue), "Evening");
        EXPECT_EQ(dialog.GetDlgItemText(CParsedValuesDlg::kFirstValue + 1), "Sport");
        dialog.SendCommand(kIdOk);
    });
    Choose(Clips(), 0, "Show parsed values");
}
