#pragma once

#include <memory>

#include "playout/tools/DiagToolWnd.h"
#include "playout/window/MainWndExtension.h"
#include "playout/window/TestToolKeys.h"

// Opens the test tool when its word is typed in the main window under the operator lock. There is one tool at most;
// it is a tool window of the main window, under "PopTest".
class CDiagTool final : public CMainWndExtension {
public:
    explicit CDiagTool(CPlayoutMainWnd& window) : m_window(window) {}

    bool PreTranslateMessage(const InputMessage& message) override;
    void Open();
    // Null until the tool was first opened.
    CDiagToolWnd* GetWindow() const { return m_tool.get(); }

private:
    CPlayoutMainWnd& m_window;
    CTestToolKeys m_keys;
    std::unique_ptr<CDiagToolWnd> m_tool;
};
