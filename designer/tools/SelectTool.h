#pragma once

#include "designer/tools/EditTool.h"

class CActionMenu;

// Selects by clicks and by a rubber band, and moves the selection. Shift extends the selection and makes a move a
// copy; Ctrl selects inside a group and keeps a move to one axis. A right click during a move drops a copy.
class CSelectTool : public CEditTool {
public:
    using CEditTool::CEditTool;

    bool OnLButtonDown(uint32_t keys, CPoint point) override;
    bool OnMouseMove(uint32_t keys, CPoint point) override;
    bool OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnRButtonDown(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t keys, CPoint point) override;

private:
    enum class AxisLock { None, Vertical, Horizontal };

    CGfxObject* GetObjectAt(CPoint point) const;
    // False when the object is no group or none of its children lies there.
    bool SelectChildAt(CGfxObject& object, CPoint point);
    void SelectObject(CGfxObject& object, bool extend);
    void SelectInBand(const CRect& band, bool toggle);
    void ShowSelection();

    void BeginMove();
    void TrackMove(uint32_t keys, CPoint point);
    void FinishMove(CPoint point, bool duplicate);
    CPoint ApplyAxisLock(CPoint point) const;

    void FillObjectMenu(CActionMenu& menu, CGfxObject& object);

    CPoint m_pressPoint; // of either button
    AxisLock m_axisLock = AxisLock::None;
    bool m_mayMove = false; // the left button went down on an object and has not moved it yet
};
