#pragma once

#include "platform/window/Bitmap.h"
#include "platform/window/WndHandle.h"

#include <mutex>

// Hands a window the newest frame from another thread. The producer never waits for the window, and frames that the
// window had no time to paint are dropped.
class CPictureSlot {
public:
    // The window to invalidate when a frame arrives; its OnPaint draws Get().
    void SetWindow(CWndHandle window);
    // Any thread.
    void Put(const CBitmap& picture);
    CBitmap Get() const;

private:
    mutable std::mutex m_lock;
    CWndHandle m_window;
    CBitmap m_picture;
    std::shared_ptr<std::atomic<bool>> m_announced = std::make_shared<std::atomic<bool>>(false);
};
