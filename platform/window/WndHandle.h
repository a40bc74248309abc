#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class CWnd;

// Message numbers from here up are the programs' own.
constexpr uint32_t kUserMessage = 0x400;

// The number of a named message in this process. Any thread may call, also before main.
uint32_t RegisterWindowMessage(const QString& name);

// A weak reference to one window. It is empty once that window is destroyed, even when its object is created again.
// Hold one across anything that may destroy a window: a command sent to the parent, a menu, a dialog.
class CWndHandle {
public:
    CWndHandle() = default;
    CWndHandle(const CWnd* window);

    // Window thread only.
    CWnd* Get() const;
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(Get());
    }
    CWnd* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Any thread. Queued in order for the window thread, and dropped when the window is gone by then.
    void Post(std::function<void()> action) const;
    void PostMessage(uint32_t message, intptr_t wParam = 0, intptr_t lParam = 0) const;

    uint32_t GetId() const { return m_id; }
    bool operator==(const CWndHandle&) const = default;

private:
    uint32_t m_id = 0;
};
