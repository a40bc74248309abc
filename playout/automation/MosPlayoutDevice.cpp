#include "playout/automation/MosPlayoutDevice.h"

#include "common/foundation/FileVersionInfo.h"
#include "common/foundation/Format.h"
#include "common/foundation/Text.h"
#include "playout/automation/MosServer.h"
#include "playout/model/ClipItem.h"
#include "playout/model/ItemXml.h"
#include "playout/model/ProgramEdits.h"
#include "playout/model/Programs.h"

namespace {

constexpr size_t kMaxReportedQueue = 32;

MosIdentity MakeIdentity() {
    const CFileVersionInfo version = CFileVersionInfo::Load();
    return {.manufacturer = "Talvora",
            .model = "Castora NDI",
            .swRev = Format("%d.%d.%d build %03d", version.major, version.minor, version.release, version.build)};
}

CBlockItem* FindBlock(const QString& id) {
    CPlayItem* item = FindItemInPrograms(id);
    return item ? item->As<CBlockItem>() : nullptr;
}

void WritePosition(CXmlNode& element, const PlayoutStatus& status, const HeldItem& held) {
    if (status.currentId != 0)
        element.SetAttributeHex("ID", status.currentId, true);
    QStringList queue;
    for (const ItemId id : std::span(status.queuedIds).first(std::min(status.queuedIds.size(), kMaxReportedQueue)))
        queue.append(QString::number(id, 16));
    if (!queue.isEmpty())
        element.SetAttribute("QueID", queue.join(','));
    element.SetAttributeInt64("TRel", status.position / kRefTimePerMs);
    element.SetAttributeInt64("TIn", status.trimIn / kRefTimePerMs);
    element.SetAttributeInt64("TOut", status.trimOut / kRefTimePerMs);
    element.SetAttributeInt64("TTot", status.total / kRefTimePerMs);
    if (held.id != 0) {
        element.SetAttributeHex("RsmID", held.id, true);
        element.SetAttributeInt64("RsmPos", held.position / kRefTimePerMs);
    }
}

void WriteVersion(CXmlNode& element, const CBlockItem& program) {
    const CItemLock lock(program);
    element.SetAttributeHex("ID", program.GetId(), true);
    element.SetAttributeHex("Ver", program.GetChangeCount(), true);
}

} // namespace

// Keeps the host's views away from the programs for the time of one edit.
class CMosPlayoutDevice::CListEdit {
public:
    CListEdit(IPlayoutHost& host, const CPlayItem& edited) : m_host(host), m_id(edited.GetId()) {
        m_host.OnNetEditBegin();
    }
    ~CListEdit() {
        m_host.OnNetEditEnd();
        m_host.OnNetListChanged(m_id);
    }

private:
    IPlayoutHost& m_host;
    const ItemId m_id;
};

CMosPlayoutDevice::CMosPlayoutDevice(INetSender& sender, const CMosServer& server, IPlayoutHost& host)
    : CMosControlDevice(sender, MakeIdentity(), host), m_server(server) {}

void CMosPlayoutDevice::AddStatus(CXmlNode& envelope) {
    const PlayoutStatus status = m_host.GetPlayoutStatus();
    CXmlNode& element = *envelope.AddChild("znrstat");
    element.SetAttributeInt("Play", int(status.state));
    WritePosition(*element.AddChild("Pos"), status, m_host.GetHeldItem());
    CXmlNode& system = *element.AddChild("System");
    WriteVersion(*system.AddChild("List00"), g_MainProgram);
    WriteVersion(*system.AddChild("List01"), g_SchedulerProgram);
}

// What is in use stays, and is left out of the news; an id that names nothing is passed on, since another client may
// have deleted it first.
void CMosPlayoutDevice::OnDeleteItems(const QStringList& ids) {
    m_host.LogRemoteLine(Format("NETCmd EADelete %d items\n", ids.size()));
    QStringList deleted;
    const ProgramEdits::CToldAsOne told([&] { m_server.Broadcast(BuildDeleteAction(deleted)); });
    std::optional<CListEdit> edit;
    for (const QString& id : ids) {
        if (CPlayItem* item = FindItemInPrograms(id)) {
            const CItemLock lock(*item);
            if (IsRefused(*item, "delete"))
                continue;
            if (!edit)
                edit.emplace(m_host, *item);
            if (ProgramEdits::Delete(*item) == ProgramEdits::Outcome::Refused)
                continue;
        }
        deleted.append(id);
    }
    edit.reset();
    if (deleted.size() < ids.size())
        SendRoAck(kError);
}

// An item in use may change its place among its siblings, not its block.
void CMosPlayoutDevice::OnMoveItems(const QStringList& ids, const MosTarget& target) {
    m_host.LogRemoteLine(
        Format("NETCmd EAMove %d items into %s after %s\n", ids.size(), OrNull(target.into), OrNull(target.after)));
    CBlockItem* block = FindBlock(target.into);
    if (!block)
        return RefuseTarget(target);
    QStringList moved;
    const ProgramEdits::CToldAsOne told([&] { m_server.Broadcast(BuildMoveAction(moved, target)); });
    {
        const CListEdit edit(m_host, *block);
        const CPlayItem* after = FindItemInPrograms(target.after);
        for (const QString& id : ids) {
            CPlayItem* item = FindItemInPrograms(id);
            if (item && RefusesMove(*item, *block))
                continue;
            const auto outcome = item ? ProgramEdits::Move(*item, *block, after) : ProgramEdits::Outcome::Failed;
            if (outcome == ProgramEdits::Outcome::Refused)
                continue;
            moved.append(id);
            if (outcome == ProgramEdits::Outcome::Done)
                after = item;
        }
    }
    if (moved.size() < ids.size())
        SendRoAck(kError);
}

// The items are made, and their clips opened, off the window thread: a clip on a share that hangs may take the open's
// whole deadline. They go in once made, where the target then lies, and this client's later messages wait for that.
// The edit is carried out though the client has gone meanwhile.
void CMosPlayoutDevice::OnInsertItems(const CXmlNode& sources, const MosTarget& target) {
    m_host.LogRemoteLine(Format("NETCmd EAInsert %d items into %s after %s\n", sources.GetChildCount(),
                                OrNull(target.into), OrNull(target.after)));
    m_host.MakeItemsAside([sources] { return ReadItemsXml(sources, ItemXml::ProbeClips); },
                          [&host = m_host, &server = m_server, target, resume = HoldMessages()](ItemList items) {
                              resume(InsertItems(host, server, std::move(items), target) ? QString() : kError);
                          });
}

bool CMosPlayoutDevice::InsertItems(IPlayoutHost& host, const CMosServer& server, ItemList items,
                                    const MosTarget& target) {
    if (items.empty())
        return true;
    CBlockItem* block = FindBlock(target.into);
    if (!block) {
        host.LogRemoteLine(Format("NETCmd No playlist %s\n", OrNull(target.into)));
        return false;
    }
    std::vector<const CPlayItem*> all;
    for (const ItemPtr& item : items)
        all.push_back(item.get());

    MosElement news;
    const ProgramEdits::CToldAsOne told([&] { server.Broadcast(news); });
    {
        const CListEdit edit(host, *block);
        const CPlayItem* after = FindItemInPrograms(target.after);
        const CItemLock lock(*block);
        for (ItemPtr& item : items) {
            const CPlayItem* previous = std::exchange(after, item.get());
            ProgramEdits::InsertAfter(*block, previous, std::move(item));
        }
        news = BuildInsertAction(all, target);
    }
    return true;
}

bool CMosPlayoutDevice::IsRefused(const CPlayItem& item, const char* action) {
    if (!m_host.IsItemInUse(item))
        return false;
    m_host.LogRemoteLine(Format("NETCmd Cannot %s %s - it is on air, queued or held\n", action, item.GetIdText()));
    return true;
}

// The lock is left before the move, which may take the other program's.
bool CMosPlayoutDevice::RefusesMove(const CPlayItem& item, const CBlockItem& block) {
    const CItemLock lock(item);
    return item.GetParent() != &block && IsRefused(item, "move");
}

// Nothing has changed, so the other clients are not told.
void CMosPlayoutDevice::RefuseTarget(const MosTarget& target) {
    m_host.LogRemoteLine(Format("NETCmd No playlist %s\n", OrNull(target.into)));
    SendRoAck(kError);
}

void CMosPlayoutDevice::OnItemProperties(std::span<const MosPropertyEntry> entries) {
    const ProgramEdits::CToldAsOne told([&] { m_server.Broadcast(BuildPropertiesActionMulti(entries)); });
    for (const MosPropertyEntry& entry : entries) {
        m_host.LogRemoteLine(Format("NETCmd EAProperties for %s\n", entry.itemId));
        CPlayItem* item = FindItemInPrograms(entry.itemId);
        if (!item)
            continue;
        const CListEdit edit(m_host, *item);
        const CItemLock lock(*item);
        ProgramEdits::SetProperties(*item, entry.values);
        if (auto* clip = item->As<CClipItem>(); clip && entry.insideEvents) {
            clip->ReadInsideEvents(&*entry.insideEvents);
            ProgramEdits::InsideEventsChanged(*clip);
        }
    }
}
