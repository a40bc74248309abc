#pragma once

#include "common/kit/TabCtrlSm.h"
#include "common/kit/WDlgClass.h"

// A tab strip with a page under each tab. Only the selected page has a window: it is created when its tab is chosen
// and destroyed when another is. The page objects stay their owner's, unless TabFlag::DeletePages says otherwise.
class CMTabContainer : public CMTabCtrlSm {
public:
    static constexpr int kPageId = 760;

    // Sent to the container, this message goes on to every page that has a window.
    static uint32_t GetUpdateMessage();
    void BroadcastUpdate(intptr_t wParam, intptr_t lParam = 0);

    // The first page is selected.
    void AddPage(CWDlgClass* page, const QString& title, int id = -1);
    void AddStaticPage(CWnd* page, const QString& title, int id = -1);
    void AddNestedTabs(CMTabCtrlSm* page, const QString& title, int id = -1);
    void InsertPage(int index, CWnd* page, PageKind kind, const QString& title, int id = -1);
    CWnd* GetPage(int index) const;

    void RemoveTab(int index) override;
    void RemoveTabById(int id) { RemoveTab(FindTabById(id)); }
    // Destroys the page windows and removes all tabs.
    void DestroyPages();

protected:
    virtual void PositionPage();
    bool CanSelect(int index) override;
    void OnSelChanged(int index) override;

    bool OnCreate() override;
    void OnSize(int width, int height) override;
    intptr_t WindowProc(uint32_t message, intptr_t wParam, intptr_t lParam) override;

private:
    void ShowSelectedPage();
    void CreatePageWindow(CWnd& page, PageKind kind);
};
