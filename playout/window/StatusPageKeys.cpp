#include "playout/window/StatusPageKeys.h"

#include "playout/edit/KeyMap.h"
#include "playout/window/PlayoutMainWnd.h"

void CStatusPageKeys::OnStarted() {
    SetKeyFilter([this](const InputMessage& message) {
        return m_window.GetStatusPages().IsChild(message.target.Get()) &&
               m_window.GetViewExtensions().Find<CKeyMap>()->PreTranslateMessage(message);
    });
}
