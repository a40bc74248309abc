#pragma once

#include "platform/window/Wnd.h"

// Collects the places of a window's children and moves them all when it goes out of scope. Flags are PosFlag bits.
class CWndLayout {
public:
    static constexpr size_t kMaxMoves = 64; // further ones are dropped

    explicit CWndLayout(CWnd* parent);
    ~CWndLayout();
    CWndLayout(const CWndLayout&) = delete;
    CWndLayout& operator=(const CWndLayout&) = delete;

    // The parent's client size.
    int GetWidth() const { return m_size.cx; }
    int GetHeight() const { return m_size.cy; }

    // A window that does not exist is passed over.
    void AddWnd(const CWnd* window, int x, int y, int width, int height, uint32_t flags = 0);
    void AddItem(int id, int x, int y, int width, int height, uint32_t flags = 0);

private:
    struct Move {
        CWndHandle window;
        int x, y, width, height;
        uint32_t flags;
    };

    CWnd* m_parent;
    CSize m_size;
    std::vector<Move> m_moves;
};
