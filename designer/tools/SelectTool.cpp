#include "designer/tools/SelectTool.h"

#include "designer/base/ActionMenu.h"
#include "designer/editor/ObjectClipboard.h"

namespace {

constexpr int kMoveThreshold = 4;
constexpr int kLeastBandSide = 4;

struct Conversion {
    const char* text;
    GfxObjectType kind;
    EditorCmdCode command;
};

constexpr Conversion kConversions[] = {
    {"Convert to text", GfxObjectType::Text, EditorCmdCode::ConvertToText},
    {"Convert to crawl", GfxObjectType::Crawl, EditorCmdCode::ConvertToCrawl},
    {"Convert to roll", GfxObjectType::Roll, EditorCmdCode::ConvertToRoll},
};

} // namespace

CGfxObject* CSelectTool::GetObjectAt(CPoint point) const {
    return HitTestObjects(m_editor.GetPage().GetObjects(), m_editor.ClientToWorld(point));
}

void CSelectTool::ShowSelection() {
    m_editor.RedrawWindow();
    UpdatePageBarsOfCurrent();
}

bool CSelectTool::OnLButtonDown(uint32_t keys, CPoint point) {
    m_mayMove = false;
    if (CEditTool::OnLButtonDown(keys, point) || !IsIdle())
        return true;
    m_pressPoint = point;
    CGfxObject* object = GetObjectAt(point);
    m_mayMove = object != nullptr;
    if (!object)
        BeginDrag(EditToolState::Selecting, CRect::FromSize(point, {}));
    else if (!(keys & MouseKey::Ctrl) || !SelectChildAt(*object, point))
        SelectObject(*object, keys & MouseKey::Shift);
    return true;
}

bool CSelectTool::SelectChildAt(CGfxObject& object, CPoint point) {
    const auto* group = dynamic_cast<const CGfxGroup*>(&object);
    const GfxPointF world = m_editor.ClientToWorld(point);
    const GfxPointF origin = object.GetPosition();
    CGfxObject* child = group ? HitTestObjects(group->GetObjects(), {world.x - origin.x, world.y - origin.y}) : nullptr;
    if (!child)
        return false;
    m_editor.GetSelection().Clear();
    m_editor.GetSelection().AddWithOffset(child, origin);
    ShowSelection();
    return true;
}

void CSelectTool::SelectObject(CGfxObject& object, bool extend) {
    CSelection& selection = m_editor.GetSelection();
    if (extend && selection.AllIn(m_editor.GetPage().GetObjects()))
        selection.Toggle(&object);
    else if (selection.IndexOf(&object) < 0)
        selection.SelectOnly(&object);
    else
        return;
    ShowSelection();
}

void CSelectTool::SelectInBand(const CRect& band, bool toggle) {
    CSelection& selection = m_editor.GetSelection();
    const GfxObjectList& objects = m_editor.GetPage().GetObjects();
    const bool isBand = band.Width() >= kLeastBandSide && band.Height() >= kLeastBandSide;
    // A group's child is only ever selected alone.
    if (!toggle || (isBand && !selection.AllIn(objects)))
        selection.Clear();
    for (const auto& object : objects) {
        const CRect frame = m_editor.WorldToClientRect(object->GetShapeBounds());
        if (isBand && band.Contains(frame.TopLeft()) && band.Contains(frame.BottomRight()))
            selection.Toggle(object.get());
    }
    ShowSelection();
}

bool CSelectTool::OnMouseMove(uint32_t keys, CPoint point) {
    if (CEditTool::OnMouseMove(keys, point))
        return true;
    const CPoint distance = point - m_pressPoint;
    if (m_mayMove && m_editor.HasCapture() && std::hypot(distance.x, distance.y) > kMoveThreshold)
        BeginMove();
    if (m_state == EditToolState::Moving)
        TrackMove(keys, point);
    else if (m_state == EditToolState::Selecting)
        m_dragFrame.MoveCorner(point);
    return true;
}

bool CSelectTool::OnLButtonUp(uint32_t keys, CPoint point) {
    m_mayMove = false;
    if (m_state == EditToolState::Moving) {
        FinishMove(point, keys & MouseKey::Shift);
    } else if (m_state == EditToolState::Selecting) {
        EndDrag();
        SelectInBand(CRect{m_pressPoint.x, m_pressPoint.y, point.x, point.y}.Normalized(), keys & MouseKey::Shift);
    } else {
        CEditTool::OnLButtonUp(keys, point);
    }
    SetCursor(Cursor::Arrow);
    return true;
}

void CSelectTool::BeginMove() {
    m_mayMove = false;
    CSelection& selection = m_editor.GetSelection();
    const auto unlocked = std::ssize(selection.GetUnlockedObjects());
    if (unlocked == 0)
        return;
    if (unlocked < selection.GetCount()) {
        selection.RemoveLocked();
        ShowSelection();
    }
    m_axisLock = AxisLock::None;
    BeginDrag(EditToolState::Moving, GetSelectionFrame());
}

void CSelectTool::TrackMove(uint32_t keys, CPoint point) {
    const CPoint distance = point - m_pressPoint;
    m_axisLock = !(keys & MouseKey::Ctrl)                      ? AxisLock::None
                 : std::abs(distance.x) < std::abs(distance.y) ? AxisLock::Vertical
                                                               : AxisLock::Horizontal;
    m_dragFrame.MoveTo(GetSelectionFrame().Translated(ApplyAxisLock(point) - m_pressPoint));
    SetCursor(keys & MouseKey::Shift ? Cursor::DragCopy : Cursor::SizeAll);
}

CPoint CSelectTool::ApplyAxisLock(CPoint point) const {
    return {m_axisLock == AxisLock::Vertical ? m_pressPoint.x : point.x,
            m_axisLock == AxisLock::Horizontal ? m_pressPoint.y : point.y};
}

void CSelectTool::FinishMove(CPoint point, bool duplicate) {
    EndDrag();
    const GfxPointF from = m_editor.ClientToWorld(m_pressPoint);
    const GfxPointF to = m_editor.ClientToWorld(ApplyAxisLock(point));
    m_editor.MoveSelection(to.x - from.x, to.y - from.y, duplicate);
}

void CSelectTool::OnRButtonDown(uint32_t, CPoint point) {
    if (m_state == EditToolState::Moving) {
        FinishMove(point, true);
        m_pressPoint = point;
        BeginMove();
    } else if (IsIdle()) {
        m_pressPoint = point;
    }
}

void CSelectTool::OnRButtonUp(uint32_t, CPoint point) {
    if (!IsIdle())
        return;
    CActionMenu menu;
    CGfxObject* object = GetObjectAt(point);
    if (object && object == GetObjectAt(m_pressPoint))
        FillObjectMenu(menu, *object);
    else if (IsDesignerClipboardAvailable())
        menu.Add("Paste\tCtrl+V", [this] { m_editor.Paste(); });
    menu.Track(m_editor.ClientToScreen(point));
}

void CSelectTool::FillObjectMenu(CActionMenu& menu, CGfxObject& object) {
    menu.AddIf(false, "Object", [] {});
    menu.AddSeparator();
    if (object.IsLocked())
        menu.Add("Unlock Position", [&object] { object.SetFlags(0, CGfxObject::kPositionLocked); });
    else
        menu.Add("Lock Position", [&object] { object.SetFlags(CGfxObject::kPositionLocked, 0); });

    if (std::ranges::find(kConversions, object.GetType(), &Conversion::kind) == std::end(kConversions))
        return;
    for (const Conversion& conversion : kConversions) {
        if (conversion.kind != object.GetType())
            menu.Add(conversion.text, [this, &conversion] { m_editor.ExecuteCommand(conversion.command); });
    }
}
