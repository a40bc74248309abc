#pragma once

#include "platform/window/internal/WindowState.h"

class QDropEvent;
class QKeyEvent;
class QMouseEvent;

// Takes the raw input of the layer's native windows before the toolkit's widgets see it, and injects it.
class CInputFilter : public QObject {
public:
    CInputFilter();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool FilterInput(WindowState& top, QEvent& event);
    bool FilterDrag(WindowState& top, QEvent& event);
    void OnMouse(WindowState& top, const QMouseEvent& event);
    static void OnKey(WindowState& top, const QKeyEvent& event);
    void OnDrag(WindowState& top, QDropEvent& event);
    void OnFocusWindowChanged(QWindow* window);
    bool IsSecondClick(const QMouseEvent& event);

    QTimer m_deactivation;
    std::optional<quint64> m_firstClickTime;
    QPoint m_firstClickPoint;
    CDataObject m_dragData;
};
