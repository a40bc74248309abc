#pragma once

#include "designer/pages/ControlPages.h"
#include "designer/window/DesignerPanel.h"

// Shows the live controls that fit the selection: those for timers, those for crawls and rolls, or none.
class CServerTestWnd : public CFPWindow, public IDesignerPanel, private IObjectControl {
public:
    static constexpr int kPageId = 888;

    ~CServerTestWnd() override { DestroyWindow(); }

    void SetSelection(CSelection* selection) override;
    void RecalcLayout() override {}

protected:
    bool OnCreate() override;
    void OnTimer(int id) override;

private:
    // Shows that kind of page when everything selected is of that class.
    template <class Object, class Page>
    bool ShowPageFor();

    void ObjPlayEffect(uint64_t objectId) override;
    void ObjPause(uint64_t objectId) override;
    void ObjTmrCmd(uint64_t objectId, TimerCommandCode command, uint32_t data) override;

    CSelection* m_selection = nullptr;
    CWndHandle m_page; // its object belongs to its window, since a page may change the selection in its own handler
};
