#pragma once

#include "graphics/compositor/command/CmdMessage.h"
#include "platform/system/MessagePort.h"
#include "platform/system/SharedMemory.h"

#include <functional>
#include <memory>

class CGRFXLayerList;

// Executes other programs' render commands on a compositor's layers. It belongs to a window, which publishes itself
// with Create(GetPublicId()) and offers it every message first in its WindowProc. For that window's thread only.
//
// A request that comes through the window's port is executed on the server's own thread, in the order in which the
// requests came, and the sender has its answer when it has been executed; so a page that takes long to read or draw
// holds no window and no other port of the program meanwhile.
class CXCmdServer {
public:
    struct Host {
        // Asked on the window thread as each request comes; null while the program has no compositor. What it gives
        // is used on the server's thread until Drain or Close.
        std::function<CGRFXLayerList*()> getLayers;
        // The command "SrvKill", on the server's thread: posts the main window a request to close.
        std::function<void()> requestClose;
    };

    explicit CXCmdServer(Host host);
    ~CXCmdServer();

    // Takes the first free instance number. When there is none, that goes to the debug trace and no client will come.
    bool Create(PortId window);
    // Withdraws the mark, then drains.
    void Close();
    // Refuses the requests that wait and waits for the one under way; called before the layers go.
    void Drain();
    int GetInstance() const { return m_instance; }

    // True for the channel's message. Its answer is in `result`, or follows through the port once executed.
    bool OnWindowMessage(intptr_t& result, uint32_t message, intptr_t wParam, intptr_t lParam);

    // Executes the request of that many bytes in the client's block now, on the calling thread.
    CmdChannelResult HandleRequest(uint32_t clientId, int64_t length);

private:
    class CQueue;

    const Host m_host;
    CSharedMemory m_mark;
    int m_instance = 0;
    std::unique_ptr<CQueue> m_queue;
};
