#pragma once

#include "platform/window/Wnd.h"

class CMkProgressBar : public CWnd {
public:
    bool Create(CWnd* parent, int id) { return CreateWnd({}, Style::VisibleChild, {}, parent, id); }
    QString GetClassName() const override { return "CMkProgressBar"; }

    // In either order. The position always stays inside the range.
    void SetRange(int64_t first, int64_t second);
    void SetPos(int64_t position);

private:
    void OnPaint(CDC& dc) override;

    int64_t m_minimum = 0;
    int64_t m_maximum = 0;
    int64_t m_position = 0;
};
