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
        ASSERT_TRUE(server.Start(0));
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

    CEchoServer server;
};

} // namespace

TEST_F(NetServer, DropsAClientThatNeverReadsAndServesTheOtherInOrder) {
    const CTcpSocket deaf = Connect();
    const CTcpSocket reader = Connect();
    QByteArray block;
    for (int number = 0; block.size() < CNetConnection::kMaxBacklog / 8; ++number)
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
