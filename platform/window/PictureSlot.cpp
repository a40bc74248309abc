#include "platform/window/PictureSlot.h"

#include "platform/window/Wnd.h"

void CPictureSlot::SetWindow(CWndHandle window) {
    const std::lock_guard lock(m_lock);
    m_window = window;
    // An announcement to the previous window may have been dropped with it.
    *m_announced = false;
}

void CPictureSlot::Put(const CBitmap& picture) {
    const std::lock_guard lock(m_lock);
    m_picture = picture;
    if (m_announced->exchange(true))
        return;
    m_window.Post([window = m_window, announced = m_announced] {
        *announced = false;
        window->Invalidate();
    });
}

CBitmap CPictureSlot::Get() const {
    const std::lock_guard lock(m_lock);
    return m_picture;
}
