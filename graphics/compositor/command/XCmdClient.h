#pragma once

#include "graphics/compositor/command/CmdMessage.h"
#include "platform/system/MessagePort.h"
#include "platform/system/SharedMemory.h"

#include <QByteArrayView>
#include <mutex>

// The connection to one render server of this machine. Any thread may call, except that server's own.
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
    int m_instance;
    mutable std::mutex m_lock;
    CSharedMemory m_block; // open while connected
    uint32_t m_clientId = 0;
    QString m_serverTitle;
};
