#pragma once

#include "common/kit/XorDragFrame.h"
#include "designer/editor/KTZEditor.h"
#include "designer/tools/FrameHandles.h"

enum class EditToolState { Idle, Moving, Selecting, Resizing, Cropping, Creating };

// What the mouse does in the work area. This base resizes and crops the selection by its handles, and moves or deletes
// it by the keys. Points are in the work area's client coordinates and `keys` are MouseKey bits.
class CEditTool {
public:
    explicit CEditTool(CKTZEditor& editor) : m_editor(editor) {}
    virtual ~CEditTool() = default;

    bool IsIdle() const { return m_state == EditToolState::Idle; }

    // These three answer whether they handled the event.
    virtual bool OnLButtonDown(uint32_t keys, CPoint point);
    virtual bool OnMouseMove(uint32_t keys, CPoint point);
    virtual bool OnLButtonUp(uint32_t keys, CPoint point);
    virtual void OnRButtonDown(uint32_t /*keys*/, CPoint /*point*/) {}
    virtual void OnRButtonUp(uint32_t /*keys*/, CPoint /*point*/) {}
    virtual bool PreTranslateMessage(const InputMessage& message);

    // Over the page's picture: the handles, the outlines of objects off the page, and the tags.
    virtual void DrawHandles(CDC& dc);
    // After a double click on a text, for a tool that edits texts.
    virtual bool BeginTextEdit(uint32_t /*keys*/, std::optional<CPoint> /*point*/) { return false; }
    // Gives up the drag that is under way, if any.
    virtual void CancelDrag() { EndDrag(); }
    // The tool is about to be replaced, or the work area to go.
    virtual void Deactivate() { CancelDrag(); }

protected:
    // Shows the drag anew, after the mouse or a modifier key has changed it.
    virtual void UpdateDrag();
    void BeginDrag(EditToolState state, const CRect& frame);
    void EndDrag();
    CRect GetSelectionFrame() const { return m_editor.WorldToClientRect(m_editor.GetSelection().GetShapeBounds()); }

    CKTZEditor& m_editor;
    EditToolState m_state = EditToolState::Idle;
    CXorDragFrame m_dragFrame;

private:
    struct HandleHit {
        FrameHandle handle;
        CRect frame;
        int cropEntry = -1; // of the selection; -1 for a handle of the whole selection
    };

    bool IsDraggingHandle() const { return m_state == EditToolState::Resizing || m_state == EditToolState::Cropping; }
    // What the crop leaves of the object; nothing for one that cannot be cropped.
    std::optional<CRect> GetVisibleFrame(const CSelectionItem& item) const;
    std::optional<HandleHit> HitTestHandles(CPoint point) const;
    void FinishResize();
    void FinishCrop();
    bool HandleIdleKey(int key);
    void DrawSelection(CDC& dc) const;

    CHandleDrag m_handleDrag;
    int m_cropEntry = -1;
};
