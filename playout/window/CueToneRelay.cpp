#include "playout/window/CueToneRelay.h"

#include "common/foundation/Text.h"
#include "media/input/CueToneCodes.h"
#include "playout/automation/MosServer.h"
#include "playout/window/PlayoutMainWnd.h"

void CCueToneRelay::OnStarted() {
    const CWndHandle window = &m_window;
    const auto posting = [this, window](void (CCueToneRelay::*run)() const) {
        return [this, window, run] {
            window.Post([this, run] { (this->*run)(); });
            return true;
        };
    };
    g_CueToneCodes.SetHandlers(
        {.sendEvent = [window](const QString& keys) { window.Post([keys] { SendCueToneEvent(keys); }); },
         .play = posting(&CCueToneRelay::RunPlayCode),
         .stop = posting(&CCueToneRelay::RunStopCode)});
}

void CCueToneRelay::OnShutdown() {
    g_CueToneCodes.SetHandlers({});
}

void CCueToneRelay::SendCueToneEvent(const QString& keys) {
    CXmlNode element("CueTone");
    element.SetAttribute("Rcv", keys);
    MosSendElement(element);
}

// One code may serve for both: it stops when it has nothing to start.
void CCueToneRelay::RunPlayCode() const {
    if (!m_window.GetExtensions().Offer(&CMainWndExtension::OnCueTonePlay) &&
        EqualsNoCase(g_CueToneCodes.GetPlayCode(), g_CueToneCodes.GetStopCode()))
        RunStopCode();
}

void CCueToneRelay::RunStopCode() const {
    m_window.GetExtensions().Offer(&CMainWndExtension::OnCueToneStop);
}
