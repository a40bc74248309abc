#include "playout/window/Autosave.h"

#include "platform/system/Priority.h"
#include "platform/window/WndHandle.h"
#include "common/foundation/SettingsStore.h"
#include "playout/app/Options.h"
#include "playout/engine/Engine.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

const uint32_t g_msgAutosaveSlice = RegisterWindowMessage("Castora_Autosave_Slice");

} // namespace

CAutosave::CAutosave(CPlayoutMainWnd& window) : m_window(window) {}

CAutosave::~CAutosave() {
    OnShutdown();
}

void CAutosave::OnShutdown() {
    m_snapshot.reset();
    if (m_writer.joinable())
        m_writer.join();
}

void CAutosave::OnSecond() {
    if (m_job && m_job->done)
        FinishJob();
    // A save by the operator counts as well.
    if (m_failing && !m_window.GetPlaylistList().IsModified())
        m_failing = false;
    ShowProblems();

    if (g_AutosaveInterval < 0 || ++m_seconds < g_AutosaveInterval)
        return;
    m_seconds = 0;
    if (!m_snapshot && !m_job)
        StartSnapshot();
}

void CAutosave::StartSnapshot() {
    CBlockItem& program = m_window.GetProgram();
    m_snapshotPath = program.GetFileName();
    if (m_snapshotPath.isEmpty() || !m_window.GetPlaylistList().IsModified())
        return;
    m_saveCount = CBlockItem::GetSaveCount();
    m_snapshot = std::make_unique<CProgramSnapshot>(program);
    // The second's other work has just been done: the control port and the window have their turn first.
    m_window.PostMessage(g_msgAutosaveSlice, 0, 0);
}

void CAutosave::OnMessage(uint32_t message, intptr_t, intptr_t) {
    if (message == g_msgAutosaveSlice && m_snapshot)
        ContinueSnapshot();
}

void CAutosave::ContinueSnapshot() {
    // Another program may have been opened meanwhile; its own changes wait for the next turn.
    if (m_window.GetProgram().GetFileName() != m_snapshotPath) {
        m_snapshot.reset();
        return;
    }
    if (m_snapshot->TakeSlice())
        StartWriting();
    else
        m_window.PostMessage(g_msgAutosaveSlice, 0, 0);
}

void CAutosave::StartWriting() {
    if (m_snapshot->IsReferenceOnly()) {
        m_snapshot.reset();
        return;
    }
    m_job = std::make_shared<Job>();
    m_job->path = m_snapshotPath;
    m_job->changeCount = m_snapshot->GetChangeCount();
    if (m_writer.joinable())
        m_writer.join();
    // The copy is large: it is put together, written and freed here rather than on the window thread.
    m_writer = std::jthread([job = m_job, snapshot = std::move(m_snapshot), saveCount = m_saveCount]() mutable {
        SetCurrentThreadName("Autosave");
        {
            const CXmlNode document = snapshot->TakeDocument(job->path);
            snapshot.reset();
            job->outcome = CBlockItem::SaveDocument(document, job->path, saveCount);
        }
        job->done = true;
    });
}

void CAutosave::FinishJob() {
    const std::shared_ptr<Job> job = std::exchange(m_job, nullptr);
    CBlockItem& program = m_window.GetProgram();
    using enum CBlockItem::SaveOutcome;
    if (job->outcome == Superseded)
        return;
    if (job->outcome == Failed) {
        if (!m_failing)
            m_window.LogViewText("Cannot save %s\n", job->path);
        m_failing = true;
        return;
    }
    m_failing = false;
    {
        // Changes made while the copy was written wait for the next save.
        const CItemLock lock(program);
        if (program.GetFileName() != job->path || program.GetChangeCount() != job->changeCount)
            return;
        program.AcceptChanges();
    }
    m_window.LogViewText("Program autosaved: %s\n", program.GetName());
    m_window.RedrawLists();
}

void CAutosave::ShowProblems() {
    QStringList problems;
    if (m_failing)
        problems += "PROGRAM NOT SAVED";
    if (g_Player.IsPlayLogFailing())
        problems += "PLAY LOG NOT WRITTEN";
    if (g_Settings && g_Settings->IsFailing())
        problems += "SETTINGS NOT SAVED";
    m_window.GetStatusBar().UpdateSaveField(problems.join(", "));
}
