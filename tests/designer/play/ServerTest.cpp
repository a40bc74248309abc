#include "tests/designer/play/ServerTest.h"

#include "common/foundation/Bytes.h"
#include "common/foundation/StorageNode.h"
#include "designer/play/EffectPlayPanel.h"
#include "designer/play/ServerTestWnd.h"
#include "designer/play/Transitions.h"
#include "graphics/objects/GfxScrollText.h"
#include "graphics/objects/GfxTimer.h"
#include "platform/system/File.h"

#include <QEventLoop>

using testing::ElementsAre;
using testing::IsEmpty;

CRecordingServer::CRecordingServer(const QString& title, int instance)
    : m_thread(QThread::create([=, this] { Serve(title, instance); })) {
    m_thread->start();
    m_ready.wait(false);
}

CRecordingServer::~CRecordingServer() {
    while (!m_thread->wait(1))
        m_thread->quit();
}

void CRecordingServer::Serve(const QString& title, int instance) {
    QEventLoop loop;
    CMessagePort port;
    port.SetTitle(title);
    port.Open([&](const PortMessage& message) {
        CSharedMemory block;
        block.Open(CmdMessage::GetClientBlockName(uint32_t(message.wParam), instance));
        return Execute(block.GetBytes().subspan(CmdMessage::kPayloadOffset, message.lParam));
    });
    CSharedMemory mark;
    EXPECT_TRUE(mark.Create(CmdMessage::GetServerMarkName(instance), sizeof(PortId)));
    qToLittleEndian(port.GetId(), mark.GetBytes().data());
    m_ready = true;
    m_ready.notify_one();
    loop.exec();
}

int CRecordingServer::Execute(std::span<const uint8_t> request) {
    CStorageNode tree("Cmd");
    EXPECT_TRUE(tree.LoadFromMemory(QByteArrayView(request.data(), request.size())));
    const QString verb = tree.GetString("Com");
    if (verb == "AddWindow" || verb.startsWith("Clr") || verb == "ObjGetEffectPos")
        return verb == "AddWindow" ? kCmdLayerExists : kCmdDone;
    CGfxLayout page;
    const QString file = tree.GetString("File");
    EXPECT_TRUE(file.isEmpty() || page.LoadFile(file));
    if (verb == "SetupEffect") {
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
             holdSetup && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        holdSetup = false;
    }
    const auto* text = dynamic_cast<const CGfxText*>(page.GetObject(0));
    const std::lock_guard lock(m_lock);
    m_commands << Format("%s %s %s", verb, tree.GetString("Wnd"), text ? text->GetText() : page.Info().name).trimmed();
    return verb == "SetupEffect" ? setupResult.load() : kCmdDone;
}

QStringList CRecordingServer::TakeCommands() {
    if (settled) {
        EXPECT_TRUE(WaitUntil(settled));
    }
    const std::lock_guard lock(m_lock);
    return std::exchange(m_commands, {});
}

void ServerTest::MakePages(const QStringList& names) {
    for (int index = 0; index < names.size(); ++index) {
        if (index > 0)
            Library().InsertNewPage(index);
        Info(index).name = names[index];
        Info(index).settings.layer = index;
    }
    Library().ClearModified();
    main->PagesChanged(0);
}

TEST_F(DesignerTest, APreferredServerIsNeverReplacedByAnother) {
    CRenderServers& servers = main->GetServers();
    const auto watch = [&] {
        servers.Watch();
        return servers.GetStatusText();
    };
    EXPECT_EQ(watch(), "Server is DOWN");
    const CRecordingServer first("Air", 0);
    EXPECT_EQ(watch(), "Connected to Air");

    std::optional<CRecordingServer> second(std::in_place, "Preview", 1);
    ChooseFromNextMenu("2. Preview -- ON --");
    main->SendCommand(160);
    EXPECT_EQ(watch(), "Connected to Preview");
    EXPECT_EQ(settings.GetStringOr("Options", "Server"), "Preview");

    second.reset();
    EXPECT_EQ(watch(), "Server Preview is DOWN");
    second.emplace("Stranger", 1);
    EXPECT_EQ(watch(), "Server Preview is DOWN");
    const CRecordingServer third("Preview", 2);
    EXPECT_EQ(watch(), "Connected to Preview");
}

TEST_F(ServerTest, PagesOfOneCallStartTogetherUnlessTheServerRefusesThem) {
    MakePages({"A", "B"});
    Info(1).settings.layer = -2;
    main->PlayPage({0, 1});
    EXPECT_THAT(server.TakeCommands(), ElementsAre("SetupEffect #Layer_000 A", "SetupEffect #Logo_1 B",
                                                   "PlayEffect #Layer_000", "PlayEffect #Logo_1"));
    server.setupResult = kCmdRefused;
    main->PlayPage({1});
    main->PlayCurrentPage();
    EXPECT_THAT(server.TakeCommands(), ElementsAre("SetupEffect #Logo_1 B", "SetupEffect #Layer_000 A"));
    EXPECT_THAT(ListFolder(scratch.Path("Temp")), IsEmpty());
}

// The window thread gives the commands and goes on; they reach the server in their order once it has loaded the page.
TEST_F(ServerTest, AServerThatLoadsSlowlyHoldsNoWindow) {
    MakePages({"A"});
    server.holdSetup = true;
    main->PlayCurrentPage();
    main->StopCurrentPlane();
    EXPECT_TRUE(server.holdSetup);
    EXPECT_TRUE(main->GetServers().IsSending());
    EXPECT_EQ(main->GetServers().GetStatusText(), "Connected to Studio");
    server.holdSetup = false;
    EXPECT_THAT(server.TakeCommands(), ElementsAre("SetupEffect #Layer_000 A", "PlayEffect #Layer_000",
                                                   "SetupOUTEffect #Layer_000", "PlayEffect #Layer_000"));
}

TEST_F(ServerTest, ObjectsGoOnAirWithIdsThatTheControlsCanAddress) {
    auto& timer = AddSelected<CGfxTimer>(Page());
    timer.SetId(0); // as read from a page stored without ids
    const uint32_t kept = AddSelected(Page()).GetId();
    main->PlayCurrentPage();
    EXPECT_NE(timer.GetId(), 0u);
    EXPECT_EQ(Page().GetObject(1)->GetId(), kept);
}

TEST_F(ServerTest, TheEffectPanelEditsAndPlaysTheCurrentPage) {
    using enum CEffectPlayPanel::ControlId;
    MakePages({"A", "B"});
    CWnd& panel = *main->GetDlgItem(kEffectPanelId);
    EXPECT_FALSE(panel.GetDlgItem(kDuration)->IsWindowEnabled());
    // The direction is chosen only for a push, and looks it: the chosen dot is black only while it can change.
    CWnd& direction = *panel.GetDlgItem(kDirection);
    const CPoint firstDot{38, 22};
    EXPECT_NE(PixelAt(direction, firstDot), Rgb(0, 0, 0));
    ChooseFromNextMenu("Push");
    panel.SendCommand(kEffect);
    EXPECT_EQ(PixelAt(direction, firstDot), Rgb(0, 0, 0));
    ChooseFromNextMenu("GRFX 4");
    panel.SendCommand(kPlane);
    Click(*panel.GetDlgItem(kDirection), {22, 38});
    CWDlgClass::GotoDlgCtrl(panel.GetDlgItem(kDuration));
    TypeText("750");
    EXPECT_EQ(panel.GetDlgItemText(kEffect), "Push D");
    EXPECT_EQ(Info(0).settings.transitions.GetMaxDuration(), 750);

    panel.SendCommand(kPlay);
    panel.SendCommand(kStop);
    EXPECT_THAT(server.TakeCommands(), ElementsAre("SetupEffect #Layer_004 A", "PlayEffect #Layer_004",
                                                   "SetupOUTEffect #Layer_004", "PlayEffect #Layer_004"));
    panel.SendCommand(kStopAll);
    EXPECT_EQ(server.TakeCommands().filter("#Layer_").size(), 12);

    panel.GetDlgItem(kDuration)->SetFocus();
    main->SelectPage(1);
    EXPECT_FALSE(Page().IsDirty());
}

TEST(Transitions, AreNamedWithTheirDirection) {
    CGRFXEffectList list;
    EXPECT_EQ(FormatEffectList(list), "Snap");
    list.Add(GfxTransitionType::Fade);
    for (const float angle : {1.57f, 6.27f, NAN})
        list.Add(GfxTransitionType::Push, 0, angle);
    EXPECT_EQ(FormatEffectList(list), "Fade.Push D.Push.Push");
}

TEST_F(ServerTest, TheObjectControlsFitTheSelection) {
    const auto controls = [&] {
        UpdatePageBarsOfCurrent();
        return main->GetDlgItem(kServerTestId)->GetDlgItem(CServerTestWnd::kPageId);
    };
    AddSelected<CGfxTimer>(Page());
    controls()->SendCommand(CTimerControlPage::kSet);
    SaveScreenshot(*main, "timer-control");
    AddSelected<CGfxCrawl>(Page());
    EXPECT_EQ(controls(), nullptr);
    Page().GetSelection().RemoveAt(0);
    CWnd* crawlControls = controls();
    AddSelected<CGfxRoll>(Page());
    ASSERT_EQ(controls(), crawlControls);
    crawlControls->SendCommand(CCrawlControlPage::kPause);
    EXPECT_THAT(server.TakeCommands(), ElementsAre("ObjTmrCmd", "ObjPause #Layer_001"));
}
