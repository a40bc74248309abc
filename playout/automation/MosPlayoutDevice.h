#pragma once

#include "playout/automation/MosControlDevice.h"
#include "playout/automation/MosMessages.h"

class CMosServer;

// Applies a client's list edits to the two programs and tells every client of them, whether they succeeded or not.
// All that it sends ends with the player's status.
class CMosPlayoutDevice final : public CMosControlDevice {
public:
    CMosPlayoutDevice(INetSender& sender, const CMosServer& server, IPlayoutHost& host);

private:
    void AddStatus(CXmlNode& envelope) override;
    void OnElementAction(const CXmlNode& action) override;
    void OnDeleteItems(const QStringList& ids);
    void OnMoveItems(const QStringList& ids, const MosTarget& target);
    void OnInsertItems(const CXmlNode& sources, const MosTarget& target);
    void OnItemProperties(std::span<const MosPropertyEntry> entries);

    const CMosServer& m_server;
};
