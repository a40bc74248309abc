#pragma once

#include "playout/pages/FileInfoWnd.h"
#include "playout/pages/LiveInputsWnd.h"
#include "playout/pages/LocateWnd.h"
#include "playout/pages/SearchDlg.h"
#include "playout/pages/SystemStatsWnd.h"
#include "playout/window/MainWndExtension.h"

class CPlayoutMainWnd;

// The pages of the tab strip under the main window's lists, and what the window tells them.
class CStatusPages final : public CMainWndExtension {
public:
    explicit CStatusPages(CPlayoutMainWnd& window);

    void OnCreateControls() override;
    void OnPlayerStatus(const PlayerStatus& status) override { m_play.UpdateFromStatus(status); }
    void OnClipSelected(const CClipItem* clip) override { m_fileInfo.SetClip(clip); }

    CLocateWnd& GetPlayPage() { return m_play; }
    CLiveInputsWnd& GetLiveInputsPage(int index) { return index == 0 ? m_firstInputs : m_secondInputs; }
    CSystemStatsWnd& GetSystemPage() { return m_system; }
    CFileInfoWnd& GetFileInfoPage() { return m_fileInfo; }
    CSearchDlg& GetSearchPage() { return m_search; }

private:
    CPlayoutMainWnd& m_window;
    CLocateWnd m_play;
    CLiveInputsWnd m_firstInputs{0, CLiveInputsWnd::kInputsPerPage};
    CLiveInputsWnd m_secondInputs{CLiveInputsWnd::kInputsPerPage, CLiveInputsWnd::kInputsPerPage};
    CSystemStatsWnd m_system;
    CFileInfoWnd m_fileInfo;
    CSearchDlg m_search;
};
