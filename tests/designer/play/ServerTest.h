#pragma once

#include "graphics/compositor/command/CmdMessage.h"
#include "tests/designer/DesignerTest.h"

#include <QThread>
#include <mutex>

// Stands for a render server, on a thread of its own, and notes what it is told.
class CRecordingServer {
public:
    explicit CRecordingServer(const QString& title = "Studio", int instance = 0);
    ~CRecordingServer();

    // "SetupEffect #Layer_001 Name", with the name of the page in the file; "PlayEffect #Layer_001" ... The commands
    // that only prepare or ask are left out. Waits first until `settled` says that the client has sent all.
    QStringList TakeCommands();

    std::function<bool()> settled;
    std::atomic<int> setupResult = kCmdDone;
    // While set, a SetupEffect is not answered, as for a page that is slow to load; after five seconds it is cleared.
    std::atomic<bool> holdSetup = false;

private:
    void Serve(const QString& title, int instance);
    int Execute(std::span<const uint8_t> request);

    std::mutex m_lock;
    QStringList m_commands;
    std::atomic<bool> m_ready = false;
    std::unique_ptr<QThread> m_thread;
};

// The designer, connected to such a server.
class ServerTest : public DesignerTest {
protected:
    ServerTest() {
        main->GetServers().Watch();
        server.settled = [this] { return !main->GetServers().IsSending(); };
    }

    // Replaces the library's pages by saved ones with these names, on planes 0, 1 ...
    void MakePages(const QStringList& names);
    GfxPageInfo& Info(int page) const { return Library().GetPage(page)->Info(); }

    CRecordingServer server;
};
