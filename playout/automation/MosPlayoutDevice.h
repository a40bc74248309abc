#pragma once

#include "playout/automation/MosControlDevice.h"
#include "playout/automation/MosMessages.h"

class CMosServer;

// Applies a client's list edits to the two programs and tells every client what they changed. What is on air stays
// where it is. All that it sends ends with the player's status.
class CMosPlayoutDevice final : public CMosControlDevice {
public:
    CMosPlayoutDevice(INetSender& sender, const CMosServer& server, IPlayoutHost& host);

private:
    class CListEdit;

    void AddStatus(CXmlNode& envelope) override;

    void PlayItem(ItemId id, int64_t position, int64_t, NetAnswer answer) override {
        m_host.NetPlayItem(id, position, std::move(answer));
    }
    void Play(NetAnswer answer) override { m_host.NetPlay(std::move(answer)); }
    void PlayProgramFile(const QString& file, int index, int64_t position, int64_t offset, NetAnswer answer) override {
        m_host.NetPlayProgramFile(file, index, position, offset, std::move(answer));
    }
    void Pause() override { m_host.NetPause(); }
    void CueItem(ItemId id, int64_t position, NetAnswer answer) override {
        m_host.NetCueItem(id, position, std::move(answer));
    }
    void Cue(NetAnswer answer) override { m_host.NetCue(std::move(answer)); }
    void Decue(ItemId id) override { m_host.NetDecue(id); }
    void Stop() override { m_host.NetStop(); }
    void Next(NetAnswer answer) override { m_host.NetNext(std::move(answer)); }
    void Jump(ItemId id, int64_t position, int64_t, NetAnswer answer) override {
        m_host.NetJump(id, position, std::move(answer));
    }

    void OnDeleteItems(const QStringList& ids) override;
    void OnMoveItems(const QStringList& ids, const MosTarget& target) override;
    void OnInsertItems(const CXmlNode& sources, const MosTarget& target) override;
    void OnItemProperties(std::span<const MosPropertyEntry> entries) override;
    // Puts the items made for an insert into its target, and tells every client. False when there is no such block.
    static bool InsertItems(IPlayoutHost& host, const CMosServer& server, ItemList items, const MosTarget& target);
    // Logs a refusal.
    bool IsRefused(const CPlayItem& item, const char* action);
    bool RefusesMove(const CPlayItem& item, const CBlockItem& block);
    void RefuseTarget(const MosTarget& target);

    const CMosServer& m_server;
};
