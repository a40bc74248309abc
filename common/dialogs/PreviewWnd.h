#pragma once

#include "media/core/PreviewSink.h"
#include "media/core/XFrameShrinker.h"
#include "platform/window/PictureSlot.h"
#include "platform/window/Wnd.h"

#include <array>
#include <span>

// Shows the frames of an output, stretched over the window. The delivering thread shrinks each one straight into a
// picture that the window shows as it is, so the window thread neither scales nor copies. Take the sink away from the
// output before the object dies; its window may go at any time.
class CPreviewWnd : public CWnd, public IPreviewSink {
public:
    ~CPreviewWnd() override { DestroyWindow(); }

    // A popup is a resizable window of its own, owned by the parent and placed in screen coordinates.
    void SetPopup(bool popup) { m_popup = popup; }
    bool IsPopup() const { return m_popup; }
    // Called when the user closes the popup, before its window goes.
    void SetCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

    // False without a parent.
    bool Create(CWnd* parent, int id, const CRect& rect = {0, 0, 32, 32});
    QString GetClassName() const override { return "XDPreview"; }
    // Where the window is, or last was, on the screen.
    const CRect& GetLastWindowRect() const { return m_windowRect; }

    int DeliverFrame(const CXAVFrame& frame, RefTime time, RefTime duration) override;

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnClose() override;
    void OnSize(int width, int height) override;
    void OnMove() override { m_windowRect = GetWindowRect(); }
    void OnEraseBkgnd(CDC&) override {}
    void OnPaint(CDC& dc) override;

private:
    // One of the pictures that the window no longer holds, of that size.
    CBitmap& TakeFreePicture(CSize size);
    // For a frame that the shrinker leaves to the scaler: scaled aside, then copied into the window's picture, so
    // that no picture is allocated for a frame. False, with nothing written, where the scaler fails.
    bool ScaleInto(std::span<uint32_t> pixels, CSize size, const CXAVFrame& frame);

    bool m_popup = false;
    std::function<void()> m_closeHandler;
    CRect m_windowRect;

    std::atomic<CSize> m_clientSize;
    CPictureSlot m_picture;

    // For the delivering thread. The slot holds the newest picture and the window may still show the one before, so
    // a third is free to be written.
    CXFrameShrinker m_scaler;
    CXAVFrame m_scaled; // for a frame that the shrinker leaves to the scaler
    std::array<CBitmap, 3> m_pictures;
};
