#include "playout/automation/MosServer.h"

#include "playout/automation/MosPlayoutDevice.h"
#include "playout/model/BlockItem.h"
#include "playout/model/ClipItem.h"

CMosServer g_NetSrv;

namespace {

class CMosConnection final : public CNetConnection {
public:
    CMosConnection(CMosServer& server, IPlayoutHost& host) : CNetConnection(server), m_device(*this, server, host) {}

    CMosDevice& GetDevice() { return m_device; }

private:
    void OnData(QByteArrayView bytes) override { m_device.Feed(bytes); }

    CMosPlayoutDevice m_device;
};

class CMosEditNews final : public ProgramEdits::IEditNews {
public:
    void Inserted(const CBlockItem& block, int index, std::span<const CPlayItem* const> items) override {
        MosSendInsertItems(block, index, items);
    }
    void Deleted(const QString& itemId) override { MosSendDeleteItem(itemId); }
    void Moved(const QString& itemId, const QString& intoId, const QString& afterId) override {
        MosSendMoveItem(itemId, intoId, afterId);
    }
    void PropertiesChanged(const CPlayItem& item, const CNameValueList& values) override {
        MosSendItemPropertyList(item, values);
    }
    void InsideEventsChanged(const CClipItem& clip) override { MosSendItemInsideEvents(clip); }
};

} // namespace

ProgramEdits::IEditNews& MosEditNews() {
    static CMosEditNews news;
    return news;
}

std::unique_ptr<CNetConnection> CMosServer::CreateConnection() {
    return std::make_unique<CMosConnection>(*this, *m_host);
}

void CMosServer::Broadcast(const MosElement& message, MosPacking packing) const {
    if (!message)
        return;
    // Only this thread changes the connections. The server's lock is left first, because each envelope's status
    // takes the programs' locks, which callers take in the opposite order.
    std::vector<CMosConnection*> clients;
    ForEachConnection([&](CNetConnection& client) { clients.push_back(static_cast<CMosConnection*>(&client)); });
    for (CMosConnection* client : clients)
        client->GetDevice().SendXml(*message, MosRootKind::Znr, packing);
}

void MosBroadcast(const MosElement& element, MosPacking packing) {
    g_NetSrv.Broadcast(element, packing);
}

void MosSendElement(const CXmlNode& element) {
    MosBroadcast(element);
}

void MosSendRoCtrl(const QString& command, const QString& itemId) {
    MosBroadcast(BuildRoCtrl(command, itemId));
}

void MosSendInsertItems(const CBlockItem& block, int index, std::span<const CPlayItem* const> items) {
    if (g_NetSrv.GetConnectionCount() == 0)
        return;
    const CItemLock lock(block);
    const CPlayItem* before = block.GetItem(index - 1);
    MosBroadcast(BuildInsertAction(items, {block.GetIdText(), (before ? before : &block)->GetIdText()}));
}

void MosSendInsertItem(const CBlockItem& block, int index, const CPlayItem& item) {
    MosSendInsertItems(block, index, std::array{&item});
}

void MosSendDeleteItem(const QString& itemId) {
    if (!itemId.isEmpty())
        MosBroadcast(BuildDeleteAction({itemId}));
}

void MosSendMoveItem(const QString& itemId, const QString& intoId, const QString& afterId) {
    if (!itemId.isEmpty() && !intoId.isEmpty() && !afterId.isEmpty())
        MosBroadcast(BuildMoveAction({itemId}, {intoId, afterId}));
}

void MosSendItemProperties(const CPlayItem& item, const QStringList& names, const QStringList& values) {
    MosBroadcast(BuildPropertiesAction(item.GetIdText(), names, values));
}

void MosSendItemPropertyList(const CPlayItem& item, const CNameValueList& values) {
    MosBroadcast(BuildPropertiesActionList(item.GetIdText(), values));
}

void MosSendItemProperty(const CPlayItem& item, const QString& name, const QString& value) {
    MosSendItemProperties(item, {name}, {value});
}

void MosSendItemPropertyInt64(const CPlayItem& item, const QString& name, int64_t value) {
    MosSendItemProperty(item, name, QString::number(value));
}

void MosSendItemInsideEvents(const CClipItem& clip) {
    CXmlNode events("InE");
    clip.WriteInsideEvents(events);
    const MosPropertyEntry entry{.itemId = clip.GetIdText(), .insideEvents = std::move(events)};
    MosBroadcast(BuildPropertiesActionMulti({&entry, 1}));
}
