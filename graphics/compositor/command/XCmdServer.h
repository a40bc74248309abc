#pragma once

#include "graphics/compositor/command/CmdMessage.h"
#include "platform/system/MessagePort.h"
#include "platform/system/SharedMemory.h"

class CGRFXLayerList;

// Executes other programs' render commands on a compositor's layers. It belongs to a window, which publishes itself
// with Create(GetPublicId()) and offers it every message first in its WindowProc. For that window's thread only.
class CXCmdServer {
public:
    struct Host {
        // Asked for each request; null while the program has no compositor.
        std::function<CGRFXLayerList*()> getLayers;
        // The command "SrvKill": posts the main window a request to close.
        std::function<void()> requestClose;
    };

    explicit CXCmdServer(Host host) : m_host(std::move(host)) {}

    // Takes the first free instance number. When there is none, that goes to the debug trace and no client will come.
    bool Create(PortId window);
    void Close() { m_mark.Close(); }
    int GetInstance() const { return m_instance; }

    // True, with the answer in `result`, for the channel's message.
    bool OnWindowMessage(intptr_t& result, uint32_t message, intptr_t wParam, intptr_t lParam);

    // Executes the request of that many bytes in the client's block.
    CmdChannelResult HandleRequest(uint32_t clientId, int64_t length);

private:
    const Host m_host;
    CSharedMemory m_mark;
    int m_instance = 0;
};
