#include "designer/play/ServerTestWnd.h"

#include "designer/window/DesignerMainWnd.h"
#include "graphics/compositor/CgLayerNames.h"
#include "graphics/compositor/command/XCmdChannel.h"
#include "graphics/objects/GfxScrollText.h"
#include "graphics/objects/GfxTimer.h"

namespace {

constexpr int kPollTimer = 713;
constexpr int kPolledPlane = 1;
constexpr int kPageHeight = 80;

} // namespace

bool CServerTestWnd::OnCreate() {
    SetTimer(kPollTimer, 500);
    return true;
}

template <class Object, class Page>
bool CServerTestWnd::ShowPageFor() {
    const bool fits = m_selection && !m_selection->IsEmpty() &&
                      std::ssize(m_selection->GetObjects<Object>()) == m_selection->GetCount();
    if (!fits)
        return false;
    if (!m_page.As<Page>()) {
        if (m_page)
            m_page->DestroyWindow();
        auto page = std::make_unique<Page>(static_cast<IObjectControl&>(*this));
        page->CreateAt(this, kPageId, 0, 0, GetClientRect().Width(), kPageHeight);
        m_page = GiveToWindow(std::move(page));
    }
    m_page.As<Page>()->UpdateFromSelection(m_selection);
    m_page->ShowWindow(ShowCommand::ShowNoActivate);
    return true;
}

void CServerTestWnd::SetSelection(CSelection* selection) {
    m_selection = selection;
    if (!ShowPageFor<CGfxTimer, CTimerControlPage>() && !ShowPageFor<CGfxScrollText, CCrawlControlPage>() && m_page)
        m_page->DestroyWindow();
}

void CServerTestWnd::OnTimer(int) {
    CRenderServers& servers = GetDesignerMainWnd()->GetServers();
    CGfxObject* object = m_selection ? m_selection->GetFirst() : nullptr;
    if (!object || !servers.IsConnected())
        return;
    if (object->GetId() == 0)
        object->SetId(GenerateRandomId());
    // A server that is busy is asked again at a later tick.
    if (servers.IsSending())
        return;
    servers.Send([id = object->GetId()](CXCmdChannel& channel) {
        float position = 0;
        channel.ObjGetEffectPos(GetCgLayerName(kPolledPlane), id, position);
    });
}

void CServerTestWnd::ObjPlayEffect(uint64_t objectId) {
    GetDesignerMainWnd()->ObjPlayEffect(objectId);
}

void CServerTestWnd::ObjPause(uint64_t objectId) {
    GetDesignerMainWnd()->ObjPause(objectId);
}

void CServerTestWnd::ObjTmrCmd(uint64_t objectId, TimerCommandCode command, uint32_t data) {
    GetDesignerMainWnd()->ObjTmrCmd(objectId, command, data);
}
