// A block's XML form and its files; docs/playlists.md describes them.

#include "common/foundation/Text.h"
#include "platform/system/Path.h"
#include "playout/model/BlockItem.h"
#include "playout/model/ItemXml.h"
#include "playout/model/OptionalAttributes.h"
#include "playout/model/PlyReader.h"

#include <QFileInfo>

namespace {

constexpr int kContinueFlag = 2; // of the attribute "Flags", which only older files have

// Notes a file as being loaded on this thread, so that a chain of references cannot come back to it.
class CLoadGuard {
public:
    explicit CLoadGuard(const QString& path) { s_paths.append(QFileInfo(ToSystemPath(path)).canonicalFilePath()); }
    ~CLoadGuard() { s_paths.removeLast(); }

    bool MayLoad() const { return s_paths.size() <= kMaxChain && s_paths.count(s_paths.back()) == 1; }

private:
    static constexpr int kMaxChain = 16;
    static inline thread_local QStringList s_paths;
};

// Saves of the same file from two threads take turns, so that the newer content is the one that stays.
std::mutex g_saveMutex;
uint64_t g_saveCount = 0;

bool IsXmlListPath(const QString& path) {
    return HasExtension(path, ".qzpl") || HasExtension(path, ".qzpp");
}

} // namespace

void CBlockItem::WriteXml(CXmlNode& element, ItemXml form) const {
    if (WriteOwnXml(element, form))
        WriteChildrenXml(element, *this, form);
}

bool CBlockItem::WriteOwnXml(CXmlNode& element, ItemXml form) const {
    CPlayItem::WriteXml(element, form);
    WriteUnlessZero(element, "NoCont", !GetContinue());
    element.SetAttribute("lst_Name", m_name);
    if (GetScheduleType() != ScheduleType::None) {
        element.SetAttributeInt("SHType", m_scheduleType);
        element.SetAttributeInt("SHTime", m_scheduleTime);
        element.SetAttributeInt("SHDate", m_dayMask);
    }
    WriteUnlessZero(element, "CueSecStart", std::max(m_cueStart, 0));
    WriteUnlessZero(element, "CueSecStop", std::max(m_cueStop, 0));
    // As long as nothing has been put into it, the reference is all there is to keep.
    if (m_linked && GetChildCount() == 0) {
        element.SetAttribute("lst_ID", m_path);
        return false;
    }
    return true;
}

bool CBlockItem::ReadXml(const CXmlNode& element, ItemXml form) {
    const QString reference = element.GetAttribute("lst_ID");
    if (reference.isEmpty()) {
        AppendItems(ReadItemsXml(element, form));
    } else if (!LoadFile(reference)) {
        m_linked = true;
        m_path = reference;
    }
    ReadAttributes(element, form);
    AcceptChanges();
    return true;
}

void CBlockItem::ReadAttributes(const CXmlNode& element, ItemXml form) {
    CPlayItem::ReadXml(element, form);
    SetContinue(element.FindAttribute("Flags") ? element.GetAttributeInt("Flags") & kContinueFlag
                                               : element.GetAttributeInt("NoCont") == 0);
    m_name = element.GetAttribute("lst_Name");
    if (element.FindAttribute("SHType")) {
        m_scheduleType = element.GetAttributeInt("SHType");
        m_scheduleTime = element.GetAttributeInt("SHTime", m_scheduleTime);
        m_dayMask = element.GetAttributeInt("SHDate", m_dayMask);
    }
    m_cueStart = element.GetAttributeInt("CueSecStart");
    m_cueStop = element.GetAttributeInt("CueSecStop");
}

void CBlockItem::AppendItems(ItemList items) {
    for (ItemPtr& item : items)
        AppendChild(std::move(item))->SetLock(GetLock());
    OnChanged();
}

bool CBlockItem::LoadFile(const QString& path) {
    if (IsXmlListPath(path))
        return LoadXmlFile(path);
    return HasExtension(path, ".ply") && ReadPlyFile(path);
}

bool CBlockItem::LoadXmlFile(const QString& path) {
    const CLoadGuard guard(path);
    CXmlNode document;
    if (!guard.MayLoad() || !document.LoadFile(path))
        return false;
    const CXmlNode* root = document.FindChild("Block");
    if (!root && !(root = document.FindChild("Obj")))
        return false;

    // Read aside and without the lock: it looks at every clip's file.
    CBlockItem loaded;
    loaded.m_path = path;
    loaded.ReadXml(*root);
    const std::vector<Ptr> replaced = TakeLoaded(loaded);
    return true;
}

std::vector<CTreeNode::Ptr> CBlockItem::TakeLoaded(CBlockItem& loaded) {
    const CItemLock lock(*this);
    std::vector<Ptr> replaced = TakeChildren();
    Clear();
    CopyBaseFields(loaded);
    for (const Property& property : GetPropertyTable())
        property.Set(*this, property.Get(loaded));
    m_linked = loaded.m_linked;
    const ItemId loadedId = loaded.GetId();
    const uint64_t loadedVersion = loaded.GetVersion();
    InsertChildren(0, loaded.TakeChildren());
    // Whatever was prepared, or read under this lock already, is neither walked again nor marked again.
    const bool prepared = std::exchange(loaded.m_preparedSaved, false);
    for (int index = 0; CPlayItem* item = GetItem(index); ++index) {
        if (item->GetLock() != GetLock())
            item->SetLock(GetLock());
        if (prepared)
            MarkChangesSaved(*item);
        else if (item->IsModified())
            item->MarkSavedTree();
    }
    MarkSaved();
    // The items and their order are those that the loaded block's sums and walk were made over.
    const auto ownId = [&](ItemId id) { return id == loadedId ? GetId() : id; };
    if (loaded.m_timesWalked && loaded.m_timesWalked->version == loadedVersion) {
        m_timesWalked = {GetVersion(), ownId(loaded.m_timesWalked->currentId), loaded.m_timesWalked->quietChanges};
        m_timesMoment = loaded.m_timesMoment;
        m_times = loaded.m_times;
        m_walked = loaded.m_walked;
        // With nothing on air the walk counted from the loaded block itself, which this block now stands for.
        if (m_walked.current == &loaded)
            m_walked.current = this;
    } else {
        m_walked = {};
    }
    if (loaded.m_summed.version == loadedVersion)
        m_summed = {GetVersion(), loaded.m_summed.quietChanges, loaded.m_summed.duration};
    if (loaded.m_toStop.version == loadedVersion)
        m_toStop = {GetVersion(), loaded.m_toStop.quietChanges, ownId(loaded.m_toStop.key), loaded.m_toStop.value};
    return replaced;
}

// For a tree that was marked saved whole: each change since has raised the counts of every item above it, so an item
// that is not modified holds no change below it, and the walk leaves it. Only the path to a clip that the hand-off
// refreshed is walked, not a whole playlist.
void CBlockItem::MarkChangesSaved(CPlayItem& item) {
    if (!item.IsModified())
        return;
    item.MarkSaved();
    for (int index = 0; CPlayItem* child = item.GetItem(index); ++index)
        MarkChangesSaved(*child);
}

void CBlockItem::PrepareTakeOver(ProgramLock* joining, ItemId currentId) {
    // The walk is made only for a program, which has a lock; this block is seen by no other thread yet.
    ProgramLock aside;
    SetLock(&aside);
    CalcPlayTimesLocked(0, 0, currentId);
    SumDurationLocked(currentId);
    GetDuration();
    AcceptChanges();
    m_preparedSaved = true;
    SetLock(joining);
    const CPlayItem* const current = FindItemById(this, currentId);
    m_prepared = Prepared{GetQuietChangeCount(), GetVersion(), currentId, current ? current->GetDuration() : 0,
                          current ? current->GetLoop() : 0};
}

void CBlockItem::KeepPreparedAcross(const CPlayItem& refreshed) {
    const CItemLock lock(*this);
    const std::optional<Prepared> prepared = std::exchange(m_prepared, std::nullopt);
    if (!prepared || refreshed.GetId() != prepared->currentId || refreshed.GetDuration() != prepared->currentDuration ||
        refreshed.GetLoop() != prepared->currentLoop)
        return;
    const uint64_t quiet = GetQuietChangeCount();
    if (m_timesWalked && m_timesWalked->version == prepared->version)
        *m_timesWalked = {GetVersion(), m_timesWalked->currentId, quiet};
    if (m_toStop.version == prepared->version)
        m_toStop = {GetVersion(), quiet, m_toStop.key, m_toStop.value};
    // The lengths of the blocks above the item, each summed when the block was prepared.
    for (CTreeNode* node = refreshed.GetParent(); node; node = node->GetParent()) {
        auto* const block = static_cast<CPlayItem*>(node)->As<CBlockItem>();
        if (block && block->m_summed.quietChanges == prepared->quietChanges)
            block->m_summed = {block->GetVersion(), quiet, block->m_summed.duration};
    }
}

bool CBlockItem::ReadPlyFile(const QString& path) {
    QString text;
    if (!ReadTextFile(path, text))
        return false;
    ItemList items = ParsePlyText(text);

    const CItemLock lock(*this);
    Clear();
    m_name = ExtractFileTitle(path);
    AppendItems(std::move(items));
    return true;
}

bool CBlockItem::SaveFile(const QString& path) {
    return IsXmlListPath(path) && SaveXmlFile(path);
}

bool CBlockItem::SaveXmlFile(const QString& path) {
    const CItemLock lock(*this);
    const QString title = ExtractFileTitle(path);
    // A playlist that still waits for its own file would replace that file by a reference to itself.
    if (m_linked && GetChildCount() == 0 && path == m_path)
        return false;
    CXmlNode root;
    WriteXml(root);
    root.SetAttribute("lst_Name", title);
    {
        const std::lock_guard saving(g_saveMutex);
        if (!root.SaveFile(path))
            return false;
        ++g_saveCount;
    }
    m_path = path;
    m_name = title;
    m_linked = false;
    AcceptChanges();
    return true;
}

uint64_t CBlockItem::GetSaveCount() {
    const std::lock_guard saving(g_saveMutex);
    return g_saveCount;
}

CBlockItem::SaveOutcome CBlockItem::SaveDocument(const CXmlNode& document, const QString& path, uint64_t saveCount) {
    if (!IsXmlListPath(path))
        return SaveOutcome::Failed;
    const std::lock_guard saving(g_saveMutex);
    if (g_saveCount != saveCount)
        return SaveOutcome::Superseded;
    if (!document.SaveFile(path))
        return SaveOutcome::Failed;
    ++g_saveCount;
    return SaveOutcome::Saved;
}
