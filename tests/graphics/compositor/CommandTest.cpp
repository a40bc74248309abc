#include "common/foundation/Bytes.h"
#include "common/foundation/StorageNode.h"
#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"
#include "graphics/compositor/command/XCmdChannel.h"
#include "graphics/compositor/command/XCmdServer.h"
#include "platform/system/ChildProcess.h"
#include "platform/system/Path.h"
#include "tests/graphics/compositor/Stage.h"
#include "tests/support/window/WindowTest.h"

#include <QFile>
#include <QScopeGuard>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A program's main window.
class CTestServer : public CTestDialog {
public:
    CTestServer() {
        Create(nullptr);
        SetWindowText("Studio");
        server.Create(GetPublicId());
    }

    CStage stage;
    CGRFXLayerList* layers = &stage.engine;
    std::atomic<bool> closeRequested = false;
    CXCmdServer server{{[this] { return layers; }, [this] { closeRequested = true; }}};

private:
    intptr_t WindowProc(uint32_t message, intptr_t wParam, intptr_t lParam) override {
        intptr_t result = 0;
        return server.OnWindowMessage(result, message, wParam, lParam)
                   ? result
                   : CTestDialog::WindowProc(message, wParam, lParam);
    }
};

class CommandChannel : public WindowTest {};

// A client's block, for requests that our own client does not make.
class CRawBlock {
public:
    static constexpr uint32_t kClientId = 0xABC;

    explicit CRawBlock(size_t size = CmdMessage::kBlockSize) { m_block.Create("Corvex00000ABC", size); }

    int64_t Put(const QString& xml) {
        const QByteArray request = ToUtf16Le(xml);
        std::ranges::copy(AsByteSpan(request), m_block.GetBytes().begin() + 4);
        return request.size();
    }
    QString GetReply() const { return FromUtf16Le(m_block.GetBytes().subspan(4)).simplified(); }

private:
    CSharedMemory m_block;
};

// Runs a client while this thread serves it.
void AsClient(const std::function<void(CXCmdChannel&)>& use) {
    auto done = std::async(std::launch::async, [&] {
        CXCmdClient client;
        ASSERT_TRUE(client.Connect());
        CXCmdChannel channel(&client);
        use(channel);
    });
    EXPECT_TRUE(WaitUntil([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
}

TEST_F(CommandChannel, ASecondProcessDrivesTheLayersAndSeesTheServerDie) {
    constexpr char kServeIn[] = "COMMAND_TEST_SERVE_IN";
    if (qEnvironmentVariableIsSet(kServeIn)) {
        qputenv("CASTORA_RUNTIME_DIR", qgetenv(kServeIn));
        CTestServer server;
        ASSERT_TRUE(WaitUntil([&] { return server.closeRequested.load(); }));
        return;
    }
    const CScratchFolder folder;
    CXCmdClient client;
    CXCmdChannel channel(&client);
    EXPECT_FALSE(client.Connect());
    EXPECT_EQ(channel.Reset(), -1);

    CChildProcess server;
    {
        // The child takes these from the environment at its start.
        const QByteArray temporary = qgetenv("TMPDIR");
        qputenv(kServeIn, qgetenv("CASTORA_RUNTIME_DIR"));
        qputenv("TMPDIR", folder.Path().toUtf8());
        const auto restore = qScopeGuard([&] {
            qunsetenv(kServeIn);
            temporary.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temporary);
        });
        ASSERT_TRUE(server.Start(GetProgramPath(), {"--gtest_filter=CommandChannel.ASecondProcess*"}));
    }
    ASSERT_TRUE(WaitUntil([&] { return client.Connect(); }));
    EXPECT_EQ(client.GetServerTitle(), "Studio");
    EXPECT_EQ(channel.IsServerAlive(), 0);

    float position = 5;
    EXPECT_EQ(channel.AddWindow("A", 1.9f, 2, 30.2f, 40), 0);
    EXPECT_EQ(channel.SetupEffect("A", {}, LayerLoadRequest::File(WritePage(folder, "a.kmy", Box({0, 0, 9, 9}, kRed)))),
              0);
    EXPECT_EQ(channel.PlayEffect("A"), 0);
    EXPECT_EQ(channel.GetEffectPos("A", position), 0);
    EXPECT_EQ(position, 0);

    CRawBlock block;
    const auto send = [&](int64_t length) {
        return SendPortMessage(*client.FindServer(), {CmdMessage::kWindowMessage, CRawBlock::kClientId, length});
    };
    EXPECT_EQ(send(block.Put(R"(<Cmd><DeleteWindow Wnd="Stage"/><GetScene/></Cmd>)")), 8);
    EXPECT_EQ(block.GetReply(), R"(<Scene> <Layer Name="A" x="1" y="2" w="31" h="40" Items="1" /> </Scene>)");
    for (const int64_t length : {102395LL, 102397LL, 1LL << 40, -1LL}) {
        block.Put("<Cmd><Reset/></Cmd>");
        EXPECT_EQ(send(length), 10) << length;
    }

    server.Kill();
    EXPECT_EQ(channel.GetEffectPos("A", position), -1);
    EXPECT_EQ(position, -1);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(channel.IsServerAlive(), -1);
}

// Another thread holds the layer's loads, as a page that is slow to read would. The window thread meanwhile serves
// its events, and the request is answered when the load has ended.
TEST_F(CommandChannel, APageThatLoadsSlowlyHoldsNoWindow) {
    const CScratchFolder folder;
    const QString page = WritePage(folder, "a.kmy", Box({0, 0, 9, 9}, kRed));
    CTestServer server;
    std::atomic<bool> windowServed = false;
    std::atomic<bool> servedDuringLoad = false;
    std::atomic<bool> held = false;
    std::atomic<bool> loading = false;
    std::thread holder([&] {
        auto loads = server.stage.layer->HoldLoads();
        held = true;
        // The request's first command shows that it is being executed; its second then waits for the layer.
        while (!server.stage.engine.FindLayer("Probe"))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        loading = true;
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
             !windowServed && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        servedDuringLoad = windowServed.load();
    });
    ASSERT_TRUE(WaitUntil([&] { return held.load(); }));
    CRawBlock block;
    const int64_t length =
        block.Put(Format(R"(<Cmd><AddWindow Wnd="Probe"/><SetupEffect Wnd="Stage" File="%s"/></Cmd>)", page));
    auto answer = std::async(std::launch::async, [&] {
        return SendPortMessage(*CXCmdClient().FindServer(), {CmdMessage::kWindowMessage, CRawBlock::kClientId, length});
    });
    EXPECT_TRUE(WaitUntil([&] { return loading.load(); }));
    windowServed = true;
    holder.join();
    EXPECT_TRUE(servedDuringLoad);
    EXPECT_TRUE(WaitUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(answer.get(), 0);
    EXPECT_EQ(server.stage.layer->GetItemCount(), 1);
}

TEST_F(CommandChannel, TreeVerbsReachTheLayer) {
    const CScratchFolder folder;
    const auto page = LayerLoadRequest::File(WritePage(
        folder, "a.kmy",
        Box({200, 100, 250, 150}, kRed) + R"(<Obj_Text Tag="Name" X="10" Y="10">I)" + kWhite + "</Obj_Text>"));
    CTestServer server;
    AsClient([&](CXCmdChannel& channel) {
        TagPairs tags(11, {"Other", "x"});
        tags.emplace_back("Name", "A longer name");
        EXPECT_EQ(channel.SetTags("Stage", tags), 0);
        EXPECT_EQ(channel.SetupEffect("Stage", Effect(GfxTransitionType::Fade, 1000), page), 0);
        EXPECT_EQ(channel.PlayEffectAll(), 0);
    });
    server.stage.At(0);
    EXPECT_EQ(server.stage.At(500).At(220, 120), 0x7F7F0000u);
    EXPECT_GT(CAreaSet::OfInk(server.stage.At(500)).begin()->Width(), 100);

    AsClient([&](CXCmdChannel& channel) {
        float position = 0;
        const auto query = [&](int result) { return result == 0 ? position : 99; };
        EXPECT_EQ(query(channel.GetEffectPos("Stage", position)), 0.5);
        EXPECT_EQ(query(channel.GetEffectPos("None", position)), -2);
        EXPECT_EQ(query(channel.ObjGetEffectPos("Stage", 7, position)), -1);
        EXPECT_EQ(query(channel.ObjGetEffectPos("Stage", 0, position)), -2);
        EXPECT_EQ(channel.AddWindow("Stage", 0, 0, 1, 1), 13);
        EXPECT_EQ(channel.DeleteWindow("Stage"), 10);
        EXPECT_EQ(channel.PlayEffect("None"), 10);
        EXPECT_EQ(channel.ClrCmds("None"), 12);
        EXPECT_EQ(channel.ObjPause("Stage", 0), 10);
        EXPECT_EQ(channel.ObjQueue2DEffect("Stage", 7, page), 0);
        EXPECT_EQ(channel.ObjTmrCmd(7, TimerCommandCode::Stop, 0), 0);
        EXPECT_EQ(channel.SetTags("Stage", {{"Name", QString(CmdMessage::kBlockSize, 'x')}}), -1);
        EXPECT_EQ(channel.SetupOUTEffect("Stage", {}), 0);
        EXPECT_EQ(channel.PlayEffect("Stage"), 0);
    });
    EXPECT_TRUE(CAreaSet::OfInk(server.stage.At(540)).IsEmpty());
}

TEST_F(CommandChannel, XmlRequestsAnswerForTheirLastKnownCommand) {
    CTestServer server;
    CRawBlock block;
    const auto send = [&](const QString& xml) {
        return server.server.HandleRequest(CRawBlock::kClientId, block.Put(xml));
    };
    const std::pair<QString, int> cases[] = {
        {"<Cmd><Reset", 10},
        {"<Other><Reset/></Other>", 10},
        {"<Cmd/>", 10},
        {R"(<cmd><addwindow Wnd="B" W="320" H="200"/><Unknown/></cmd>)", 0},
        {R"(<Cmd><InsertWindow Wnd="B"/></Cmd>)", 13},
        {R"(<Cmd><InsertWindow Wnd="C" After="None"/></Cmd>)", 10},
        {R"(<Cmd><InsertWindow Wnd="C" After="Stage"/><InsertWindow Wnd="D"/></Cmd>)", 0},
        {R"(<Cmd><GetScene/><PlayEffect Wnd="None"/></Cmd>)", 10},
    };
    for (const auto& [request, result] : cases)
        EXPECT_EQ(send(request), result) << request.toStdString();
    EXPECT_THAT(block.GetReply().toStdString(), testing::ContainsRegex(R"("D".*"Stage".*"C".*"B")"));

    EXPECT_EQ(send(R"(<Cmd><SetupEffect Wnd="B"><Eff><Fade Dur="1000"/></Eff><Layout><Obj_Timer ID="0000000A"/></Layout>
                      </SetupEffect><PlayEffect Wnd="B"/><ObjTmrCmd ID="a" SetTime="5000" Action="STOP"/></Cmd>)"),
              0);
    server.stage.At(0);
    server.stage.At(250);
    EXPECT_EQ(send(R"(<Cmd><ObjGetEffectPos Wnd="B" ID="000A"/></Cmd>)"), 8);
    EXPECT_EQ(block.GetReply(), R"(<Obj ID="a" Pos="0.25" />)");
    const GfxPixels stopped = server.stage.At(1000);
    EXPECT_TRUE(server.stage.At(3000) == stopped);

    EXPECT_EQ(send("<Cmd><SrvKill/></Cmd>"), 0);
    EXPECT_TRUE(server.closeRequested);
    server.layers = nullptr;
    EXPECT_EQ(send("<Cmd><Reset/></Cmd>"), 10);
}

TEST_F(CommandChannel, AMissingOrSmallBlockIsRefusedAndInstancesAreTakenInOrder) {
    CTestServer server;
    EXPECT_EQ(server.server.HandleRequest(CRawBlock::kClientId, 0), 0);
    EXPECT_EQ(server.server.HandleRequest(CRawBlock::kClientId, 20), 10);
    CRawBlock small(60);
    EXPECT_EQ(server.server.HandleRequest(CRawBlock::kClientId, small.Put("<Cmd><GetScene/></Cmd>")), 10);

    CXCmdServer second({});
    EXPECT_TRUE(second.Create(77));
    EXPECT_THAT(CSharedMemory::List(), testing::Contains("CorvexServerHMark2003-001"));
    EXPECT_EQ(CXCmdClient(1).FindServer(), 77u);
}

TEST_F(CommandChannel, TheClientWritesTheAgreedKeysAndDistrustsTheReply) {
    CStorageNode sent("Cmd");
    CMessagePort port;
    port.Open([&](const PortMessage& message) {
        CSharedMemory block;
        block.Open(CmdMessage::GetClientBlockName(static_cast<uint32_t>(message.wParam), 0));
        sent.LoadFromMemory(block.GetBytes().subspan(4, message.lParam));
        qToLittleEndian<uint32_t>(102393, &block.GetBytes()[4]);
        return kCmdReply;
    });
    CXCmdServer mark({});
    mark.Create(port.GetId());
    AsClient([](CXCmdChannel& channel) {
        const std::vector<GfxRenderKey> keys(33, {{0, 0, 0, 0, 0, 0, 2.5f}, 40});
        EXPECT_EQ(
            channel.SetupEffect("A", Effect(GfxTransitionType::Push, 0, 3), LayerLoadRequest::File("a.kly"), keys), -1);
    });
    const auto namesIn = [](const CStorageNode& node) {
        std::string names;
        for (const auto& child : node.GetChildren())
            names += child->GetName() + " ";
        return names;
    };
    ASSERT_EQ(namesIn(sent), "Wnd Com Type Dur Ang Dir Eff0 TGT File TmfIN ");
    EXPECT_EQ(sent.GetDword("Dir"), 2u);
    EXPECT_EQ(namesIn(*sent.FindChild("Eff0")), "Typ Ang ");
    EXPECT_THAT(namesIn(*sent.FindChild("TmfIN")), testing::EndsWith(" u v 10 "));
    EXPECT_EQ(namesIn(*sent.FindChild("TmfIN")->FindChild("a")), "Tme dx ");
}

} // namespace
