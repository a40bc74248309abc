#include "common/kit/WndLayout.h"

CWndLayout::CWndLayout(CWnd* parent) : m_parent(parent), m_size(parent ? parent->GetClientRect().Size() : CSize()) {}

CWndLayout::~CWndLayout() {
    for (const Move& move : m_moves) {
        if (move.window)
            move.window->SetWindowPos(move.x, move.y, move.width, move.height, move.flags);
    }
}

void CWndLayout::AddWnd(const CWnd* window, int x, int y, int width, int height, uint32_t flags) {
    if (window && window->IsWindow() && m_moves.size() < kMaxMoves)
        m_moves.push_back({window, x, y, width, height, flags});
}

void CWndLayout::AddItem(int id, int x, int y, int width, int height, uint32_t flags) {
    AddWnd(m_parent ? m_parent->GetDlgItem(id) : nullptr, x, y, width, height, flags);
}
