#include "common/kit/MkEdit.h"
#include "common/kit/PropertyDlg.h"
#include "common/kit/XTrimmer.h"
#include "media/input/CueToneCodes.h"
#include "media/source/XFileSource.h"
#include "platform/system/Socket.h"
#include "playout/app/MainIni.h"
#include "playout/automation/MosServer.h"
#include "playout/dialogs/EventDialogs.h"
#include "playout/engine/Engine.h"
#include "playout/engine/EngineSettings.h"
#include "playout/setup/AudioDelaySetupDlg.h"
#include "playout/setup/ClipsAudioSetupDlg.h"
#include "playout/setup/ColorSetupDlg.h"
#include "playout/setup/DtmfCommandsDlg.h"
#include "playout/setup/DtmfMonitorDlg.h"
#include "playout/setup/EngineAudioSetupDlg.h"
#include "playout/setup/FilesCheckingDlg.h"
#include "playout/setup/GpiSetupDlg.h"
#include "playout/setup/LogsSetupDlg.h"
#include "playout/setup/NetworkSetupDlg.h"
#include "playout/setup/ProgramSetupDlg.h"
#include "playout/setup/SubtitleSetupDlg.h"
#include "playout/setup/VideoSetupDlg.h"
#include "tests/playout/SetupTest.h"

#include <QRandomGenerator>

namespace {

void MoveSlider(CWnd& dialog, int id, int position) {
    auto* const slider = dialog.GetDlgItem<CXTrimmer>(id);
    slider->SetPosition(position);
    TrimmerNotify moved;
    slider->SendNotify(moved, TrimmerNotify::kPositionMoved);
}

int GetOutputDelay() {
    int delay = 0;
    GetOutputControl()->GetProperty(OutputProperty::AudioDelay, delay);
    return delay;
}

// The first of three in a row, below the range that the system hands out by itself.
uint16_t FindFreePorts() {
    const auto isFree = [](int port) { return CTcpListener().Listen({.port = uint16_t(port)}) == 0; };
    while (true) {
        const int first = QRandomGenerator::global()->bounded(30000, 32700);
        if (isFree(first) && isFree(first + 1) && isFree(first + 2))
            return uint16_t(first);
    }
}

} // namespace

TEST_F(SetupTest, LiveSettingsAreUndoneUnlessConfirmedAndComeBackAfterARestart) {
    using Video = CVideoSetupDlg;
    using Audio = CEngineAudioSetupDlg;
    const auto snapshot = [] {
        bool dynamicsOn = false;
        const QString dynamics = g_Player.GetDynamicsParams(&dynamicsOn).ToString();
        return std::tuple(GetOutputDelay(), g_Player.GetVideoOptions(), g_Player.GetChannelMap(), dynamics, dynamicsOn,
                          std::lround(g_Player.GetMasterGain() * 1000), g_Player.GetChannelGains()[3]);
    };
    const std::pair<QString, Edit> edits[] = {
        {"Output audio delay", [](CWnd& dialog) { MoveSlider(dialog, CAudioDelaySetupDlg::kSlider, -120); }},
        {"Video setup",
         [](CWnd& dialog) {
             Choose(dialog, Video::kFields, "Swap");
             Choose(dialog, Video::kAlgorithm, "Lanczos");
             for (const int id : {Video::kOutputAspect, Video::kSdToHd, Video::kAccurate, Video::kVerticalOn})
                 Press(dialog, id);
             dialog.SetDlgItemText(Video::kVertical, "5");
             dialog.SetDlgItemText(Video::kVertical, "101");
             EXPECT_EQ(g_Player.GetVideoOptions(), (VideoOptions{0x15, {.verticalScale = 0.05f}, 0x40200}));
             EXPECT_EQ(dialog.GetDlgItemText(Video::kQuality), "Advanced");
         }},
        {"Audio setup",
         [](CWnd& dialog) {
             MoveSlider(dialog, Audio::kMaster, -5);
             MoveSlider(dialog, Audio::kFirstChannel + 3, -50);
             MoveSlider(dialog, Audio::kAttack, 70);
             Press(dialog, Audio::kDynamicsOn);
             auto& map = *dialog.GetDlgItem<CMAudMapper>(Audio::kMap);
             DragMouse(map, map.GetSourceBox(2).CenterPoint(), map.GetTargetBox(0).CenterPoint());
             EXPECT_EQ(g_Player.GetChannelMap()[0], 2);
             EXPECT_EQ(g_Player.GetChannelGains()[3], 0);
         }},
    };
    for (const auto& [entry, edit] : edits) {
        SCOPED_TRACE(entry.toStdString());
        const auto before = snapshot();
        auto edited = before;
        for (const int ending : {int(kIdCancel), kCloseBox, int(kIdOk)}) {
            EXPECT_EQ(snapshot(), before);
            RunEntry(entry, ending, [&](CWnd& dialog) {
                edit(dialog);
                edited = snapshot();
            });
            EXPECT_NE(edited, before);
        }
        Start();
        EXPECT_EQ(snapshot(), edited);
    }
}

TEST_F(SetupTest, OpeningAndConfirmingShiftsNoLevelOrScale) {
    m_settings.WriteString(kOptionsSection, "Video.Output.Scale", "0.9500;1.0000");
    m_settings.WriteString(kOptionsSection, "Play.Audio.Level.Master", "0.5624");
    Start();
    RunEntry("Audio setup", kIdOk, [](CWnd& dialog) {
        EXPECT_EQ(dialog.GetDlgItem<CXTrimmer>(CEngineAudioSetupDlg::kMaster)->GetPosition(), -5);
    });
    EXPECT_EQ(GetOption("Play.Audio.Level.Master"), "0.5624");
    RunEntry("Video setup", kIdOk, [](CWnd& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(CVideoSetupDlg::kHorizontal), "95");
        Press(dialog, CVideoSetupDlg::kHorizontalOn);
    });
    EXPECT_FALSE(m_settings.HasKey(kOptionsSection, "Video.Output.Scale"));
}

TEST_F(SetupTest, PlainSettingsActAndAreStored) {
    RunEntry("Program setup", kIdOk, [](CWnd&) { TypeText("News 24"); });
    EXPECT_EQ(m_window->GetWindowText(), "Castora NDI - News 24");
    EXPECT_FALSE(m_settings.HasKey(kOptionsSection, "Display.Warnings"));
    RunEntry("Clips audio setup", kIdOk, [](CWnd& dialog) {
        Press(dialog, CClipsAudioSetupDlg::kDownmix);
        dialog.SetDlgItemText(CClipsAudioSetupDlg::kLastLanguages, " ENG, ,ITA ");
    });
    RunEntry("Logs setup", kIdOk, [](CWnd& dialog) { Press(dialog, CLogsSetupDlg::kSystem); });
    RunEntry("Files checking", kIdOk, [](CWnd& dialog) {
        Press(dialog, CFilesCheckingDlg::kCheck);
        Press(dialog, CFilesCheckingDlg::kAutosave);
    });
    RunEntry("Colors setup", kIdOk,
             [](CWnd& dialog) { Choose(dialog, CColorSetupDlg::GetControlId(1, CColorSetupDlg::kMode), "Grad.3V"); });

    for (int start = 0; start < 2; ++start, Start()) {
        EXPECT_EQ(g_ChannelName, "News 24");
        EXPECT_TRUE(g_Player.GetSettings().downmix);
        EXPECT_EQ(g_Player.GetSettings().demotedLanguages, "ENG,ITA");
        EXPECT_FALSE(g_SystemLogOn);
        EXPECT_TRUE(m_window->GetFileChecker().IsRunning());
        EXPECT_EQ(g_AutosaveInterval, -1);
        EXPECT_EQ(PlaylistColors[1].current.mode, 130);
    }
    RunEntry("Colors setup", kIdOk, [](CWnd& dialog) { Press(dialog, CColorSetupDlg::kResetAll); });
    EXPECT_TRUE(m_settings.GetKeys("Colors.Playlist").isEmpty());
}

TEST_F(SetupTest, AFailedServerStartBringsTheOldServersBack) {
    const uint16_t first = FindFreePorts();
    RunEntry("Network", kIdOk, [&](CWnd& dialog) {
        Press(dialog, CNetworkSetupDlg::kEnable);
        for (const char* port : {"0", "65534", "99999999999"}) {
            dialog.SetDlgItemText(CNetworkSetupDlg::kPort, port);
            Press(dialog, kIdOk);
            EXPECT_FALSE(static_cast<CWDlgClass&>(dialog).IsEnding()) << port;
        }
        dialog.SetDlgItemInt(CNetworkSetupDlg::kPort, first);
    });
    EXPECT_EQ(g_NetSrv.GetPort(), first);

    const uint16_t other = FindFreePorts();
    CTcpListener occupier;
    ASSERT_EQ(occupier.Listen({.port = uint16_t(other + 1)}), 0);
    ExpectDialog(kIdOk, [&](CWnd& dialog) { dialog.SetDlgItemInt(CNetworkSetupDlg::kPort, other); });
    AnswerNextDialog(kIdOk);
    RunEntry("Network", kIdCancel,
             [&](CWnd& dialog) { EXPECT_EQ(dialog.GetDlgItemInt(CNetworkSetupDlg::kPort), other); });
    EXPECT_EQ(g_NetSrv.GetPort(), first);
    EXPECT_EQ(m_settings.GetInt("Net.Server", "Port", 0), first);
}

TEST_F(SetupTest, TheGpiDialogTestsTheWiringAndItsChoicesAreStored) {
    struct CLines : IModemLines {
        std::optional<uint32_t> ReadInputs() override { return kModemRlsd; }
        bool SetOutput(ModemOutput, bool) override { return true; }
    };
    using Dlg = CGpiSetupDlg;
    CGpiPort port(*m_window, [](uint32_t number) { return number == 3 ? std::make_unique<CLines>() : nullptr; });
    m_settings.WriteString(CGpiPort::kInputSection, "CTS", "Play");
    port.LoadSettings();

    Dlg dialog(port);
    dialog.Create(nullptr);
    Choose(dialog, Dlg::kPort, "COM2");
    EXPECT_EQ(dialog.GetDlgItemText(Dlg::kPort), "---");
    Choose(dialog, Dlg::kPort, "COM3");
    Choose(dialog, Dlg::kDcd, "Logo preset 2");
    Choose(dialog, Dlg::kCts, "Disabled");
    EXPECT_TRUE(WaitUntil([&] { return dialog.IsDlgButtonChecked(Dlg::kDcd); }));
    const bool wasOn = port.GetOutputs(kModemRts);
    Press(dialog, Dlg::kRts);
    EXPECT_NE(port.GetOutputs(kModemRts), wasOn);
    Press(dialog, Dlg::kReverse);
    EXPECT_EQ(bool(dialog.IsDlgButtonChecked(Dlg::kRts)), wasOn);
    SaveScreenshot(dialog, "GPI setup");

    port.SaveSettings();
    EXPECT_EQ(m_settings.GetKeys(CGpiPort::kInputSection), (QStringList{"Com", "RLS"}));
    EXPECT_EQ(m_settings.GetStringOr(CGpiPort::kInputSection, "RLS"), "Lg02");
    EXPECT_EQ(m_settings.GetInt(CGpiPort::kOutputSection, "Rev", 0), 1);
}

TEST_F(SetupTest, DtmfPresetsAndCueCommandsSurviveARestart) {
    OnNextDialog([](CWDlgClass& dialog) {
        dialog.SetDlgItemText(CDtmfCommandsDlg::kFirstName + 3, "A name of twenty keys");
        ExpectDialog(kIdOk, [](CWnd& tone) {
            TypeText("98#");
            Press(tone, CDtmfToneDlg::kFirstChannel + 11);
        });
        Press(dialog, CDtmfCommandsDlg::kFirstEdit + 3);
        SaveScreenshot(dialog, "DTMF commands");
        Press(dialog, kIdOk);
    });
    OpenEntry("DTMF commands");

    ExpectDialog(kIdOk, [](CWnd& dialog) {
        TypeText("1x2a");
        Press(dialog, kIdOk);
        EXPECT_TRUE(dialog.GetDlgItem(CDtmfMonitorDlg::kPlay)->HasFocus());
        TypeText("1x2a#");
        Press(dialog, CDtmfMonitorDlg::kFirstChannel + 2);
    });
    CDtmfMonitorDlg monitor;
    monitor.m_channelMask = 1;
    monitor.DoModal();
    EXPECT_EQ(monitor.m_channelMask, 4u);

    Start();
    const DtmfPreset& preset = *g_DtmfPresets.GetPreset(CDtmfPresets::kFirstUser + 1);
    EXPECT_EQ(std::tie(preset.name, preset.command, preset.audioMask), std::tuple("A name of twenty", "98#", 0x800u));
    EXPECT_EQ(g_CueToneCodes.GetPlayCode(), "12a#");
}

TEST_F(SetupTest, TheSubtitleStyleKeepsWhatWasNotTouched) {
    g_SubtitleStyle = {.targetFile = "/old.kmy", .font = "Not installed", .fontSize = 20.5, .textColor = 0xFFFF0000};
    CSubtitleStyle expected = g_SubtitleStyle;
    expected.mode = SubtitleMode::Cg;
    expected.targetFile.clear();
    ExpectDialog(kIdOk, [](CWnd& dialog) {
        Press(dialog, CSubtitleSetupDlg::kCgStyle);
        Press(dialog, CSubtitleSetupDlg::kTemplate);
        PressKey(Key::Delete);
    });
    EditSubtitleStyle(m_window.get());
    Start();
    EXPECT_EQ(g_SubtitleStyle, expected);
}

TEST_F(SetupTest, TheSubtitleSizesTakeDigitsOnly) {
    g_SubtitleStyle = {.fontSize = 20.5, .outlineWidth = 2};
    ExpectDialog(kIdOk, [](CWnd& dialog) {
        const auto retype = [&dialog](int id, const QString& text) {
            CWnd& edit = *dialog.GetDlgItem(id);
            edit.SetFocus();
            static_cast<CMkEdit&>(edit).SelectAll();
            PressKey(Key::Delete);
            TypeText(text);
            return edit.GetWindowText();
        };
        EXPECT_EQ(dialog.GetDlgItemText(CSubtitleSetupDlg::kFontSize), "20.5");
        EXPECT_EQ(retype(CSubtitleSetupDlg::kFontSize, "2x4.5.67"), "24.56");
        EXPECT_EQ(retype(CSubtitleSetupDlg::kOutlineWidth, "o"), "");
        Press(dialog, kIdOk);
        EXPECT_FALSE(static_cast<CWDlgClass&>(dialog).IsEnding());
        EXPECT_EQ(retype(CSubtitleSetupDlg::kOutlineWidth, "3"), "3");
    });
    EditSubtitleStyle(m_window.get());
    EXPECT_EQ(g_SubtitleStyle.fontSize, 24.56);
    EXPECT_EQ(g_SubtitleStyle.outlineWidth, 3);
}

// Counts the set-ups of the output, which a restart of the engine goes through.
struct CEngineStarts : CMainWndExtension {
    void OnEngineStarted() override { ++count; }
    int count = 0;
};

class AdvancedSettingsTest : public SetupTest {
protected:
    static void ExpectSheet(const QString& path, int value) {
        ExpectDialog(kIdOk, [=](CWnd& sheet) {
            CMPropertyItem* row = &static_cast<CMPropertyDlg&>(sheet).GetRoot();
            for (const QString& name : path.split('/'))
                row = row->FindChild(name);
            EXPECT_TRUE(row->SetInt(value));
        });
    }
};

TEST_F(AdvancedSettingsTest, OnlySomeValuesAskForARestart) {
    ExpectSheet("System/Decode Threads", 4);
    OpenEntry("Advanced");
    EXPECT_EQ(g_DecodeThreads, 4);
    EXPECT_EQ(GetOption("Engine.Decode.Threads"), "4");
    ExpectSheet("Engine/Cue/MinDurS", 30);
    OpenEntry("Advanced");
    EXPECT_EQ(g_Player.GetSettings().minCueLength, 300'000'000);

    m_window->GetExtensions().Add<CEngineStarts>();
    const int& starts = m_window->GetExtensions().Find<CEngineStarts>()->count;
    ExpectSheet("Engine/Play/Video.Frames", 20);
    AnswerNextDialog(kIdNo);
    OpenEntry("Advanced");
    EXPECT_EQ(GetOption("Engine.Cache.Video.Frames"), "20");
    EXPECT_EQ(starts, 0);

    ExpectSheet("Conectivity/MediaLink/Enabled", 1);
    AnswerNextDialog(kIdYes);
    OpenEntry("Advanced");
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(g_MediaLinkPublisher);
    EXPECT_EQ(m_settings.GetInt("MEM.Server", "On", 0), 1);
}

TEST_F(AdvancedSettingsTest, AFailedRestartStoresNothingAndOffersToSave) {
    const QString program = m_folder.Path("day.qzpp");
    ASSERT_TRUE(m_window->GetProgram().SaveFile(program));
    g_AutosaveInterval = -1;
    AddPlaylist("<Note>Unsaved</Note>");
    const QByteArray before = ContentOf(program);

    g_OutputSettings.deviceName.clear();
    ExpectSheet("Engine/CG/Blending", 1);
    for (const int answer : {kIdYes, kIdOk, kIdCancel, kIdYes})
        AnswerNextDialog(answer);
    OpenEntry("Advanced");
    EXPECT_FALSE(m_settings.HasKey(kOptionsSection, "Engine.CG.Blend.Old"));
    EXPECT_NE(ContentOf(program), before);
}
