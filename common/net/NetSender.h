#pragma once

#include <QByteArrayView>

// Sends to one peer of a server, or to its fellows, without knowing their class. Any thread may call, and no call
// waits for a peer.
class INetSender {
public:
    virtual ~INetSender() = default;

    // True when the bytes are out or queued, whole and in order; false when the connection has failed.
    virtual bool Send(QByteArrayView bytes) = 0;
    virtual int GetConnectionCount() const = 0;
    virtual void SendToOthers(QByteArrayView bytes) = 0;
};
