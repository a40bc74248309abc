#include "playout/engine/NetServers.h"

#include "playout/automation/MosServer.h"
#include "playout/engine/Engine.h"

PlayoutStatus ReadPlayoutStatus() {
    using State = PlayoutStatus::State;
    const PlayerStatus player = g_Player.GetStatus();
    const State activeState = player.paused ? State::Paused : State::Running;
    PlayoutStatus status = {.state = player.active ? activeState : State::Idle,
                            .currentId = player.currentId,
                            .queuedIds = {player.queuedIds.begin(), player.queuedIds.begin() + player.queuedCount},
                            .position = player.position,
                            .trimIn = player.trimIn,
                            .trimOut = player.trimOut,
                            .total = player.length};
    g_Player.GetAudioLevels(status.levels);
    return status;
}

CNetServers::CNetServers(IPlayoutHost& host) {
    g_NetSrv.SetHost(host);
    g_NetSrv.SetMaxConnections(kMostClients[0]);
    g_NetSrv.SetReplacesSilent(true);
    m_preview.SetMaxConnections(kMostClients[1]);
    m_status.SetMaxConnections(kMostClients[2]);
}

bool CNetServers::Start(int port) {
    const bool control = g_NetSrv.Start(uint32_t(port), "NetSrv");
    const bool preview = m_preview.Start(uint32_t(port) + 1, "Preview");
    const bool status = m_status.Start(uint32_t(port) + 2, "NtStat");
    return control && preview && status;
}

void CNetServers::Stop() {
    g_NetSrv.Stop();
    m_preview.Stop();
    m_status.Stop();
}

CNetServers::Counts CNetServers::GetConnectionCounts() const {
    return {g_NetSrv.GetConnectionCount(), m_preview.GetConnectionCount(), m_status.GetConnectionCount()};
}
