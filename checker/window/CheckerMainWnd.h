#pragma once

#include "checker/tasks/QcRunner.h"
#include "checker/window/MkProgressBar.h"
#include "checker/window/QcTaskList.h"
#include "common/kit/MoveGrip.h"
#include "common/kit/ToolBarCtrl.h"
#include "common/kit/WDlgClass.h"
#include "common/kit/XTree.h"

class CMPopupMenu;

// Probexa's window: the clips above, the findings of the selected one below.
class CCheckerMainWnd : public CWDlgClass {
public:
    enum ControlId {
        kFileMenu = 120,
        kClearMenu = 122,
        kHelpMenu = 130,
        kVersion = 150,
        kBusy,
        kClock = 155,
        kTaskList = 450,
        kFindings,
        kProgress = 500,
        kSplitter = 601,
        kCheckAll,
        kCheckSelected,
        kToolBar = 1050,
    };

    // A batch checks all the tasks by itself and then closes the window.
    CCheckerMainWnd(CQcTaskArray& tasks, bool batch);
    ~CCheckerMainWnd() override { DestroyWindow(); }

private:
    enum TimerId { kClockTimer = 700, kCheckTimer };

    void OnInitDialog() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    void OnTimer(int id) override;
    intptr_t OnNotify(NotifyHeader& record) override;
    void OnClose() override { EndDialog(kIdOk); }
    void OnCancel() override {}
    void OnDefaultOK() override {}

    void CreateBars();
    int TrackMenu(const CMPopupMenu& menu, int button) const;
    void OnFileMenu();
    void OnClearMenu();
    void OnHelpMenu();
    void OpenClips();
    void FollowCheck();
    void ShowSelectedFindings();

    CQcTaskArray& m_tasks;
    const bool m_batch;
    CQcRunner m_runner{m_tasks};
    bool m_shownBusy = false;

    CMToolBarCtrl m_menuBar;
    CMToolBarCtrl m_checkBar;
    CMToolBarCtrl m_statusBar;
    CQcTaskList m_list{m_tasks};
    CMkProgressBar m_progress;
    MoveGrip m_splitter;
    CxTree m_findings;
};
