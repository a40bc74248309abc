#include "playout/tools/DiagTool.h"

#include "playout/app/Security.h"
#include "playout/window/PlayoutMainWnd.h"

bool CDiagTool::PreTranslateMessage(const InputMessage& message) {
    if (!m_keys.Follow(message, g_TestToolWord))
        return false;
    Open();
    return true;
}

void CDiagTool::Open() {
    CToolWndList& list = m_window.GetToolWindows();
    if (!m_tool) {
        m_tool = std::make_unique<CDiagToolWnd>(m_window);
        m_tool->SetClosingObserver([&list](const CDiagToolWnd& tool) { list.OnToolWndClosing(&tool); });
        list.AddToolWnd(&m_window, m_tool.get(), "PopTest", false);
    }
    list.Show(m_tool.get(), true);
}
