#include "common/kit/MkMessageBox.h"
#include "platform/device/NetVideo.h"
#include "playout/app/ListColors.h"
#include "playout/app/MainIni.h"
#include "playout/app/Options.h"
#include "playout/app/Security.h"
#include "playout/engine/Engine.h"
#include "playout/engine/EngineSettings.h"
#include "playout/setup/NdiOutSetupDlg.h"
#include "playout/setup/OutputSetup.h"
#include "playout/setup/SecurityDialogs.h"
#include "tests/playout/PlayoutTest.h"

using StartUpTest = PlayoutTest;

TEST_F(StartUpTest, SettingsOutsideTheirRangesLeaveTheDefaults) {
    struct Case {
        const char* key;
        QString text;
        std::function<double()> read;
        double expected;
    };
    const auto readCache = [] { return g_Player.GetSettings().readCacheMb; };
    const auto videoFrames = [] { return g_Player.GetSettings().videoFrames; };
    const auto cueSeconds = [] { return g_Player.GetSettings().minCueLength / kRefTimePerSecond; };
    const auto standard = [] { return g_VideoStandardId; };
    const auto digestLength = [] { return g_StoredPassword.size(); };
    const auto scales = [] {
        return g_Player.GetVideoRect().horizontalScale * 10 + g_Player.GetVideoRect().verticalScale;
    };
    const auto decayIfOn = [] {
        bool on = false;
        const double decay = g_Player.GetDynamicsParams(&on).decay;
        return on ? decay : -decay;
    };
    const Case cases[] = {
        {"Engine.Cache.Read.MemMb.Max", "999", readCache, 999},
        {"Engine.Cache.Read.MemMb.Max", "1000", readCache, 16},
        {"Engine.Cache.Video.Frames", "2", videoFrames, 5},
        {"Engine.Cache.Video.Frames", "0", videoFrames, 5},
        {"Engine.Cue.Dur.Min", "300", cueSeconds, 300},
        {"Engine.Cue.Dur.Min", "301", cueSeconds, 5},
        {"Video.Output.Scale", "0.5;2", scales, 6},
        {"Video.Output.Scale", "0.03125;0.015625", scales, 1.3125},
        {"Video Standard", "100", standard, 22},
        {"Video Standard", "22", standard, 0},
        {"Video Standard", "ntsc", standard, 1},
        {"Out.Audio.Delay", "600", [] { return g_OutputAudioDelay; }, 0},
        {"SYS.Process.Priority", "64", [] { return int(g_ProcessPriority); }, 128},
        {"Sec.Pash", QString(64, 'A'), digestLength, 64},
        {"Sec.Pash", QString(65, 'A'), digestLength, 0},
        {"Play.Audio.Map", "3,20", [] { return g_Player.GetChannelMap()[1] * 100 + g_Player.GetChannelMap()[2]; },
         1502},
        {"Play.Audio.Compressor", "on 0.5 0.9", decayIfOn, 0.9},
        {"Play.Audio.Compressor", "0.5 0.7", decayIfOn, -0.7},
    };
    for (const Case& c : cases) {
        m_settings.WriteString(kOptionsSection, c.key, c.text);
        LoadOptions();
        LoadSecuritySettings();
        LoadEngineSettings();
        EXPECT_DOUBLE_EQ(c.read(), c.expected) << c.key << '=' << c.text.toStdString();
    }
}

TEST_F(StartUpTest, TakesOverTheOlderCheckFilesKey) {
    m_settings.WriteInt(kOptionsSection, "Check Files", 30);
    EXPECT_TRUE(Start().GetFileChecker().IsRunning());
    EXPECT_EQ(m_settings.GetInt(kOptionsSection, "Check.Files.Interval", 0), 30);
}

TEST_F(StartUpTest, StoresOnlyTheColoursThatDiffer) {
    m_settings.WriteString("Colors.Playlist", "Clip.Norm", "000000FF");
    m_settings.WriteString("Colors.Playlist", "Note", "00E5E5E5");
    LoadPlaylistColors();
    SavePlaylistColors();
    EXPECT_EQ(m_settings.GetKeys("Colors.Playlist"), QStringList{"Clip.Norm"});
    EXPECT_EQ(m_settings.GetStringOr("Colors.Playlist", "Clip.Norm"), "000000FF,00333333,0,00DFDFDF");
}

TEST_F(StartUpTest, AnAbandonedStartKeepsTheStoredViewState) {
    const QString program = m_folder.Write("day.qzpp", "<Block />");
    m_settings.WriteString(kOptionsSection, "OutDev", "");
    m_settings.WriteString(kOptionsSection, "Last Program", program);
    m_settings.WriteString("OptionsSchd", "Last Program", program);
    m_settings.WriteInt("Windows", "Scheduler", 1);
    AnswerNextDialog(kIdCancel);
    Start();
    End();
    EXPECT_EQ(m_settings.GetStringOr(kOptionsSection, "Last Program"), program);
    EXPECT_EQ(m_settings.GetStringOr("OptionsSchd", "Last Program"), program);
    EXPECT_EQ(m_settings.GetInt("Windows", "Scheduler", 0), 1);
}

TEST_F(StartUpTest, ARuntimeFolderThatCannotBeUsedIsNamedWithTheReason) {
    const QByteArray usual = qgetenv("CASTORA_RUNTIME_DIR");
    const QString folder = m_folder.Write("runtime", "not a folder");
    qputenv("CASTORA_RUNTIME_DIR", folder.toUtf8());
    bool told = false;
    OnNextDialog([&](CWDlgClass& dialog) {
        told = true;
        EXPECT_EQ(dynamic_cast<CMkMessageBoxDlg&>(dialog).GetText(),
                  "Cannot initialize command handler!\nThe folder " + folder + " cannot be used: it is not a folder.");
        dialog.SendCommand(kIdOk);
    });
    Start();
    qputenv("CASTORA_RUNTIME_DIR", usual);
    EXPECT_TRUE(told);
    End();
}

TEST_F(StartUpTest, WithoutAProgramTheLastPlaylistComesBackUnchanged) {
    m_settings.WriteString(kOptionsSection, "Last Playlist",
                           m_folder.Write("news.qzpl", "<Block><Note>a</Note></Block>"));
    EXPECT_EQ(Start().GetClipList().GetCellText(0, ListColumn::Name), "a");
    EXPECT_FALSE(m_window->GetPlaylistList().IsModified());
}

TEST_F(StartUpTest, ANewOutputIsStoredAndAFailedOneBringsTheOldOneBack) {
    const auto rival = CreateNdiOutput();
    ASSERT_TRUE(rival->Open("Taken", kStandardPal, OutputMode::Uyvy));
    const auto choose = [](const QString& name) {
        OnNextDialog([name](CWDlgClass& dialog) {
            dialog.SetDlgItemText(CNdiOutSetupDlg::kName, name);
            ChooseFromNextMenu("SD/NTSC");
            dialog.SendCommand(CNdiOutSetupDlg::kStandard);
            ChooseFromNextMenu("2 channels");
            dialog.SendCommand(CNdiOutSetupDlg::kChannels);
            SaveScreenshot(dialog, "output-setup");
            dialog.SendCommand(kIdOk);
        });
    };
    Start();

    choose("Taken");
    AnswerNextDialog(kIdOk); // the error
    AnswerNextDialog(kIdCancel);
    EditOutput(*m_window);
    EXPECT_EQ(m_window->GetStatusBar().GetButtonText(CMainStatusBar::kOutput), "NDI0 PAL");
    EXPECT_EQ(g_OutputSettings.audioChannels, 0);
    EXPECT_NE(g_Player.GetStandard(), nullptr);

    choose(" Studio ");
    EditOutput(*m_window);
    EXPECT_EQ(Start().GetStatusBar().GetButtonText(CMainStatusBar::kOutput), "Studio NTSC");
    EXPECT_EQ(g_OutputSettings.audioChannels, 2);
}

TEST_F(StartUpTest, APlayerThatCannotBeConnectedFailsTheStartWhichTearsDownAndTriesAgain) {
    // Something other than the engine holds the player's picture, so the graph to the output cannot be connected.
    CXTapFilter holder("Holder");
    CXBasePin* const held = holder.FindPin(0, PinKind::Video, PinDirection::Input);
    ASSERT_TRUE(g_Player.FindPin(0, PinKind::Video, PinDirection::Output)->Connect(held));
    bool told = false;
    OnNextDialog([&told, held](CWDlgClass& dialog) {
        told = true;
        EXPECT_EQ(dynamic_cast<CMkMessageBoxDlg&>(dialog).GetText().toStdString(), "Cannot initialize play driver!");
        // By now the engine is gone whole: the output's name is free, and the player let go of its pins.
        EXPECT_TRUE(!g_OutputControl && !g_Compositor && !g_RecordOutput && !g_Player.GetStandard());
        EXPECT_FALSE(FindNetVideoSenders().contains("NDI0"));
        EXPECT_FALSE(held->IsConnected());
        dialog.SendCommand(kIdOk);
    });
    AnswerNextDialog(kIdOk); // the output set-up that follows a failed start, with the same choice

    Start();
    EXPECT_TRUE(told);
    EXPECT_TRUE(g_OutputControl && g_Player.GetStandard() && FindNetVideoSenders().contains("NDI0"));
    EXPECT_EQ(m_window->GetStatusBar().GetButtonText(CMainStatusBar::kOutput), "NDI0 PAL");
    EXPECT_FALSE(held->IsConnected());
}

TEST_F(StartUpTest, ThePasswordGuardsWhatItsFlagsSayAndIsNeverStored) {
    const auto type = [](const QString& password) {
        OnNextDialog([password](CWDlgClass& dialog) {
            dialog.SetDlgItemText(CEnterPasswordDlg::kPassword, password);
            SaveScreenshot(dialog, "enter-password");
            dialog.SendCommand(kIdOk);
            const auto isDone = [&] { return dialog.GetDlgItemText(CEnterPasswordDlg::kPassword).isEmpty(); };
            if (password != "Secret" && WaitUntil(isDone))
                dialog.SendCommand(kIdCancel);
        });
    };
    OnNextDialog([](CWDlgClass& dialog) {
        dialog.SetDlgItemText(CSecuritySetupDlg::kPassword, "Secret");
        dialog.CheckDlgButton(CSecuritySetupDlg::kForUnlock, kChecked);
        SaveScreenshot(dialog, "security-setup");
        dialog.SendCommand(kIdOk);
    });
    EditSecurity(&Start());
    EXPECT_FALSE(ContentOf(m_settings.GetPath()).contains("Secret"));

    EXPECT_TRUE(CheckSetupPassword(&Start()));
    m_window->ToggleOperatorLock();
    SaveScreenshot(*m_window, "locked");
    type("secret");
    m_window->ToggleOperatorLock();
    EXPECT_TRUE(g_OperatorLocked);
    type("Secret");
    m_window->ToggleOperatorLock();
    EXPECT_FALSE(g_OperatorLocked);
}

TEST_F(StartUpTest, TheMonitorsKeepTheirModesAndPlaces) {
    const auto leftOf = [this](int id) { return m_window->GetDlgItem(id)->GetRectInParent().left; };
    Start().GetMonitors().SetPreviewMode(MonitorMode::Big);
    m_window->GetMonitors().SetMeterMode(MonitorMode::None);
    SaveScreenshot(*m_window, "big-preview");
    Start();
    EXPECT_EQ(leftOf(COnAirClocks::kUpperCounterId), 512);

    m_window->GetMonitors().SetPreviewMode(MonitorMode::Popup);
    EXPECT_EQ(leftOf(COnAirClocks::kUpperCounterId), 0);
    auto& preview = static_cast<CPreviewWnd&>(m_window->GetMonitors().GetPreviewSink());
    preview.MoveWindow(40, 50, 320, 200);
    preview.SendClose();
    EXPECT_EQ(m_settings.GetInt("Windows", "Preview", -1), 0);
    m_window->GetMonitors().SetPreviewMode(MonitorMode::Popup);
    EXPECT_EQ(preview.GetWindowRect(), CRect::FromSize(40, 50, 320, 200));

    // Shutting down stores where both popups are.
    m_window->GetMonitors().SetMeterMode(MonitorMode::Popup);
    preview.MoveWindow(60, 70, 320, 200);
    EXPECT_EQ(m_settings.GetStringOr(COutputMonitors::kMeterSection, "Dim"), "");
    Start();
    EXPECT_EQ(m_window->GetMonitors().GetPreviewMode(), MonitorMode::Popup);
    EXPECT_EQ(static_cast<CPreviewWnd&>(m_window->GetMonitors().GetPreviewSink()).GetWindowRect(),
              CRect::FromSize(60, 70, 320, 200));
    EXPECT_NE(m_settings.GetStringOr(COutputMonitors::kMeterSection, "Dim"), "");
}

TEST_F(StartUpTest, TheConnectionFieldsCountEachServerAndHideWhenNoneIsThere) {
    CMainStatusBar& bar = Start().GetStatusBar();
    const struct {
        std::vector<int> counts;
        bool shown;
        QString text;
    } cases[] = {
        {{2, -1, 0}, true, "NET (2.-.0)"},
        {{0, 0, 0}, true, "NET"},
        {{-1, -1, -1}, false, "NET"},
        {{}, false, "NET"},
    };
    for (const auto& c : cases) {
        bar.UpdateNetField(c.counts);
        EXPECT_EQ(bar.IsButtonVisible(CMainStatusBar::kNet), c.shown) << c.text.toStdString();
        EXPECT_EQ(bar.GetButtonText(CMainStatusBar::kNet), c.text);
    }
    bar.UpdateLinkField(std::vector<int>{-1, 1});
    EXPECT_EQ(bar.GetButtonText(CMainStatusBar::kLink), "LINK (-.1)");
}
