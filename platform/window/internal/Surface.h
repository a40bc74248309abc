#pragma once

#include "platform/window/internal/WindowState.h"

// The widget that shows one window's retained picture.
class CSurface : public QWidget {
public:
    explicit CSurface(WindowState& state);
    // The top-level window that a native window shows; null for the toolkit's own.
    static WindowState::Ptr FindTopLevel(const QObject* nativeWindow);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void FollowDesktop(void (WindowState::*adopt)());

    WindowState& m_state;
};
