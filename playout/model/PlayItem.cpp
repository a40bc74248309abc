#include "playout/model/PlayItem.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/tree/NameValueList.h"
#include "playout/model/BlockItem.h"
#include "playout/model/ClipItem.h"
#include "playout/model/EventItems.h"
#include "playout/model/OptionalAttributes.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr int kEndlessLoopFlag = 1; // of the attribute "Flags", which only older files have

constinit std::atomic<ItemId> g_LastItemId = 0;

template <class Item>
ItemPtr Create() {
    return std::make_unique<Item>();
}

struct KindInfo {
    ItemKind kind;
    const char* typeName;
    ItemPtr (*create)();
};

constexpr KindInfo kKinds[] = {
    {ItemKind::Clip, "Clip", Create<CClipItem>},   {ItemKind::Block, "Block", Create<CBlockItem>},
    {ItemKind::Event, "Event", nullptr},           {ItemKind::Live, "Live", Create<CLiveItem>},
    {ItemKind::Note, "Note", Create<CNoteItem>},   {ItemKind::DtmfCmd, "DtmfCmd", Create<CDtmfCmdItem>},
    {ItemKind::Stop, "Event", Create<CStopEvent>}, {ItemKind::Wait, "Event", Create<CWaitEvent>},
    {ItemKind::Cg, "Event", Create<CCgEvent>},     {ItemKind::GpiOut, "Event", Create<CGpiOutEvent>},
    {ItemKind::Tcp, "Event", Create<CTcpEvent>},   {ItemKind::DtmfTone, "Event", Create<CDtmfToneEvent>},
};

const KindInfo* FindKind(ItemKind kind) {
    const auto* found = std::ranges::find(kKinds, kind, &KindInfo::kind);
    return found == std::end(kKinds) ? nullptr : found;
}

QString FormatId(ItemId id) {
    return Format("%08X", id);
}

} // namespace

ItemKind ItemKindFromTypeName(const QString& name) {
    for (const KindInfo& info : kKinds) {
        if (name == QLatin1String(info.typeName))
            return info.kind;
    }
    return ItemKind::Unknown;
}

ItemPtr CreateItemByKind(ItemKind kind) {
    const KindInfo* info = FindKind(kind);
    return info && info->create ? info->create() : nullptr;
}

CPlayItem::CPlayItem(ItemKind kind, ProgramLock* lock) : m_kind(kind), m_id(++g_LastItemId), m_lock(lock) {}

ItemPtr CPlayItem::CloneItem() const {
    ItemPtr clone = CreateItemByKind(m_kind);
    clone->CopyFrom(*this);
    if (!IsModified())
        clone->MarkSaved();
    return clone;
}

void CPlayItem::CopyFrom(const CTreeNode& other) {
    CTreeNode::CopyFrom(other);
    if (const auto* item = dynamic_cast<const CPlayItem*>(&other)) {
        SetLock(item->m_lock);
        CopyBaseFields(*item);
    }
}

void CPlayItem::CopyBaseFields(const CPlayItem& other) {
    m_name = other.m_name;
    m_note = other.m_note;
    m_category = other.m_category;
    m_loop = other.m_loop;
    m_logo = other.m_logo;
}

QString CPlayItem::GetTypeName() const {
    const KindInfo* info = FindKind(m_kind);
    return info ? info->typeName : "???";
}

QString CPlayItem::GetIdText() const {
    return FormatId(m_id);
}

void CPlayItem::SetLock(ProgramLock* lock) {
    m_lock = lock;
    for (int index = 0; index < GetChildCount(); ++index)
        GetItem(index)->SetLock(lock);
}

CBlockItem* CPlayItem::GetParentBlock() const {
    return GetParent() ? static_cast<CPlayItem*>(GetParent())->As<CBlockItem>() : nullptr;
}

std::span<const CPlayItem::Property> CPlayItem::GetBasePropertyTable() {
    static constexpr Property kTable[] = {
        {"Loop", &CPlayItem::m_loop}, {"Logo", &CPlayItem::m_logo},         {"Note", &CPlayItem::m_note},
        {"Name", &CPlayItem::m_name}, {"Category", &CPlayItem::m_category},
    };
    return kTable;
}

const CPlayItem::Property* CPlayItem::FindProperty(const QString& name) const {
    for (const auto table : {GetBasePropertyTable(), GetPropertyTable()}) {
        for (const Property& property : table) {
            if (name.compare(property.GetName(), Qt::CaseInsensitive) == 0)
                return &property;
        }
    }
    return nullptr;
}

PropertyResult CPlayItem::SetProperty(const QString& name, const QString& text) {
    const Property* property = FindProperty(name);
    if (!property)
        return PropertyResult::Unknown;
    const CItemEdit edit(*this);
    if (!property->Set(*this, text))
        return PropertyResult::Unchanged;
    OnPropertyChanged();
    OnChanged();
    return PropertyResult::Changed;
}

PropertyResult CPlayItem::SetPropertyInt(const QString& name, int64_t value) {
    return SetProperty(name, QString::number(value));
}

std::optional<QString> CPlayItem::GetProperty(const QString& name) const {
    const Property* property = FindProperty(name);
    return property ? std::optional(property->Get(*this)) : std::nullopt;
}

int CPlayItem::DiffProperties(const CPlayItem& other, CNameValueList& differences) const {
    if (other.m_kind != m_kind)
        return -1;
    const int before = differences.GetCount();
    for (const auto table : {GetBasePropertyTable(), GetPropertyTable()}) {
        for (const Property& property : table) {
            if (const QString value = property.Get(*this); value != property.Get(other))
                differences.Add(property.GetName(), value);
        }
    }
    return differences.GetCount() - before;
}

bool CPlayItem::ReadXml(const CXmlNode& element, ItemXml form) {
    m_loop = element.GetAttributeInt("Flags") & kEndlessLoopFlag ? kEndlessLoop : element.GetAttributeInt("Loop");
    if (form == ItemXml::WithIds) {
        const ItemId id = element.GetAttributeHex("ID");
        if (id == 0)
            return false;
        SetId(id);
    }
    m_logo = element.GetAttributeInt("SLogo");
    if (m_logo < kLogoOff)
        m_logo = kLogoDefault;
    m_note = element.GetAttribute("Note");
    m_category = element.GetAttribute("Category");
    return true;
}

void CPlayItem::WriteXml(CXmlNode& element, ItemXml form) const {
    element.SetName(GetTypeName());
    if (form == ItemXml::WithIds) {
        element.SetAttribute("ID", GetIdText());
        if (!GetParent())
            element.SetAttributeHex("Ver", GetChangeCount(), true);
    }
    WriteUnlessZero(element, "Loop", m_loop);
    WriteUnlessZero(element, "SLogo", m_logo);
    WriteUnlessEmpty(element, "Note", m_note);
    WriteUnlessEmpty(element, "Category", m_category);
}

int64_t CPlayItem::GetLoopedLength(int64_t duration) const {
    if (duration <= 0 || m_loop == 0)
        return duration;
    if (m_loop < 0)
        return -1;
    return duration > kMaxItemTime / m_loop ? kMaxItemTime : duration * m_loop;
}

namespace {

std::atomic<uint64_t> g_QuietChanges = 0;

} // namespace

void CPlayItem::CountQuietChange() {
    g_QuietChanges.fetch_add(1, std::memory_order_relaxed);
}

uint64_t CPlayItem::GetQuietChangeCount() {
    return g_QuietChanges.load(std::memory_order_relaxed);
}

PlayTimes CPlayItem::GetPlayTimes() const {
    const CPlayItem* root = this;
    while (root->GetParent())
        root = static_cast<const CPlayItem*>(root->GetParent());
    const auto* program = root->As<CBlockItem>();
    const CBlockItem::TimesMoment moment = program ? program->GetTimesMoment() : CBlockItem::TimesMoment();
    // The lengths that changed before this item since the walk, by edits that moved what follows them as a whole.
    const int64_t shift = program && m_times.placed ? program->GetShiftAt(m_walkOrder) : 0;
    return {.start = (m_times.start + shift).At(moment.base, moment.position),
            .relativeStart = (m_times.relativeStart + shift).At(moment.base, moment.position),
            .length = m_times.length,
            .afterCurrent = m_times.afterCurrent};
}

void CPlayItem::CountInWalk(TimeWalk& walk) {
    m_walkOrder = walk.visited++;
    walk.lowestId = std::min(walk.lowestId, m_id);
    walk.highestId = std::max(walk.highestId, m_id);
}

bool CPlayItem::PlaceInTime(const TimeOrigin& origin, TimeWalk& walk, int64_t& total) {
    const bool isCurrent = m_id == origin.currentId;
    if (isCurrent) {
        walk.offset = -origin.position;
        walk.found = true;
        walk.current = this;
        walk.currentOrder = m_walkOrder;
        total = 0;
    }
    m_times = {.afterCurrent = walk.found && !isCurrent};
    if (!walk.found || total < 0)
        return false;
    m_times.start = origin.base + walk.offset;
    m_times.relativeStart = walk.offset;
    m_times.placed = true;
    return true;
}

void CPlayItem::CalcPlayTimes(TimeOrigin origin, bool continues, TimeWalk& walk, int64_t& total) {
    CountInWalk(walk);
    if (walk.toStopEnd == SumResult::Continue) {
        walk.toStopEnd = SumDuration(walk.toStopFrom, walk.toStop);
        walk.stopOrder = m_walkOrder;
    }
    if (!PlaceInTime(origin, walk, total))
        return;
    m_times.length = GetLoopedLength(GetDuration());
    const bool ends = m_times.length >= 0;
    walk.offset = ends ? walk.offset + m_times.length : TimeTerm{-1};
    total = ends && continues ? total + m_times.length : -1;
}

CPlayItem::SumResult CPlayItem::SumDuration(ItemId id, std::optional<int64_t>& total) const {
    if (m_id == id)
        total = 0;
    if (!total)
        return SumResult::Continue;
    if (m_kind == ItemKind::Stop)
        return SumResult::Stopped;
    if (m_loop < 0)
        return SumResult::Endless;
    *total += GetLoopedLength(GetDuration());
    return SumResult::Continue;
}

void CPlayItem::SetPlayMark(int64_t time, PlayMarkMode mode) {
    switch (mode) {
    case PlayMarkMode::None:
        m_marks = {};
        break;
    case PlayMarkMode::First:
        m_marks = {.mode = mode, .first = time};
        break;
    case PlayMarkMode::Second:
        m_marks = {.mode = mode, .first = m_marks.first, .second = time};
        break;
    }
}

CPlayItem* FindItemById(CPlayItem* root, ItemId id) {
    if (!root || id == 0)
        return nullptr;
    // A program knows the range of its ids while its last walk holds, so an id from elsewhere costs no walk of it.
    if (const auto* program = root->As<CBlockItem>(); program && !program->GetParent() && !program->MayHoldId(id))
        return nullptr;
    if (root->GetId() == id)
        return root;
    for (const CTreeNode::Ptr& child : root->GetChildren()) {
        if (CPlayItem* found = FindItemById(static_cast<CPlayItem*>(child.get()), id))
            return found;
    }
    return nullptr;
}

CPlayItem* FindItemByIdText(CPlayItem* root, const QString& text) {
    const ItemId id = ParseHex(text);
    return FormatId(id) == text ? FindItemById(root, id) : nullptr;
}

bool IsPlayableKind(const CPlayItem* item) {
    return item && item->GetKind() != ItemKind::Block && item->GetKind() != ItemKind::Note;
}
