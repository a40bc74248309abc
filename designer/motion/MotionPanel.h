#pragma once

#include "common/kit/MkButton.h"
#include "designer/motion/MotionPathEditor.h"
#include "designer/motion/MotionTree.h"
#include "designer/motion/TimeRuler.h"

// Where a page's objects stand along their entry or exit paths: a small view at the ruler's time, the ruler, and the
// objects with their keys. Window thread only.
class CMotionPanel : public CWnd {
public:
    enum ChildId { kPreview = 2000, kRuler, kTree, kInOut, kTime };
    static constexpr int kSpan = 5000; // milliseconds on the ruler

    // The page is not owned. Without a rectangle 300 x 300.
    bool Create(CWnd* parent, int id, CDesignPage* page, const std::optional<CRect>& rect = std::nullopt,
                uint32_t style = Style::VisibleChild);
    // After the page changed.
    void Refresh();
    bool IsShowingEntry() const { return m_entry; }

    CTimeRuler& GetRuler() { return m_ruler; }
    CMotionPathEditor& GetPreview() { return m_preview; }
    CMotionTree& GetTree() { return m_tree; }

    QString GetClassName() const override { return "D_Panel_Motion"; }

private:
    bool OnCreate() override;
    void OnSize(int width, int height) override;
    bool OnCommand(int id, int code, CWnd* sender) override;
    intptr_t OnNotify(NotifyHeader& record) override;
    void OnCtlColor(CWnd& control, ControlColors& colors) override;
    void ShowDirection();

    CDesignPage* m_page = nullptr;
    bool m_entry = true;
    CMotionPathEditor m_preview;
    CMkButton m_inOut;
    CStatic m_time;
    CTimeRuler m_ruler;
    CMotionTree m_tree;
};
