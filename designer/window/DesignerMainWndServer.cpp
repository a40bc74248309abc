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
void ClearPlanes(CXCmdClient* client, const std::vector<int>& planes) {
    CXCmdChannel channel(client);
    for (const int plane : planes)
        channel.SetupOUTEffect(GetCgLayerName(plane), MakeSnapList());
    for (const int plane : planes)
        channel.PlayEffect(GetCgLayerName(plane));
}

// A server has these from its start, unless some client has removed them.
void AddPlanes(CXCmdChannel& channel) {
    const auto add = [&](int plane) {
        channel.AddWindow(GetCgLayerName(plane), 0, 0, float(g_World.width), float(g_World.height));
    };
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

bool CDesignerMainWnd::PreviewOnServer(const QString& layer, CGfxLayout& page, const CGRFXEffectList& transitions) {
    const CWaitCursor wait;
    if (!m_servers.IsConnected())
        return false;
    // The object controls address objects by their ids, which those of a page stored without ids lack. Given now,
    // they are the same on the server as in the page.
    for (const auto& object : page.GetObjects()) {
        if (object && object->GetId() == 0)
            object->SetId(GenerateRandomId());
    }
    const CPreviewFile file(m_programFolder, "kly");
    if (file.GetPath().isEmpty() || !page.SaveFile(file.GetPath(), {}))
        return false;
    CXCmdChannel channel(m_servers.GetActiveClient());
    AddPlanes(channel);
    return channel.SetupEffect(layer, transitions, LayerLoadRequest::File(file.GetPath())) == kCmdDone;
}

bool CDesignerMainWnd::CueOnServer(const QString& layer, CGfxLayout& page, const CGRFXEffectList& transitions) {
    if (!PreviewOnServer(layer, page, transitions))
        return false;
    CXCmdChannel channel(m_servers.GetActiveClient());
    channel.ClrTags(layer);
    channel.ClrCmds(layer);
    return true;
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
        if (CueOnServer(layer, *GetCurrentPage(), g_LayoutFx.transitions))
            CXCmdChannel(m_servers.GetActiveClient()).PlayEffect(layer);
    }
    m_sounds.Play(g_LayoutFx.soundIn);
}

void CDesignerMainWnd::PlayPage(const std::vector<int>& indices) {
    PrepareToPlay();
    QStringList cuedLayers;
    for (const int index : indices) {
        CDesignPage& page = *m_library.GetPage(index);
        const QString layer = GetCgLayerName(page.Info().settings.layer);
        if (CueOnServer(layer, page, page.Info().settings.transitions))
            cuedLayers << layer;
    }
    for (const QString& layer : cuedLayers)
        CXCmdChannel(m_servers.GetActiveClient()).PlayEffect(layer);
    for (const int index : indices)
        m_sounds.Play(m_library.GetPage(index)->Info().settings.soundIn);
}

void CDesignerMainWnd::PlayPageOut(const std::vector<int>& indices) {
    PrepareToPlay();
    std::vector<int> planes;
    for (const int index : indices)
        planes.push_back(m_library.GetPage(index)->Info().settings.layer);
    ClearPlanes(m_servers.GetActiveClient(), planes);
    for (const int index : indices)
        m_sounds.Play(m_library.GetPage(index)->Info().settings.soundOut);
}

void CDesignerMainWnd::StopPlane(const CGfxLayoutFx& settings) {
    ClearPlanes(m_servers.GetActiveClient(), {settings.layer});
    m_sounds.Play(settings.soundOut);
}

void CDesignerMainWnd::StopAllPlanes() {
    std::vector<int> planes(kCgPlaneCount);
    std::iota(planes.begin(), planes.end(), 0);
    ClearPlanes(m_servers.GetActiveClient(), planes);
    m_sounds.Play(g_LayoutFx.soundOut);
}

void CDesignerMainWnd::ObjPlayEffect(uint64_t objectId) {
    CXCmdChannel(m_servers.GetActiveClient()).ObjPlayEffect(GetCgLayerName(g_LayoutFx.layer), objectId);
}

void CDesignerMainWnd::ObjPause(uint64_t objectId) {
    CXCmdChannel(m_servers.GetActiveClient()).ObjPause(GetCgLayerName(g_LayoutFx.layer), objectId);
}

void CDesignerMainWnd::ObjTmrCmd(uint64_t objectId, TimerCommandCode command, uint32_t data) {
    CXCmdChannel(m_servers.GetActiveClient()).ObjTmrCmd(objectId, command, data);
}
