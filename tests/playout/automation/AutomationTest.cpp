#include "playout/automation/ComPortGpi.h"
#include "playout/automation/MosServer.h"
#include "playout/automation/NetClientConn.h"
#include "playout/automation/StatusServer.h"
#include "playout/automation/TcpEventSender.h"
#include "playout/model/Programs.h"
#include "tests/playout/automation/TestHost.h"
#include "tests/support/SourcePath.h"
#include "tests/support/TestSupport.h"

#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using testing::ElementsAre;

namespace {

QByteArray ReadUntil(const CTcpSocket& socket, const QByteArray& end) {
    QByteArray bytes;
    EXPECT_TRUE(WaitUntil([&] {
        for (char byte = 0; !bytes.endsWith(end) && socket.Receive({&byte, 1}) == 1u;)
            bytes += byte;
        return bytes.endsWith(end);
    }));
    return bytes;
}

CTcpSocket AcceptOne(const CTcpListener& listener) {
    EXPECT_TRUE(WaitForDescriptor(listener.GetDescriptor(), Readiness::Read, 60'000));
    return listener.Accept();
}

struct Lines {
    std::atomic<uint32_t> inputs = 0;
    std::atomic<uint32_t> outputs = kModemDtr | kModemRts;
};

class CTestLines final : public IModemLines {
public:
    explicit CTestLines(Lines& lines) : m_lines(lines) {}

    std::optional<uint32_t> ReadInputs() override { return m_lines.inputs; }
    bool SetOutput(ModemOutput line, bool on) override {
        m_lines.outputs = on ? m_lines.outputs | line : m_lines.outputs & ~line;
        return true;
    }

private:
    Lines& m_lines;
};

} // namespace

TEST(ControlServer, ServesAnIndependentClientWhateverPiecesItsBytesComeIn) {
    EnsureEventLoop();
    for (const char* chunkSize : {"1", "65536"}) {
        CTestHost host;
        g_SchedulerProgram.Clear();
        g_NetSrv.SetHost(host);
        ASSERT_TRUE(g_NetSrv.Start(0));
        const QStringList arguments{SourcePath("tests/playout/automation/client.py"),
                                    QString::number(g_NetSrv.GetPort()), chunkSize};
        auto client = std::async(std::launch::async, [&] { return RunTool("python3", arguments); });
        EXPECT_TRUE(WaitUntil([&] { return client.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        g_NetSrv.Stop();

        const ToolResult result = client.get();
        ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
        EXPECT_THAT(host.calls, ElementsAre("play", "play 1f 500", "jump 2 -1", "cue 3 7", "file a.qzpp 2"));
        EXPECT_EQ(host.openEdits, 0);
        EXPECT_EQ(g_SchedulerProgram.GetItem(0)->GetItem(0)->GetLock(), &g_SchedulerProgramLock);
    }
}

TEST(StatusServer, SendsNumberedLinesAndTheSameLineToEveryClient) {
    EnsureEventLoop();
    CStatusServer server([] { return CTestHost().GetPlayoutStatus(); });
    ASSERT_TRUE(server.Start(0));
    CTcpSocket first;
    ASSERT_EQ(first.Connect({SocketAddress::kLoopback, server.GetPort()}, -1), 0);
    for (const std::string number : {"1", "2"}) {
        EXPECT_THAT(ReadUntil(first, "\r\n").toStdString(),
                    testing::MatchesRegex("<eos SN='" + number +
                                          "' Time='[0-9]{14}' Play='1' ID='AB' TRel='1500' TIn='0' TOut='5000' "
                                          "TTot='6000' ALv='120080' />\r\n"));
    }
    CTcpSocket second;
    ASSERT_EQ(second.Connect({SocketAddress::kLoopback, server.GetPort()}, -1), 0);
    const QByteArray line = ReadUntil(second, "\r\n");
    QByteArray other;
    while (!other.startsWith(line.left(line.indexOf(" Time"))) && !HasFailure())
        other = ReadUntil(first, "\r\n");
    EXPECT_EQ(other, line);
}

TEST(TcpEvents, GoOutInOrderPastAnAddressThatFails) {
    CTcpListener listener;
    ASSERT_EQ(listener.Listen({SocketAddress::kLoopback}), 0);
    const QString address = Format("localhost:%d", listener.GetPort());
    QStringList failures;
    CTcpEventSender sender([&](const QString& text) { failures << text; });
    sender.Post(address, "první\n");
    sender.Post("127.0.0.1", "no port\n");
    sender.Post(address, "second\n");

    EXPECT_EQ(ReadUntil(AcceptOne(listener), "\n"), "první\n");
    EXPECT_EQ(ReadUntil(AcceptOne(listener), "\n"), "second\n");
    sender.Stop();
    EXPECT_THAT(failures, ElementsAre("Error connecting 127.0.0.1"));
}

TEST(NetClientConn, ReportsASendThatThePeerDoesNotTakeWhole) {
    CTcpListener listener;
    ASSERT_EQ(listener.Listen({SocketAddress::kLoopback}), 0);
    CNetClientConn client;
    client.SetPeer("127.0.0.1", listener.GetPort());
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(WaitUntil([&] { return client.IsConnected(); }));
    EXPECT_FALSE(client.Send(QByteArray(64 << 20, 'x'), 20));
    EXPECT_EQ(client.GetLastErrorText(), "(10060): Timeout.");
}

TEST(NetClientConn, NamesAFailedConnectByItsNumber) {
    uint16_t port = 0;
    {
        CTcpListener listener;
        ASSERT_EQ(listener.Listen({SocketAddress::kLoopback}), 0);
        port = listener.GetPort();
    }
    std::vector<std::pair<NetClientState, bool>> states;
    CNetClientConn client;
    client.SetStateHandler([&](NetClientState state, bool failed) { states.emplace_back(state, failed); });
    EXPECT_FALSE(client.Connect("127.0.0.1", port));
    EXPECT_EQ(client.GetLastErrorText(),
              "(10061): No connection could be made because the target machine actively refused it.");
    EXPECT_THAT(states, ElementsAre(std::pair(NetClientState::Connecting, false),
                                    std::pair(NetClientState::Disconnected, true)));
    EXPECT_EQ(WinsockErrorText(ToWinsockError(EINTR)),
              "A blocking operation was interrupted by a call to WSACancelBlockingCall.");
    EXPECT_EQ(WinsockErrorText(10093 + 1), "Unknown");
}

TEST(NetClientConn, GivesUpAConnectThatIsNeverAnswered) {
    // A listener whose only place in its queue is taken lets the next connect wait for ever.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const uint16_t port = ntohs(address.sin_port);
    CNetClientConn waiting;
    ASSERT_TRUE(waiting.Connect("127.0.0.1", port));

    const CStopwatch watch;
    CNetClientConn client;
    EXPECT_FALSE(client.Connect("127.0.0.1", port));
    EXPECT_EQ(client.GetLastErrorText(), "(10060): Timeout.");
    EXPECT_LT(watch.GetElapsed(), 60.0);
    close(listener);
}

TEST(ComPortGpi, TriggersOnceForEachRisingLineAndALineFoundOnAndInvertsItsOutputs) {
    Lines lines;
    lines.inputs = kModemDsr;
    std::vector<uint32_t> triggers;
    CComPortGpi port([&](uint32_t, uint32_t risen) { triggers.push_back(risen); },
                     [&](uint32_t) { return std::make_unique<CTestLines>(lines); });
    ASSERT_TRUE(port.Open(3));
    for (const uint32_t inputs : {uint32_t(kModemDsr | kModemCts), 0u, uint32_t(kModemRlsd)}) {
        lines.inputs = inputs;
        ASSERT_TRUE(WaitUntil([&] { return port.GetInputs() == inputs; }));
    }
    port.SetInverted(true);
    EXPECT_TRUE(port.SetOutputs(kModemDtr, true));
    EXPECT_EQ(lines.outputs, kModemRts);
    EXPECT_TRUE(port.GetOutputs(kModemDtr));
    port.Close();
    EXPECT_THAT(triggers, ElementsAre(kModemDsr, kModemCts, kModemRlsd));

    qputenv("CASTORA_COM9", "/dev/null");
    EXPECT_FALSE(CComPortGpi().Open(9));
}
