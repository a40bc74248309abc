#pragma once

#include "graphics/compositor/command/CmdMessage.h"
#include "platform/system/MessagePort.h"
#include "platform/system/SharedMemory.h"

#include <QByteArrayView>
#include <atomic>
#include <memory>
#include <mutex>

// The connection to one render server of this machine. Any thread may call, except that server's own. Only Send
// waits for the server, and it keeps no other call waiting meanwhile.
class CXCmdClient {
public:
    explicit CXCmdClient(int instance = 0) : m_instance(instance) {}

    // Which server: 0 is the first one started. It is set before connecting.
    void SetInstance(int instance) { m_instance = instance; }
    int GetInstance() const { return m_instance; }

    // The server's window; none when no such server runs.
    std::optional<PortId> FindServer() const;
    // True at once when connected already.
    bool Connect();
    void Disconnect();
    bool IsConnected() const;
    // The title that the server's window had when the client connected.
    QString GetServerTitle() const;
    // 0 while connected to a living server; else -1, and the client is no longer connected.
    int CheckServer();

    // Sends a request in tree form and waits until the server has executed it. Returns a CmdChannelResult, with
    // kCmdReply turned into kCmdDone and the reply in `reply`, which is otherwise left empty.
    int Send(QByteArrayView request, QByteArray* reply = nullptr);

private:
    std::atomic<int> m_instance;
    std::mutex m_sendLock; // one request at a time; taken before the lock
    mutable std::mutex m_lock;
    // Shared with a request under way, which a disconnection leaves to end on its own block.
    std::shared_ptr<CSharedMemory> m_block; // while connected
    uint32_t m_clientId = 0;
    QString m_serverTitle;
};
