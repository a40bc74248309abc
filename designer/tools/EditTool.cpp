#include "designer/tools/EditTool.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;

bool IsOffPage(const GfxRectF& bounds) {
    return bounds.x > float(g_World.width) || bounds.y > float(g_World.height) || bounds.x + bounds.width < 0 ||
           bounds.y + bounds.height < 0;
}

} // namespace

void CEditTool::BeginDrag(EditToolState state, const CRect& frame) {
    m_state = state;
    m_dragFrame.Start(&m_editor, frame.TopLeft());
    m_dragFrame.MoveTo(frame);
}

void CEditTool::EndDrag() {
    if (IsIdle())
        return;
    m_dragFrame.End();
    m_state = EditToolState::Idle;
    m_editor.Invalidate();
}

void CEditTool::UpdateDrag() {
    if (IsDraggingHandle())
        m_dragFrame.MoveTo(m_handleDrag.GetResult(GetModifierKeys()));
}

std::optional<CRect> CEditTool::GetVisibleFrame(const CSelectionItem& item) const {
    GfxCrop crop;
    if (!item.object->GetCropRect(crop))
        return std::nullopt;
    return m_editor.WorldToClientRect(crop.Apply(item.GetShapeBounds()));
}

std::optional<CEditTool::HandleHit> CEditTool::HitTestHandles(CPoint point) const {
    const CSelection& selection = m_editor.GetSelection();
    if (selection.IsEmpty())
        return std::nullopt;
    const CRect frame = GetSelectionFrame();
    for (const FrameHandle handle : kFrameHandles) {
        if (!frame.IsEmpty() && handle.GetSquare(frame, kFrameHandleReach).Contains(point))
            return HandleHit{handle, frame};
    }
    for (int entry = 0; entry < selection.GetCount(); ++entry) {
        const CRect visible = GetVisibleFrame(selection.GetItem(entry)).value_or(CRect{});
        for (const FrameHandle handle : kCropHandles) {
            if (!visible.IsEmpty() && handle.GetSquare(visible, kCropHandleReach).Contains(point))
                return HandleHit{handle, visible, entry};
        }
    }
    return std::nullopt;
}

bool CEditTool::OnLButtonDown(uint32_t, CPoint point) {
    const std::optional<HandleHit> hit = IsIdle() ? HitTestHandles(point) : std::nullopt;
    if (!hit)
        return false;
    SetCursor(hit->handle.GetCursor());
    m_handleDrag = {hit->handle, hit->frame};
    m_cropEntry = hit->cropEntry;
    BeginDrag(m_cropEntry < 0 ? EditToolState::Resizing : EditToolState::Cropping, hit->frame);
    UpdateDrag();
    return true;
}

bool CEditTool::OnMouseMove(uint32_t keys, CPoint point) {
    if (IsDraggingHandle()) {
        SetCursor(m_handleDrag.GetHandle().GetCursor());
        m_handleDrag.Track(point, GetModifierKeys());
        UpdateDrag();
        return true;
    }
    const std::optional<HandleHit> hit = IsIdle() && !(keys & MouseKey::Left) ? HitTestHandles(point) : std::nullopt;
    if (hit)
        SetCursor(hit->handle.GetCursor());
    return hit.has_value();
}

bool CEditTool::OnLButtonUp(uint32_t, CPoint) {
    if (!IsDraggingHandle())
        return false;
    const bool cropping = m_state == EditToolState::Cropping;
    EndDrag();
    if (cropping)
        FinishCrop();
    else
        FinishResize();
    return true;
}

void CEditTool::FinishResize() {
    if (const auto scale = m_handleDrag.GetScale(GetModifierKeys())) {
        const GfxRectF bounds = UnionShapeBounds(m_editor.GetSelection().GetObjects());
        m_editor.ScaleSelection(scale->first, scale->second, m_handleDrag.GetScaleOrigin(bounds));
    }
}

void CEditTool::FinishCrop() {
    const CSelection& selection = m_editor.GetSelection();
    GfxCrop crop;
    if (m_cropEntry >= selection.GetCount() || !selection.GetAt(m_cropEntry)->GetCropRect(crop))
        return;
    const CRect shape = m_editor.WorldToClientRect(selection.GetItem(m_cropEntry).GetShapeBounds());
    m_editor.ExecuteCommand(EditorCmdCode::Crop,
                            CropParams{m_cropEntry, m_handleDrag.ApplyCrop(crop, shape, GetModifierKeys())});
}

bool CEditTool::PreTranslateMessage(const InputMessage& message) {
    if (message.kind != InputKind::KeyDown && message.kind != InputKind::KeyUp)
        return false;
    if (message.key == Key::Control || message.key == Key::Shift || message.key == Key::Alt) {
        UpdateDrag();
        return true;
    }
    return message.kind == InputKind::KeyDown && IsIdle() && !(message.modifiers & Modifier::Alt) &&
           HandleIdleKey(message.key);
}

bool CEditTool::HandleIdleKey(int key) {
    const int dx = (key == Key::Right) - (key == Key::Left);
    const int dy = (key == Key::Down) - (key == Key::Up);
    if (dx != 0 || dy != 0)
        m_editor.MoveSelection(float(dx), float(dy), false);
    else if (key == Key::Delete)
        m_editor.ExecuteCommand(EditorCmdCode::Delete);
    else
        return false;
    return true;
}

void CEditTool::DrawHandles(CDC& dc) {
    if (IsIdle() && !m_editor.GetSelection().IsEmpty())
        DrawSelection(dc);

    dc.SetFont(CFont::Small());
    dc.SetTextColor(kWhite);
    dc.SetBkColor(0);
    for (const auto& object : m_editor.GetPage().GetObjects()) {
        if (!object)
            continue;
        if (const GfxRectF bounds = object->GetShapeBounds(); IsOffPage(bounds))
            dc.FrameRect(m_editor.WorldToClientRect(bounds), kWhite);
        if (g_ShowTags)
            DrawTags(dc, *object, {}, m_editor.GetView());
    }
}

void CEditTool::DrawSelection(CDC& dc) const {
    DrawHandleSquares(dc, kFrameHandles, GetSelectionFrame(), kFrameHandleReach);
    for (const CSelectionItem& item : m_editor.GetSelection().GetItems()) {
        if (const std::optional<CRect> visible = GetVisibleFrame(item)) {
            dc.FrameRect(*visible, kWhite);
            DrawHandleSquares(dc, kCropHandles, *visible, kCropHandleReach);
        }
    }
}

