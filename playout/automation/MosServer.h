#pragma once

#include "common/net/NetServer.h"
#include "playout/automation/MosDevice.h"
#include "playout/automation/MosMessages.h"
#include "playout/automation/PlayoutHost.h"
#include "playout/model/ProgramEdits.h"

class CClipItem;

// The control server. It is used on the window thread only.
class CMosServer final : public CNetServer {
public:
    // Needed before Start. The host must stay until the server has been stopped.
    void SetHost(IPlayoutHost& host) { m_host = &host; }
    // To every client, in an envelope of its own.
    void Broadcast(const MosElement& message, MosPacking packing = MosPacking::Plain) const;

private:
    std::unique_ptr<CNetConnection> CreateConnection() override;

    IPlayoutHost* m_host = nullptr;
};

extern CMosServer g_NetSrv;

// What tells the clients of g_NetSrv of the edits of the programs, for ProgramEdits::SetNews.
ProgramEdits::IEditNews& MosEditNews();

// These tell the clients of g_NetSrv what the operator or the player has just done, so that they can keep a mirror
// of the programs. Window thread only; a program's lock may be held.

// Sends nothing for no element.
void MosBroadcast(const MosElement& element, MosPacking packing = MosPacking::Plain);
void MosSendElement(const CXmlNode& element);
void MosSendRoCtrl(const QString& command, const QString& itemId = {});
// The items now lie in the block from that index on.
void MosSendInsertItems(const CBlockItem& block, int index, std::span<const CPlayItem* const> items);
void MosSendInsertItem(const CBlockItem& block, int index, const CPlayItem& item);
void MosSendDeleteItem(const QString& itemId);
// afterId is the block's own id for an item that is now its first.
void MosSendMoveItem(const QString& itemId, const QString& intoId, const QString& afterId);
void MosSendItemProperties(const CPlayItem& item, const QStringList& names, const QStringList& values);
void MosSendItemPropertyList(const CPlayItem& item, const CNameValueList& values);
void MosSendItemProperty(const CPlayItem& item, const QString& name, const QString& value);
void MosSendItemPropertyInt64(const CPlayItem& item, const QString& name, int64_t value);
void MosSendItemInsideEvents(const CClipItem& clip);
