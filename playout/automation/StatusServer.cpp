#include "playout/automation/StatusServer.h"

#include "common/foundation/Format.h"
#include "common/foundation/TimeText.h"

namespace {

constexpr std::chrono::milliseconds kPeriod(200);

// The high byte of each level, without the silent channels at the end.
QString FormatLevels(std::span<const uint16_t> levels) {
    while (!levels.empty() && levels.back() == 0)
        levels = levels.first(levels.size() - 1);
    QString text;
    for (const uint16_t level : levels)
        text += Format("%02X", level >> 8);
    return text;
}

QByteArray StatusLine(uint32_t sequence, const PlayoutStatus& status) {
    return Format("<eos SN='%X' Time='%s' Play='%d' ID='%X' TRel='%I64d' TIn='%I64d' TOut='%I64d' TTot='%I64d' "
                  "ALv='%s' />\r\n",
                  sequence, FormatDateTime(QDateTime::currentDateTime(), "%Y%m%d%H%M%S"), status.state,
                  status.currentId, status.position / kRefTimePerMs, status.trimIn / kRefTimePerMs,
                  status.trimOut / kRefTimePerMs, status.total / kRefTimePerMs, FormatLevels(status.levels))
        .toLatin1();
}

} // namespace

CStatusServer::CSender::CSender(const CNetServer& server, std::function<PlayoutStatus()> source)
    : CWorkerThread("Status stream"), m_server(server), m_source(std::move(source)) {
    SetPriority(ThreadPriority::Normal);
}

void CStatusServer::CSender::Run() {
    while (Sleep(kPeriod)) {
        if (m_server.GetConnectionCount() == 0)
            continue;
        const QByteArray line = StatusLine(++m_sequence, m_source());
        m_server.ForEachConnection([&](CNetConnection& client) { client.Send(line); });
    }
}

std::unique_ptr<CNetConnection> CStatusServer::CreateConnection() {
    return std::make_unique<CSendOnlyConnection>(*this);
}
