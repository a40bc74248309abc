#include "common/foundation/Text.h"
#include "platform/system/Path.h"
#include "playout/app/Logs.h"
#include "playout/app/MainIni.h"
#include "playout/app/Options.h"
#include "playout/model/ProgramSnapshot.h"
#include "playout/window/MainStatusBar.h"
#include "playout/window/RemoteControl.h"
#include "tests/playout/PlayoutTest.h"
#include "tests/support/faults/SaveFaults.h"

#include <QFileInfo>

namespace {

class AutosaveTest : public PlayoutTest {
protected:
    AutosaveTest() {
        g_AutosaveInterval = 0; // every second
        Start();
        EXPECT_TRUE(m_window->GetProgram().SaveFile(m_path));
    }
    ~AutosaveTest() override { g_AutosaveInterval = m_interval; }

    QString GetProblems() const {
        const CMainStatusBar& bar = m_window->GetStatusBar();
        return bar.IsButtonVisible(CMainStatusBar::kNotSaved) ? bar.GetButtonText(CMainStatusBar::kNotSaved) : "";
    }

    // Lets the seconds pass until the program is saved, or until the status bar says that it cannot be. A failed
    // save is tried again at the next second, which a test of one failing step must not let happen before it has
    // looked at the file: so the first second starts the save and the others only see it end.
    void RunAutosave(bool failing = false) {
        m_window->GetExtensions().Tell(&CMainWndExtension::OnSecond);
        if (failing)
            g_AutosaveInterval = -1;
        EXPECT_TRUE(WaitUntil([&] {
            m_window->GetExtensions().Tell(&CMainWndExtension::OnSecond);
            return failing ? !GetProblems().isEmpty() : !m_window->GetPlaylistList().IsModified();
        }));
        g_AutosaveInterval = 0;
    }

    const int m_interval = g_AutosaveInterval;
    const QString m_path = m_folder.Path("day.qzpp");
};

} // namespace

TEST_F(AutosaveTest, AFailingSaveKeepsTheFileSaysSoAndTheNextSaveSucceeds) {
    AddPlaylist(ClipXml(), "lst_Name=\"First\"");
    const std::vector<SaveFault> faults = ListSaveFaults(m_path, [&] { RunAutosave(); });
    ASSERT_EQ(faults.size(), 8u);
    EXPECT_THAT(GetUserLog().toStdString(), testing::HasSubstr("Program autosaved: day"));

    for (const SaveFault& fault : faults) {
        SCOPED_TRACE(fault.Name());
        const QByteArray before = ContentOf(m_path);
        AddPlaylist("<Note>kept</Note>");
        {
            const CSaveFaultScope scope(m_path, fault);
            RunAutosave(true);
            EXPECT_TRUE(scope.WasHit());
        }
        EXPECT_EQ(GetProblems(), "PROGRAM NOT SAVED");
        EXPECT_EQ(ContentOf(m_path), before);
        EXPECT_TRUE(m_window->GetPlaylistList().IsModified());

        RunAutosave();
        EXPECT_EQ(GetProblems(), "");
        EXPECT_FALSE(m_window->GetPlaylistList().IsModified());
        CBlockItem saved;
        ASSERT_TRUE(saved.LoadFile(m_path));
        EXPECT_EQ(saved.GetChildCount(), m_window->GetProgram().GetChildCount());
    }
}

TEST_F(AutosaveTest, SettingsThatCannotBeWrittenAreShownUntilAWriteSucceeds) {
    const QString path = m_settings.GetPath();
    const std::vector<SaveFault> faults = ListSaveFaults(path, [&] { WriteMainIniInt("Test", "Value", 1); });
    ASSERT_EQ(faults.size(), 8u);
    for (const SaveFault& fault : faults) {
        SCOPED_TRACE(fault.Name());
        const QByteArray before = ContentOf(path);
        {
            const CSaveFaultScope scope(path, fault);
            WriteMainIniInt("Test", "Value", 2);
        }
        m_window->GetExtensions().Tell(&CMainWndExtension::OnSecond);
        EXPECT_EQ(GetProblems(), "SETTINGS NOT SAVED");
        EXPECT_EQ(ContentOf(path), before);
        WriteMainIniInt("Test", "Value", 3);
        m_window->GetExtensions().Tell(&CMainWndExtension::OnSecond);
        EXPECT_EQ(GetProblems(), "");
        WriteMainIniInt("Test", "Value", 1);
    }
}

TEST_F(AutosaveTest, APlayLogThatCannotBeWrittenIsShownUntilAnEntryIsWritten) {
    const CBlockItem& list = AddPlaylist(ClipXml() + ClipXml());
    const QString log = JoinPath(GetLogsFolder(), QDate::currentDate().toString(Qt::ISODate) + ".play");
    const auto waitForProblems = [&](const QString& problems) {
        return WaitUntil([&] {
            m_window->GetExtensions().Tell(&CMainWndExtension::OnSecond);
            return GetProblems() == problems;
        });
    };
    // The log's thread asks.
    SetFileFaultHook([log](FileStep step, const QString& path) {
        return step == FileStep::Write && QFileInfo(path) == QFileInfo(log) ? ENOSPC : 0;
    });
    CRemoteControl remote(*m_window);
    remote.NetPlayItem(list.GetItem(0)->GetId(), 0, [](bool) {});
    EXPECT_TRUE(waitForProblems("PLAY LOG NOT WRITTEN"));
    SetFileFaultHook(nullptr);
    const QByteArray before = ContentOf(log);

    remote.NetStop();
    EXPECT_TRUE(waitForProblems(""));
    const QString written = FromUtf16Le(ContentOf(log));
    EXPECT_TRUE(written.startsWith(FromUtf16Le(before)));
    EXPECT_EQ(written.count(" START "), FromUtf16Le(before).count(" START ") + 1);
    EXPECT_EQ(written.count(" END "), FromUtf16Le(before).count(" END ") + 1);
}

TEST_F(AutosaveTest, AChangeWhileTheCopyIsTakenIsInTheCopyOrWaitsForTheNextSave) {
    CBlockItem& playlist = AddPlaylist(ClipXml() + ClipXml() + ClipXml());
    CProgramSnapshot snapshot(m_window->GetProgram());
    EXPECT_FALSE(snapshot.TakeSlice(2));
    m_window->GetPlaylistList().InsertItem(-1, std::make_unique<CBlockItem>());
    // Started again, but with the two clips kept: what is left fits in the slice.
    EXPECT_TRUE(snapshot.TakeSlice(2));
    CXmlNode whole;
    m_window->GetProgram().WriteXml(whole);
    whole.SetAttribute("lst_Name", "day");
    EXPECT_EQ(snapshot.TakeDocument(m_path), whole);
    EXPECT_EQ(playlist.GetChildCount(), 3);

    // A save by the operator while the copy was being written is newer: the copy gives way.
    const uint64_t count = CBlockItem::GetSaveCount();
    ASSERT_TRUE(m_window->GetProgram().SaveFile(m_path));
    EXPECT_EQ(CBlockItem::SaveDocument(CXmlNode(), m_path, count), CBlockItem::SaveOutcome::Superseded);
    CBlockItem saved;
    ASSERT_TRUE(saved.LoadFile(m_path));
    EXPECT_EQ(saved.GetChildCount(), 2);
}
