#pragma once

#include "common/kit/XorDragFrame.h"
#include "designer/base/DibSurface.h"
#include "designer/editor/PageView.h"
#include "platform/window/Wnd.h"

class CDesignPage;
class CSelection;

// Sent to the parent: the selection changed, or the selection was moved at the key.
struct MotionPathNotify : NotifyHeader {
    enum Code { kSelectionChanged = 100, kMoved = 110 };
    CSelection* selection = nullptr;
};

// A second view of a page, which shows and moves its objects where their timelines have them at one motion key (see
// MotionOffsets.h) instead of at their rest positions. It selects, moves and band-selects by itself, and draws the
// selected objects' motion paths. Window thread only.
class CMotionPathEditor : public CWnd {
public:
    static constexpr int kHoldTimer = 1001;
    static constexpr int kHoldMs = 500;

    CMotionPathEditor();
    ~CMotionPathEditor() override { DestroyWindow(); }

    // The page is not owned.
    bool Create(CWnd* parent, int id, const CRect& rect, CDesignPage* page, uint32_t style = Style::VisibleChild);
    void SetPage(CDesignPage* page);
    void SetMotionKey(int key);
    int GetMotionKey() const { return m_key; }
    // The entry timelines' paths, or the exit ones.
    void SetPathMode(bool entry);
    void SetZoom(int percent);
    void SetGuides(const GuideSettings& guides);

    void RenderPage();
    PageView GetView() const { return {m_zoom, GetClientRect()}; }
    GfxPointF ClientToWorld(CPoint point) const { return GetView().ClientToWorld(point); }
    CPoint WorldToClient(GfxPointF point) const { return GetView().WorldToClient(point); }
    CRect WorldToClientRect(const GfxRectF& rect) const { return GetView().WorldToClientRect(rect); }

    QString GetClassName() const override { return "CKTZEditor"; }

protected:
    void OnSize(int, int) override { RenderPage(); }
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnTimer(int id) override;
    void OnCaptureLost() override;

private:
    enum class State { Idle, Moving, Selecting };
    enum class AxisLock { Free, Vertical, Horizontal };

    CSelection* GetSelection() const;
    CRect GetSelectionFrame() const;
    void BeginMove();
    CPoint ApplyAxisLock(CPoint point) const;
    void FinishMove(CPoint point);
    void FinishBand(bool toggle);
    void Report(int code);
    void DrawPaths(CDC& dc) const;

    CDesignPage* m_page = nullptr;
    int m_key = 0;
    bool m_entryPaths = false;
    int m_zoom = 100;
    GuideSettings m_guides = GuideSettings::Load();
    CDibSurface m_buffer;
    double m_renderMs = 0;
    State m_state = State::Idle;
    CPoint m_start;
    AxisLock m_lock = AxisLock::Free;
    CXorDragFrame m_dragFrame;
};
