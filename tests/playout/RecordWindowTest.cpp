#include "common/kit/PropertyDlg.h"
#include "media/record/XStreamOutFilter.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"
#include "playout/engine/Engine.h"
#include "playout/record/BitRateDlg.h"
#include "playout/record/RecWnd.h"
#include "tests/playout/SetupTest.h"

namespace {

class RecordWindowTest : public SetupTest {
protected:
    static CWnd& OpenPage(CWnd& window, int tabsId, int index) {
        auto& tabs = *window.GetDlgItem<CMTabContainer>(tabsId);
        tabs.SelectTab(index, true);
        return *tabs.GetPage(index);
    }

    static CMPropertyItem& GetRow(CWnd& sheet, int group, const QString& name) {
        return *static_cast<CMPropertyDlg&>(sheet).GetRoot().GetRow(group)->FindChild(name);
    }

    void UseFolder(const QString& folder) {
        RecordProfiles profile;
        profile.folder = folder;
        g_RecordOutput->SetProfile(profile);
    }
};

} // namespace

TEST_F(RecordWindowTest, ThePagesMakeAProfileThatSurvivesARestart) {
    RunEntry("Record", kCloseBox, [](CWnd& window) {
        CWnd& files = OpenPage(window, CRecWnd::kOutputTabs, 0);
        Press(files, CRecOutputPage::kUseTime);
        Press(files, CRecOutputPage::kUseInfo);
        Choose(files, CRecOutputPage::kSplit, "2 hour");
        CWnd& video = OpenPage(window, CRecWnd::kStreamTabs, 0);
        Choose(video, CRecVideoPage::kCodec, "MPEG-2");
        Choose(video, CRecVideoPage::kFormat, "HD Interlaced/" + GetVideoStandardName(kStandardHd1080i50));
        Choose(video, CRecVideoPage::kFormat, "Custom");
        video.SetDlgItemText(CRecVideoPage::kWidth, "1440");
        video.SetDlgItemText(CRecVideoPage::kBitRate, "999");
        EXPECT_EQ(files.GetDlgItemText(CRecOutputPage::kResult), "Record_1440x1080i25.ts");
        ExpectDialog(kIdOk, [](CWnd& rates) { rates.SetDlgItemText(CBitRateDlg::kMinimum, "1.5"); });
        Press(video, CRecVideoPage::kRateDetails);
        SaveScreenshot(window, "Record files");

        Choose(window, CRecWnd::kFormat, "MPEG-TS UDP");
        CWnd& udp = OpenPage(window, CRecWnd::kOutputTabs, 0);
        udp.SetDlgItemText(CRecUdpPage::kPort, "5000");
        ExpectDialog(kIdOk, [](CWnd& sheet) { GetRow(sheet, 0, "ttl").SetInt(3); });
        Press(udp, CRecUdpPage::kSetup);
        SaveScreenshot(window, "Record UDP");
        CWnd& transport = OpenPage(window, CRecWnd::kOutputTabs, 1);
        Choose(transport, CRecMpegTsPage::kMuxRate, "120%");
        transport.SetDlgItemText(CRecMpegTsPage::kVideoPid, "300");
        CWnd& audio = OpenPage(window, CRecWnd::kStreamTabs, 1);
        Choose(audio, CRecAudioPage::kChannels, "8 channels");
        Choose(audio, CRecAudioPage::kCodec, "AC-3");
        Choose(audio, CRecAudioPage::kBitRateList, "448 Kb");
        SaveScreenshot(window, "Record audio");
    });

    RecordProfiles expected = {.formatIndex = 1,
                               .video = {RecordVideo::kCustomFormat,
                                         1440,
                                         1080,
                                         {25, 1},
                                         FieldMode::TopFirst,
                                         AV_CODEC_ID_MPEG2VIDEO,
                                         80'000'000,
                                         RateControl::Variable,
                                         1'500'000},
                               .audio = {.codec = AV_CODEC_ID_AC3, .channels = 6, .bitRate = 448'000},
                               .nameFlags = kRecordNameInfo,
                               .splitDuration = 7200 * kRefTimePerSecond,
                               .udpPort = 5000};
    expected.options.Add(kMuxRateOption, "120%");
    expected.options.Add(kVideoIdOption, "300");
    expected.udpOptions.Add("ttl", "3");
    Start();
    EXPECT_EQ(g_RecordOutput->GetProfile(), expected);
}

TEST_F(RecordWindowTest, TheRateDialogShowsTheRateThePageShows) {
    // A new profile asks for no rate, so each codec records at its default.
    RunEntry("Record", kCloseBox, [](CWnd& window) {
        CWnd& video = OpenPage(window, CRecWnd::kStreamTabs, 0);
        const auto expectRate = [&video](const QString& rate) {
            EXPECT_EQ(video.GetDlgItemText(CRecVideoPage::kBitRate), rate);
            ExpectDialog(kIdCancel, [rate](CWnd& rates) {
                EXPECT_EQ(rates.GetDlgItemText(CBitRateDlg::kBitRate), rate);
                EXPECT_EQ(rates.GetDlgItemText(CBitRateDlg::kMaximum), "0");
            });
            Press(video, CRecVideoPage::kRateDetails);
        };
        expectRate("8");
        Choose(video, CRecVideoPage::kCodec, "MPEG-2");
        expectRate("15");
    });
}

TEST_F(RecordWindowTest, OptionSheetsStoreOnlyChangesAndTheRecorderTakesThem) {
    UseFolder(m_folder.Path("takes"));
    RunEntry("Record", kCloseBox, [](CWnd& window) {
        Choose(window, CRecWnd::kFormat, "MP4");
        ExpectDialog(kIdOk, [](CWnd& sheet) {
            GetRow(sheet, 1, "movflags").FindChild("omit_tfhd_offset")->SetFlagConstant(true);
        });
        Press(window, CRecWnd::kFormatOptions);
        ExpectDialog(kIdOk, [](CWnd&) {});
        Press(window, CRecWnd::kFormatOptions);
        ExpectDialog(kIdOk, [](CWnd& sheet) { GetRow(sheet, 1, "preset").SetText("medium"); });
        Press(OpenPage(window, CRecWnd::kStreamTabs, 0), CRecVideoPage::kCodecOptions);
        Press(window, CRecWnd::kRecord);
        EXPECT_TRUE(window.IsDlgButtonChecked(CRecWnd::kRecord));
    });
    const RecordProfiles profile = g_RecordOutput->GetProfile();
    ASSERT_EQ(profile.options.GetCount(), 1);
    EXPECT_EQ(profile.options.GetValueOr("movflags"), "+frag_keyframe+omit_tfhd_offset+delay_moov");
    ASSERT_EQ(profile.video.codecOptions.GetCount(), 1);
    EXPECT_EQ(profile.video.codecOptions.GetValueOr("preset"), "medium");

    EXPECT_TRUE(g_RecordOutput->IsRunning());
    EXPECT_EQ(ListFolder(profile.folder).size(), 1u);
    RunEntry("Record", kCloseBox, [](CWnd& window) { Press(window, CRecWnd::kStop); });
    EXPECT_FALSE(g_RecordOutput->IsRunning());
}

TEST_F(RecordWindowTest, TheFilesPageShowsTheFolderAndTheNameThatAreWritten) {
    RunEntry("Record", kCloseBox, [](CWnd& window) {
        EXPECT_EQ(OpenPage(window, CRecWnd::kOutputTabs, 0).GetDlgItemText(CRecOutputPage::kFolder),
                  ToSystemPath(GetProgramFolder()));
    });

    UseFolder(m_folder.Path("takes"));
    RecordProfiles profile = g_RecordOutput->GetProfile();
    profile.nameFlags = kRecordNameTime;
    g_RecordOutput->SetProfile(profile);
    RunEntry("Record", kCloseBox, [this](CWnd& window) {
        CWnd& files = OpenPage(window, CRecWnd::kOutputTabs, 0);
        EXPECT_EQ(files.GetDlgItemText(CRecOutputPage::kFolder), m_folder.Path("takes"));
        // The name shown at the open has a second that is over by the time REC is pressed.
        const QString opened = files.GetDlgItemText(CRecOutputPage::kResult);
        const QString second = QDateTime::currentDateTime().toString("ss");
        ASSERT_TRUE(WaitUntil([&] { return QDateTime::currentDateTime().toString("ss") != second; }));
        Press(window, CRecWnd::kRecord);
        ASSERT_TRUE(window.IsDlgButtonChecked(CRecWnd::kRecord));
        const std::vector<FileInfo> written = ListFolder(m_folder.Path("takes"));
        ASSERT_EQ(written.size(), 1u);
        EXPECT_NE(written.front().name, opened);
        EXPECT_TRUE(WaitUntil([&] { return files.GetDlgItemText(CRecOutputPage::kResult) == written.front().name; }));
        Press(window, CRecWnd::kStop);
    });
}

TEST_F(RecordWindowTest, ARecordingThatCannotStartSaysWhy) {
    UseFolder(m_folder.Write("a file", "") + "/below");
    RunEntry("Record", kCloseBox, [](CWnd& window) {
        AnswerNextDialog(kIdOk);
        Press(window, CRecWnd::kRecord);
        EXPECT_FALSE(window.IsDlgButtonChecked(CRecWnd::kRecord));
        EXPECT_TRUE(window.GetDlgItemText(CRecWnd::kStatus).startsWith("Cannot record"));
    });
}
