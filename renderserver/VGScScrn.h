#pragma once

#include "common/dialogs/PreviewWnd.h"

// The borderless window that shows the compositor's picture, usually on a second screen. The operator moves it by
// dragging anywhere inside, and resizes it at its edges.
class CVGScScrn : public CWnd {
public:
    // What the operator asks for with a right click, and by closing the window.
    std::function<void()> onMenu;
    std::function<void()> onClose;

    CVGScScrn() { SetBackgroundColor(0); }
    ~CVGScScrn() override { DestroyWindow(); }

    // Hidden, where it was when it was last destroyed.
    bool Create(CWnd* owner);
    QString GetClassName() const override { return "CVGScScrn"; }
    IPreviewSink& GetSink() { return m_picture; }

    void SetFrameSize(CSize size);
    void SetAspectPreserved(bool on);
    bool IsAspectPreserved() const { return m_preserveAspect; }
    // A locked window cannot be moved or resized with the mouse.
    void SetLocked(bool locked) { m_locked = locked; }
    bool IsLocked() const { return m_locked; }

    bool PreTranslateMessage(const InputMessage& message) override;
    HitArea OnNcHitTest(CPoint screenPoint) override;

private:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnClose() override;
    void OnSize(int width, int height) override;

    CPreviewWnd m_picture;
    CSize m_frameSize{720, 576};
    bool m_preserveAspect = true;
    bool m_locked = false;
};
