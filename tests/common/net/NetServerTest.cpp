#include "common/net/NetServer.h"
#include "tests/support/TestSupport.h"

namespace {

// Echoes what it receives, and stops the whole server on "stop".
class CEchoConnection : public CNetConnection {
public:
    explicit CEchoConnection(CNetServer& server) : CNetConnection(server), m_owner(server) {}

private:
    void OnData(QByteArrayView bytes) override {
        if (bytes.startsWith("stop"))
            m_owner.Stop();
        Send(bytes);
    }

    CNetServer& m_owner;
};

class CEchoServer : public CNetServer {
    std::unique_ptr<CNetConnection> CreateConnection() override { return std::make_unique<CEchoConnection>(*this); }
};

class NetServer : public testing::Test {
protected:
    void SetUp() override {
        EnsureEventLoop();
        CNetServer::SetLogHandler([this](const QString& name, const QString& text) { log << name + ": " + text; });
        ASSERT_TRUE(server.Start(0, "Echo"));
    }
    void TearDown() override { CNetServer::SetLogHandler({}); }

    CTcpSocket ConnectOnly() const {
        CTcpSocket client;
        EXPECT_EQ(client.Connect({SocketAddress::kLoopback, server.GetPort()}, -1), 0);
        return client;
    }

    CTcpSocket Connect() {
        const int before = server.GetConnectionCount();
        CTcpSocket client;
        EXPECT_EQ(client.Connect({SocketAddress::kLoopback, server.GetPort()}, -1), 0);
        EXPECT_TRUE(WaitUntil([&] { return server.GetConnectionCount() > before; }));
        return client;
    }

    static QByteArray Read(const CTcpSocket& client, qsizetype size) {
        QByteArray bytes(size, 0);
        std::span<char> rest(bytes.data(), size);
        EXPECT_TRUE(WaitUntil([&] {
            rest = rest.subspan(client.Receive(rest).value_or(0));
            return rest.empty();
        }));
        return bytes;
    }

    // Whether the server echoes, or has closed the connection.
    static bool IsServed(const CTcpSocket& client) {
        client.Send("ping");
        QByteArray bytes(4, 0);
        std::optional<size_t> count = 0;
        EXPECT_TRUE(WaitUntil([&] { return (count = client.Receive(bytes)) != 0u; }));
        return count == 4u && bytes == "ping";
    }

    size_t CountLog(const QString& text) const {
        return size_t(std::ranges::count_if(log, [&](const QString& line) { return line.contains(text); }));
    }

    QStringList log;
    CEchoServer server;
};

} // namespace

TEST_F(NetServer, DropsAClientThatNeverReadsAndServesTheOtherInOrder) {
    const CTcpSocket deaf = Connect();
    const CTcpSocket reader = Connect();
    QByteArray block;
    for (int number = 0; block.size() < CNetConnection::kMaxBacklog / 4; ++number)
        block += QByteArray::number(number).leftJustified(1000);

    for (int round = 0; round < 10; ++round) {
        std::thread([&] { server.ForEachConnection([&](CNetConnection& peer) { peer.Send(block); }); }).join();
        ASSERT_TRUE(Read(reader, block.size()) == block);
    }
    EXPECT_TRUE(WaitUntil([&] { return server.GetConnectionCount() == 1; }));
    reader.Send("ping");
    EXPECT_EQ(Read(reader, 4), "ping");
}

TEST_F(NetServer, ForgetsAPeerThatLeavesAndSurvivesAStopFromInsideAHandler) {
    Connect();
    ASSERT_TRUE(WaitUntil([&] { return server.GetConnectionCount() == 0; }));

    const CTcpSocket client = Connect();
    client.Send("stop");
    EXPECT_TRUE(WaitUntil([&] { return !server.IsRunning(); }));
    EXPECT_EQ(server.GetConnectionCount(), 0);
}

TEST_F(NetServer, ReportsAPortThatIsTakenOrOutOfRange) {
    QString shown;
    CNetServer::SetErrorHandler([&](const QString& message) { shown = message; });
    CEchoServer second;
    EXPECT_FALSE(second.Start(server.GetPort()));
    EXPECT_TRUE(shown.startsWith(QString("Port %1 is in use!").arg(server.GetPort())));
    EXPECT_FALSE(second.Start(65536));
    EXPECT_TRUE(shown.startsWith("Can't listen on port 65536!"));
    CNetServer::SetErrorHandler({});
}

TEST_F(NetServer, ClosesAPeerBeyondItsClientsAtOnceAndSaysSoOnce) {
    server.SetMaxConnections(2);
    CTcpSocket first = Connect();
    const CTcpSocket second = Connect();
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_FALSE(IsServed(ConnectOnly()));
    EXPECT_TRUE(IsServed(first) && IsServed(second));
    EXPECT_EQ(CountLog("Echo: Closes new connections: 2 clients are the most it serves at once"), 1u);

    first = {};
    ASSERT_TRUE(WaitUntil([&] { return server.GetConnectionCount() == 1; }));
    EXPECT_TRUE(IsServed(ConnectOnly()));
    EXPECT_EQ(CountLog("Echo: Serves new connections again, 1 clients"), 1u);
}

// The sanitizers' own checks need descriptors, which this test takes away.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST_F(NetServer, WaitsForDescriptorsWithoutSpinningAndThenServesThoseWhoWaited) {
    std::vector<CTcpSocket> waiting;
    for (int count = 0; count < 3; ++count)
        waiting.push_back(ConnectOnly());
    {
        const CDescriptorShortage shortage;
        EXPECT_LT(MeasureEventLoopLoad(std::chrono::milliseconds(600)), 0.25);
        EXPECT_EQ(server.GetConnectionCount(), 0);
    }
    EXPECT_TRUE(WaitUntil([&] { return server.GetConnectionCount() == 3; }));
    EXPECT_TRUE(IsServed(waiting.back()));
    EXPECT_EQ(CountLog("Echo: Cannot accept connections (Too many open files); trying again every 250 ms"), 1u);
    EXPECT_EQ(CountLog("Echo: Accepts connections again"), 1u);
}
#endif

TEST_F(NetServer, DisconnectsThoseFurthestBehindToKeepAllUnreadBytesBounded) {
    std::vector<CTcpSocket> deaf;
    for (int count = 0; count < 8; ++count)
        deaf.push_back(Connect());
    const CTcpSocket reader = Connect();
    const QByteArray block(1 << 20, 'x');
    qsizetype most = 0;
    for (int round = 0; round < 24; ++round) {
        std::thread([&] { server.ForEachConnection([&](CNetConnection& peer) { peer.Send(block); }); }).join();
        most = std::max(most, CNetConnection::GetTotalBacklog());
        ASSERT_TRUE(Read(reader, block.size()) == block);
    }
    EXPECT_LE(most, CNetConnection::kMaxTotalBacklog);
    EXPECT_TRUE(WaitUntil([&] { return server.GetConnectionCount() < 9; }));
    EXPECT_TRUE(IsServed(reader));
    EXPECT_EQ(CountLog("Echo: Clients leave more than 64 MiB unread together"), 1u);
    deaf.clear();
    EXPECT_TRUE(WaitUntil([&] { return server.GetConnectionCount() == 1 && CountLog("less than 32 MiB") == 1; }));
}

// Idle connections must not keep out a client that speaks, and none of those that speak may be closed for them.
TEST_F(NetServer, WhereClientsSpeakANewPeerTakesThePlaceOfTheOneSilentLongest) {
    using namespace std::chrono;
    constexpr int kMost = 8;
    server.SetMaxConnections(kMost);
    server.SetReplacesSilent(true);
    const CTcpSocket speaker = Connect();
    ASSERT_TRUE(IsServed(speaker));
    std::vector<CTcpSocket> idle;
    for (int count = 0; count < 100; ++count)
        idle.push_back(ConnectOnly());

    const auto begun = steady_clock::now();
    const CTcpSocket fresh = ConnectOnly();
    EXPECT_TRUE(IsServed(fresh));
    EXPECT_LT(steady_clock::now() - begun, 1s);
    EXPECT_TRUE(IsServed(speaker));
    EXPECT_EQ(server.GetConnectionCount(), kMost);
    EXPECT_EQ(CountLog("Echo: Closes the connection silent longest for each new one: 8 clients are the most it "
                       "serves at once"),
              1u);

    // While every client has spoken lately, a newcomer is closed instead.
    idle.clear();
    ASSERT_TRUE(WaitUntil([&] { return server.GetConnectionCount() == 2; }));
    std::vector<CTcpSocket> speakers;
    for (int count = 2; count < kMost; ++count) {
        speakers.push_back(Connect());
        ASSERT_TRUE(IsServed(speakers.back()));
    }
    EXPECT_FALSE(IsServed(ConnectOnly()));
    EXPECT_EQ(CountLog("Echo: Closes new connections: 8 clients are the most it serves at once"), 1u);
    EXPECT_TRUE(IsServed(fresh));

    // Silent past what is allowed, the one that spoke first goes.
    server.SetSilenceAllowed(0ms);
    EXPECT_TRUE(IsServed(ConnectOnly()));
    EXPECT_FALSE(IsServed(speaker));
    EXPECT_TRUE(IsServed(fresh));
}
