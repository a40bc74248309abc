// How the main window puts pages on air.

#include "common/kit/ControlHelpers.h"
#include "designer/base/ActionMenu.h"
#include "designer/base/DesignerOptions.h"
#include "designer/play/PreviewFile.h"
#include "designer/play/Transitions.h"
#include "designer/window/DesignerMainWnd.h"
#include "graphics/compositor/CgLayerNames.h"
#include "graphics/compositor/command/XCmdChannel.h"

#include <numeric>

namespace {

// Every layer is prepared before the first one goes.
CCommandSender::Commands ClearPlanes(const std::vector<int>& planes) {
    return [planes](CXCmdChannel& channel) {
        for (const int plane : planes)
            channel.SetupOUTEffect(GetCgLayerName(plane), MakeSnapList());
        for (const int plane : planes)
            channel.PlayEffect(GetCgLayerName(plane));
    };
}

// A server has these from its start, unless some client has removed them.
void AddPlanes(CXCmdChannel& channel, float width, float height) {
    const auto add = [&](int plane) { channel.AddWindow(GetCgLayerName(plane), 0, 0, width, height); };
    for (int plane = 0; plane < kCgPlaneCount; ++plane)
        add(plane);
    for (int plane = -1; plane >= -kLogoPlaneCount; --plane)
        add(plane);
}

} // namespace

void CDesignerMainWnd::WatchServer() {
    m_servers.Watch();
    m_statusBar.SetButtonText(kServerButton, m_servers.GetStatusText());
}

void CDesignerMainWnd::ShowServerMenu() {
    m_servers.CheckAll();
    CActionMenu menu;
    for (int index = 0; index < CRenderServers::kCount; ++index) {
        const uint32_t mark = index == m_servers.GetActiveIndex() ? MenuFlag::Checked | MenuFlag::Radio : 0;
        menu.Add(
            m_servers.GetMenuText(index), [this, index] { m_servers.Choose(index); }, mark);
    }
    const CRect button = m_statusBar.GetButtonScreenRect(kServerButton);
    menu.Track({button.left, button.bottom});
    WatchServer();
}

bool CDesignerMainWnd::PreviewOnServer(const QString& layer, CGfxLayout& page, const CGRFXEffectList& transitions,
                                       CCommandSender::Commands then) {
    if (!m_servers.IsConnected())
        return false;
    // The object controls address objects by their ids, which those of a page stored without ids lack. Given now,
    // they are the same on the server as in the page.
    for (const auto& object : page.GetObjects()) {
        if (object && object->GetId() == 0)
            object->SetId(GenerateRandomId());
    }
    // The server reads it while the commands are sent, and it goes with them.
    const auto file = std::make_shared<const CPreviewFile>(m_programFolder, "kly");
    if (file->GetPath().isEmpty() || !page.SaveFile(file->GetPath(), {}))
        return false;
    const float width = float(g_World.width);
    const float height = float(g_World.height);
    return m_servers.Send([=, then = std::move(then)](CXCmdChannel& channel) {
        AddPlanes(channel, width, height);
        if (channel.SetupEffect(layer, transitions, LayerLoadRequest::File(file->GetPath())) == kCmdDone && then)
            then(channel);
    });
}

bool CDesignerMainWnd::CueOnServer(const QString& layer, CGfxLayout& page, const CGRFXEffectList& transitions,
                                   CCommandSender::Commands then) {
    return PreviewOnServer(layer, page, transitions, [layer, then = std::move(then)](CXCmdChannel& channel) {
        channel.ClrTags(layer);
        channel.ClrCmds(layer);
        if (then)
            then(channel);
    });
}

// A text that is being typed is not in its page until the tool ends.
void CDesignerMainWnd::PrepareToPlay() {
    ReturnToSelectTool();
    FocusDlgItem(this, kWorkAreaId);
}

void CDesignerMainWnd::PlayCurrentPage() {
    if (m_servers.IsConnected()) {
        PrepareToPlay();
        const QString layer = GetCgLayerName(g_LayoutFx.layer);
        CueOnServer(layer, *GetCurrentPage(), g_LayoutFx.transitions,
                    [layer](CXCmdChannel& channel) { channel.PlayEffect(layer); });
    }
    m_sounds.Play(g_LayoutFx.soundIn);
}

void CDesignerMainWnd::PlayPage(const std::vector<int>& indices) {
    PrepareToPlay();
    // The layers whose page the server took; on the sending thread only.
    const auto cuedLayers = std::make_shared<QStringList>();
    for (const int index : indices) {
        CDesignPage& page = *m_library.GetPage(index);
        const QString layer = GetCgLayerName(page.Info().settings.layer);
        CueOnServer(layer, page, page.Info().settings.transitions,
                    [cuedLayers, layer](CXCmdChannel&) { cuedLayers->append(layer); });
    }
    m_servers.Send([cuedLayers](CXCmdChannel& channel) {
        for (const QString& layer : *cuedLayers)
            channel.PlayEffect(layer);
    });
    for (const int index : indices)
        m_sounds.Play(m_library.GetPage(index)->Info().settings.soundIn);
}

void CDesignerMainWnd::PlayPageOut(const std::vector<int>& indices) {
    PrepareToPlay();
    std::vector<int> planes;
    for (const int index : indices)
        planes.push_back(m_library.GetPage(index)->Info().settings.layer);
    m_servers.Send(ClearPlanes(planes));
    for (const int index : indices)
        m_sounds.Play(m_library.GetPage(index)->Info().settings.soundOut);
}

void CDesignerMainWnd::StopPlane(const CGfxLayoutFx& settings) {
    m_servers.Send(ClearPlanes({settings.layer}));
    m_sounds.Play(settings.soundOut);
}

void CDesignerMainWnd::StopAllPlanes() {
    std::vector<int> planes(kCgPlaneCount);
    std::iota(planes.begin(), planes.end(), 0);
    m_servers.Send(ClearPlanes(planes));
    m_sounds.Play(g_LayoutFx.soundOut);
}

void CDesignerMainWnd::ObjPlayEffect(uint64_t objectId) {
    const QString layer = GetCgLayerName(g_LayoutFx.layer);
    m_servers.Send([layer, objectId](CXCmdChannel& channel) { channel.ObjPlayEffect(layer, objectId); });
}

void CDesignerMainWnd::ObjPause(uint64_t objectId) {
    const QString layer = GetCgLayerName(g_LayoutFx.layer);
    m_servers.Send([layer, objectId](CXCmdChannel& channel) { channel.ObjPause(layer, objectId); });
}

void CDesignerMainWnd::ObjTmrCmd(uint64_t objectId, TimerCommandCode command, uint32_t data) {
    m_servers.Send([=](CXCmdChannel& channel) { channel.ObjTmrCmd(objectId, command, data); });
}
