#pragma once

#include "playout/model/ProgramSnapshot.h"
#include "playout/window/MainWndExtension.h"

#include <thread>

class CPlayoutMainWnd;

// Saves the main program by g_AutosaveInterval, when it has a file and unsaved changes. The window thread copies
// the program a slice at a time between its other messages, and a thread of its own writes the copy, so that a
// program of many thousand clips holds up neither the window nor the control port. While the program, the play log
// or the settings cannot be written, the status bar says so, until a save of it succeeds.
class CAutosave : public CMainWndExtension {
public:
    explicit CAutosave(CPlayoutMainWnd& window);
    // Waits for a write under way, so that no file is left half replaced.
    ~CAutosave() override;

    void OnSecond() override;
    void OnMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;
    void OnShutdown() override;

private:
    // What the writer hands back; read by the window thread once `done` is set.
    struct Job {
        QString path;
        uint32_t changeCount = 0;
        std::atomic<bool> done = false;
        CBlockItem::SaveOutcome outcome = CBlockItem::SaveOutcome::Failed;
    };

    void StartSnapshot();
    void ContinueSnapshot();
    void StartWriting();
    void FinishJob();
    void ShowProblems();

    CPlayoutMainWnd& m_window;
    int m_seconds = 0;
    bool m_failing = false;
    std::unique_ptr<CProgramSnapshot> m_snapshot;
    QString m_snapshotPath;
    uint64_t m_saveCount = 0;
    std::shared_ptr<Job> m_job;
    std::jthread m_writer;
};
