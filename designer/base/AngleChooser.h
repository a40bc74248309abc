#pragma once

#include "platform/window/Wnd.h"

// Picks one of eight directions, shown as dots on a circle. Angles are radians, clockwise from the right. The parent
// gets CommandCode::Clicked when a click has changed the angle.
class CMAngleChooser : public CWnd {
public:
    CMAngleChooser();

    bool Create(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id);
    QString GetClassName() const override { return "CMAngleChooser"; }

    void SetAngle(double radians);
    double GetAngle() const { return m_angle; }

protected:
    void OnPaint(CDC& dc) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;

private:
    CRect GetCircleBox() const;
    CRect GetDotRect(int dot) const;
    std::optional<int> FindDot(CPoint point) const;

    double m_angle = 0;
};
