#include "designer/panels/DebugWnd.h"

bool CMDebugWnd::Create(CWnd* parent) {
    EnableDoubleClicks();
    return CreateWnd("Debug", Style::Dialog | Style::ThickFrame, {0, 0, 100, 100}, parent, 0, ExStyle::ToolWindow);
}

bool CMDebugWnd::OnCreate() {
    return m_list.Create(Style::VisibleChild | Style::VScroll, GetClientRect(), this, kList);
}

void CMDebugWnd::Print(const QString& line) {
    m_list.AddString(line.left(kMaxLine));
}

// The window that owns it comes into view while it is used.
void CMDebugWnd::OnActivate(bool active) {
    if (CWnd* owner = GetParent(); active && owner && !owner->IsWindowVisible())
        owner->ShowWindow(true);
}
