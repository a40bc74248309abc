#pragma once

#include "designer/DesignerAccess.h"
#include "designer/base/DesignerOptions.h"
#include "designer/base/DibSurface.h"
#include "designer/editor/KTZDropTarget.h"
#include "designer/editor/PageView.h"
#include "designer/tools/ToolTable.h"
#include "designer/window/DesignerPanel.h"
#include "platform/window/Wnd.h"

class CEditTool;

// The work area: shows the main window's current page, hands the mouse and the keys to the current tool, and runs the
// editing commands. "World" coordinates are page pixels.
class CKTZEditor : public CWnd, public IDesignerPanel {
public:
    static constexpr int kMinZoom = PageView::kMinZoom;
    static constexpr int kMaxZoom = PageView::kMaxZoom;

    // Takes its zoom and guides from the settings.
    CKTZEditor();
    ~CKTZEditor() override;

    bool Create(CWnd* parent, int id);
    QString GetClassName() const override { return "CKTZEditor"; }
    uint32_t OnGetDlgCode() const override { return DlgCode::WantArrows; }
    bool PreTranslateMessage(const InputMessage& message) override;

    CDesignPage& GetPage() const { return *GetCurrentPage(); }
    CSelection& GetSelection() const { return GetPage().GetSelection(); }
    void ShowPage(int) override { RenderAndRepaint(); }

    // Tools -----------------------------------------------------------------------------------------------------------

    // A tool that is replaced from inside its own handler lives until that returns.
    void SelectTool(ToolIndex index, bool focus);
    // From the message loop, unless another tool was chosen meanwhile.
    void PostSelectTool(ToolIndex index, bool focus);
    ToolIndex GetToolIndex() const { return m_toolIndex; }

    // The picture -----------------------------------------------------------------------------------------------------

    // In percent, brought into the range.
    void SetZoom(int percent);
    int GetZoom() const { return m_zoom; }
    const GuideSettings& GetGuides() const { return m_guides; }
    // Does not store them.
    void SetGuides(const GuideSettings& guides);

    // Draws the page into the buffer, from which painting only copies.
    void RenderPage();
    void RenderAndRepaint();
    // After a change made outside the commands: also has the panels show the selection anew.
    void Refresh();

    // Where the page lies in the client area, and how many client pixels a page pixel takes.
    PageView GetView() const;
    CRect GetViewRect() const;
    double GetScaleX() const;
    double GetScaleY() const;
    GfxPointF ClientToWorld(CPoint point) const;
    // Between the corners, in either order.
    GfxRectF ClientToWorldRect(CPoint first, CPoint second) const;
    CPoint WorldToClient(GfxPointF point) const;
    // At least a pixel wide and high.
    CRect WorldToClientRect(const GfxRectF& rect) const;

    // Editing ---------------------------------------------------------------------------------------------------------

    // Runs a command on the current page, with an undo step, after returning to the Select tool; a text tool stays
    // for a command that restyles its text, and no step is recorded then. When the page changed, `notify` has the
    // panels show the selection anew and `redraw` renders the page. False when the command did not apply or refused.
    bool ExecuteCommand(EditorCmdCode code, const EditorParams& params = {}, bool notify = true, bool redraw = true);
    // Does nothing when all of the selection is locked.
    void MoveSelection(float dx, float dy, bool duplicate);
    void ScaleSelection(double sx, double sy, GfxPointF origin);
    // On top, selected alone, and without an undo step.
    void AddObject(std::unique_ptr<CGfxObject> object);
    void Undo();
    void Redo();

    void Copy();
    void Paste();
    // Adds a text that shows an XML file through a template.
    void DropXmlText(CPoint point, const QString& file, const QString& templateText);

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnLButtonDblClk(uint32_t keys, CPoint point) override;
    void OnRButtonDown(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t keys, CPoint point) override;
    void OnCaptureLost() override;

private:
    // A copy of the pointer, which keeps the tool alive for the length of a call.
    std::shared_ptr<CEditTool> HoldTool() const { return m_tool; }
    bool HandleControlKey(int key);
    void StepHistory(bool (CDesignPage::*step)());

    CKTZDropTarget m_dropTarget{*this};
    std::shared_ptr<CEditTool> m_tool;
    ToolIndex m_toolIndex = ToolIndex::Select;
    int m_zoom = 100;
    GuideSettings m_guides = GuideSettings::Load();
    CDibSurface m_buffer;
    double m_renderMs = 0;
    bool m_pressed = false;
};
