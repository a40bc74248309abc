#pragma once

#include "designer/play/CommandSender.h"
#include "graphics/compositor/command/XCmdClient.h"

#include <array>

// The connections to the first ten render servers of this machine, of which one is the active one. Window thread only;
// commands for the active server are sent on a thread of their own.
class CRenderServers {
public:
    static constexpr int kCount = 10;

    // Takes the preferred server's name from the settings.
    CRenderServers();

    // -1 and null until a server has been found or chosen.
    int GetActiveIndex() const { return m_active; }
    CXCmdClient* GetActiveClient() { return m_active >= 0 ? &m_clients[m_active] : nullptr; }
    bool IsConnected() const { return m_active >= 0 && m_clients[m_active].IsConnected(); }

    // Queues commands for the active server, sent in the order given; false when none is connected. They run on the
    // sending thread and may use nothing of the window thread's but what they hold.
    bool Send(CCommandSender::Commands commands);
    bool IsSending() const { return m_sender.IsSending(); }

    // Once a second: tests the active server, or looks for one. No other takes the place of a preferred server.
    void Watch();
    // Brings every connection up to date.
    void CheckAll();
    // Makes that server the active and, by its name, the preferred one.
    void Choose(int index);

    QString GetStatusText() const;
    QString GetMenuText(int index) const;

private:
    std::array<CXCmdClient, kCount> m_clients;
    int m_active = -1;
    QString m_preferred;
    CCommandSender m_sender; // after the clients, which it uses
};
