#include "designer/play/RenderServers.h"

#include "designer/base/DesignerOptions.h"

namespace {

constexpr char kPreferredKey[] = "Server";

} // namespace

CRenderServers::CRenderServers() : m_preferred(GetOptionText(kPreferredKey)) {
    for (int index = 0; index < kCount; ++index)
        m_clients[index].SetInstance(index);
}

bool CRenderServers::Send(CCommandSender::Commands commands) {
    if (!IsConnected())
        return false;
    m_sender.Give(*GetActiveClient(), std::move(commands));
    return true;
}

void CRenderServers::Watch() {
    if (IsConnected()) {
        GetActiveClient()->CheckServer();
        return;
    }
    CheckAll();
    if (m_active >= 0 && m_preferred.isEmpty())
        return;
    const auto found = std::ranges::find_if(m_clients, [this](const CXCmdClient& client) {
        return client.IsConnected() && (m_preferred.isEmpty() || client.GetServerTitle() == m_preferred);
    });
    // Another program may have taken the number of the preferred server, which is no reason to send it pages.
    m_active = found != m_clients.end() ? found->GetInstance() : -1;
}

void CRenderServers::CheckAll() {
    for (CXCmdClient& client : m_clients) {
        if (client.CheckServer() != 0)
            client.Connect();
    }
}

void CRenderServers::Choose(int index) {
    m_active = index;
    m_preferred = m_clients[index].GetServerTitle();
    WriteOption(kPreferredKey, m_preferred);
}

QString CRenderServers::GetStatusText() const {
    if (IsConnected()) {
        const QString name = m_clients[m_active].GetServerTitle();
        return Format("Connected to %s", name.isEmpty() ? "Server" : name);
    }
    if (!m_preferred.isEmpty())
        return Format("Server %s is DOWN", m_preferred);
    return m_active >= 1 ? Format("Server %d is DOWN", m_active + 1) : "Server is DOWN";
}

QString CRenderServers::GetMenuText(int index) const {
    const QString name = m_clients[index].GetServerTitle().replace("&", "&&");
    return (name.isEmpty() ? Format("Server %d", index + 1) : Format("%d. %s", index + 1, name)) +
           (m_clients[index].IsConnected() ? " -- ON --" : " down");
}
