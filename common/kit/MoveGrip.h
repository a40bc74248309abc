#pragma once

#include "platform/window/Wnd.h"

// A splitter between two panes. While it is dragged the parent gets OnSize, and lays its panes out around it.
class MoveGrip : public CWnd {
public:
    static constexpr int kThickness = 2;

    ~MoveGrip() override { DestroyWindow(); }
    // A vertical grip moves left and right.
    bool Create(CWnd* parent, int id, int position, bool vertical);
    QString GetClassName() const override { return "MoveGrip"; }

    // Ignored unless minimum < maximum. The whole grip stays inside the range.
    void SetRange(int minimum, int maximum);
    void SetPos(int position);
    // The grip's near and far edges along the axis it moves on.
    int GetPos() const;
    int GetEndPos() const;
    // Takes the position stored under that key of "Grip", and stores it there again when it is destroyed.
    void RestorePos(const QString& key);

protected:
    void OnDestroy() override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;

private:
    static constexpr int kDefaultMaximum = 8192;

    QString m_key;
    int m_minimum = 0;
    int m_maximum = kDefaultMaximum;
    bool m_vertical = false;
};
