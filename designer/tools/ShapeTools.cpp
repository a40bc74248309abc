#include "designer/tools/ShapeTools.h"

#include "graphics/objects/GfxTimer.h"

bool CCreateTool::OnLButtonDown(uint32_t, CPoint point) {
    if (IsIdle()) {
        m_pressPoint = m_pointer = point;
        Press();
    }
    return true;
}

bool CCreateTool::OnMouseMove(uint32_t, CPoint point) {
    m_pointer = point;
    UpdateDrag();
    SetCursor(Cursor::Cross);
    return true;
}

bool CCreateTool::OnLButtonUp(uint32_t, CPoint point) {
    m_pointer = point;
    Release();
    m_editor.SelectTool(ToolIndex::Select, true);
    return true;
}

CPoint CFrameTool::GetDragEnd() const {
    if (!IsCtrlDown())
        return m_pointer;
    const CPoint distance = m_pointer - m_pressPoint;
    const int side = std::max(std::abs(distance.x), std::abs(distance.y));
    return m_pressPoint + CPoint{distance.x < 0 ? -side : side, distance.y < 0 ? -side : side};
}

void CFrameTool::Press() {
    BeginDrag(EditToolState::Creating, CRect::FromSize(m_pressPoint, {}));
}

void CFrameTool::UpdateDrag() {
    if (!IsIdle())
        m_dragFrame.MoveCorner(GetDragEnd());
}

void CFrameTool::Release() {
    const CPoint end = GetDragEnd();
    const bool hasFrame = !IsIdle() && end.x != m_pressPoint.x && end.y != m_pressPoint.y;
    EndDrag();
    if (!hasFrame)
        return;
    std::unique_ptr<CGfxObject> object = CreateObject();
    object->SetRect(m_editor.ClientToWorldRect(m_pressPoint, end));
    m_editor.AddObject(std::move(object));
}

void CLineTool::ToggleRubberLine() const {
    CClientDC dc(&m_editor);
    dc.SetDrawMode(DrawMode::NotXor);
    dc.MoveTo(m_pressPoint.x, m_pressPoint.y);
    dc.LineTo(m_lineEnd.x, m_lineEnd.y);
}

void CLineTool::Press() {
    m_state = EditToolState::Creating;
    m_lineEnd = m_pressPoint;
}

void CLineTool::UpdateDrag() {
    if (IsIdle())
        return;
    ToggleRubberLine();
    m_lineEnd = m_pointer;
    ToggleRubberLine();
}

void CLineTool::Release() {
    if (IsIdle())
        return;
    EndDrag();
    using enum GfxLineDirection;
    const bool up = m_pointer.y < m_pressPoint.y;
    auto line = std::make_unique<CGfxLine>();
    line->SetRect(m_editor.ClientToWorldRect(m_pressPoint, m_pointer));
    line->SetDirection(m_pointer.x < m_pressPoint.x ? (up ? LeftUp : LeftDown) : (up ? RightUp : RightDown));
    m_editor.AddObject(std::move(line));
}

void CClickTool::Press() {
    const GfxPointF position = m_editor.ClientToWorld(m_pressPoint);
    std::unique_ptr<CGfxObject> object = CreateGfxObject(m_kind);
    object->SetPosition(position.x, position.y);
    // A timer takes its size from its digits, which it draws only when asked; the pages show that size at once.
    if (auto* timer = dynamic_cast<CGfxTimer*>(object.get()))
        timer->RenderGlyphs();
    m_editor.AddObject(std::move(object));
}
