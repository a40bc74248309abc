#include "common/tree/NameValueList.h"
#include "playout/app/FileTypes.h"
#include "playout/app/MainIni.h"
#include "playout/app/MessageBoxes.h"
#include "playout/automation/MosServer.h"
#include "playout/model/ProgramEdits.h"
#include "playout/view/ProgramView.h"

namespace {

constexpr char kCounterKeys[] = "Timer";
constexpr char kLastProgramKey[] = "Last Program";
constexpr char kLastPlaylistKey[] = "Last Playlist";

} // namespace

void CProgramView::LoadSettings() {
    m_settingsLoaded = true;
    m_counters.LoadModes(m_optionsSection, kCounterKeys);
    if (const QString program = GetMainIniString(m_optionsSection, kLastProgramKey); program.isEmpty())
        LoadLastPlaylist(GetMainIniString(m_optionsSection, kLastPlaylistKey));
    else if (m_program.LoadFile(program))
        ShowNewProgram();
    else
        LogViewText("Cannot load %s\n", program);
}

void CProgramView::LoadLastPlaylist(const QString& path) {
    auto playlist = std::make_unique<CBlockItem>();
    if (!playlist->LoadFile(path))
        return;
    {
        const CItemLock lock(m_program);
        ProgramEdits::InsertAt(m_program, 0, std::move(playlist));
        m_program.AcceptChanges();
    }
    ShowNewProgram();
}

void CProgramView::SaveSettings() const {
    if (!m_settingsLoaded)
        return;
    m_counters.SaveModes(m_optionsSection, kCounterKeys);
    const CBlockItem* const playlist = GetShownPlaylist();
    WriteMainIniString(m_optionsSection, kLastProgramKey, m_program.GetFileName());
    WriteMainIniString(m_optionsSection, kLastPlaylistKey, playlist ? playlist->GetFileName() : QString());
}

bool CProgramView::SaveProgram() {
    const QString path = m_program.GetFileName();
    if (path.isEmpty())
        return SaveProgramAs();
    if (!m_program.SaveFile(path)) {
        ReportSaveFailure(GetDialogOwner(), path);
        return false;
    }
    LogViewText("Program saved: %s\n", m_program.GetName());
    UpdateProgramButtons();
    RedrawLists();
    return true;
}

bool CProgramView::SaveProgramAs() {
    const QString oldPath = m_program.GetFileName();
    const FileOutcome outcome = g_FileTypes.SaveProgramAs(m_program, GetDialogOwner());
    if (outcome.HasFailed())
        ReportSaveFailure(GetDialogOwner(), outcome.path);
    if (!outcome)
        return false;
    LogViewText("Program saved as: %s\n", m_program.GetName());
    UpdateProgramButtons();
    RedrawLists();
    if (outcome.path != oldPath) {
        CNameValueList properties;
        properties.Add("File", outcome.path);
        properties.Add("Name", m_program.GetName());
        MosSendItemPropertyList(m_program, properties);
    }
    return true;
}

bool CProgramView::AskSaveProgram() {
    if (!m_playlistList.IsModified())
        return true;
    const int answer =
        AskYesNoCancel(GetDialogOwner(), "You have unsaved changes in the program. Do you want to save?");
    return answer == kIdNo || (answer == kIdYes && SaveProgram());
}
