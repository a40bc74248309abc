#include "playout/model/BlockItem.h"

#include "common/foundation/Format.h"
#include "playout/model/FileNameParser.h"
#include "playout/model/PlayOrder.h"

#include <algorithm>
#include <atomic>

namespace {

std::function<void(CPlayItem&)> g_RecueHandler;
std::atomic<uint64_t> g_Walks = 0;

ItemPtr AsItem(CTreeNode::Ptr node) {
    return ItemPtr(static_cast<CPlayItem*>(node.release()));
}

// Takes the block's children that are (or are not) blocks, in one pass; `keep` sees each of the others in its turn.
void TakeSome(CBlockItem& block, bool wantBlocks, ItemList& taken, const std::function<void(CPlayItem&)>& keep) {
    for (CTreeNode::Ptr& child : block.TakeChildren()) {
        ItemPtr item = AsItem(std::move(child));
        if ((item->GetKind() == ItemKind::Block) == wantBlocks)
            taken.push_back(std::move(item));
        else
            keep(*block.AppendChild(std::move(item)));
    }
    block.OnChanged();
}

void TakeClipsInto(CBlockItem& block, ItemList& clips) {
    TakeSome(block, false, clips, [&](CPlayItem& inner) { TakeClipsInto(*inner.As<CBlockItem>(), clips); });
}

// The child indices from the root down to the item.
std::vector<int> PathOf(const CTreeNode& item) {
    std::vector<int> path;
    for (const CTreeNode* node = &item; node->GetParent(); node = node->GetParent())
        path.push_back(node->GetParent()->IndexOfChild(node));
    std::ranges::reverse(path);
    return path;
}

// Play order runs forward in tree order, but where a looping block starts again, and it starts again inside that
// block. So an item that lies before the start in tree order is reached only when a block around it loops; otherwise
// no walk need look for it, however long the program behind the start.
bool IsOutOfReach(const CPlayItem& from, const CPlayItem& target) {
    for (const CBlockItem* block = target.GetParentBlock(); block; block = block->GetParentBlock()) {
        if (block->GetLoop() != 0)
            return false;
    }
    return PathOf(target) < PathOf(from);
}

} // namespace

Hms SplitHundredths(int32_t time) {
    return SplitMsToHms(int64_t(time) * 10);
}

void CBlockItem::SetRecueHandler(std::function<void(CPlayItem&)> handler) {
    g_RecueHandler = std::move(handler);
}

void CBlockItem::AskForRecue(CPlayItem& item) {
    if (g_RecueHandler)
        g_RecueHandler(item);
}

std::span<const CPlayItem::Property> CBlockItem::GetPropertyTable() const {
    static constexpr Property kTable[] = {
        {"Cont", &CBlockItem::m_continue},       {"File", &CBlockItem::m_path},
        {"SHType", &CBlockItem::m_scheduleType}, {"SHTime", &CBlockItem::m_scheduleTime},
        {"SHDate", &CBlockItem::m_dayMask},      {"CueSecStart", &CBlockItem::m_cueStart},
        {"CueSecStop", &CBlockItem::m_cueStop},
    };
    return kTable;
}

void CBlockItem::CopyFrom(const CTreeNode& other) {
    CPlayItem::CopyFrom(other);
    if (const auto* block = dynamic_cast<const CBlockItem*>(&other)) {
        m_path = block->m_path;
        m_linked = block->m_linked;
        m_continue = block->m_continue;
        m_cueStart = block->m_cueStart;
        m_cueStop = block->m_cueStop;
    }
}

void CBlockItem::Clear() {
    const CItemLock lock(*this);
    ClearChildren();
    m_linked = false;
    m_path.clear();
    m_name.clear();
    m_continue = 1;
    m_scheduleType = int(ScheduleType::None);
    m_scheduleTime = -1;
    m_dayMask = m_cueStart = m_cueStop = 0;
}

// False when there is no such child.
bool CBlockItem::Recue(int index) const {
    CPlayItem* item = GetItem(index);
    if (item)
        AskForRecue(*item);
    return item != nullptr;
}

bool CBlockItem::InsertItemAt(int index, ItemPtr item) {
    if (!item)
        return false;
    const CItemLock lock(*this);
    if (index < 0 || index > GetChildCount())
        index = GetChildCount();
    item->SetLock(GetLock());
    return InsertChild(index, std::move(item)) && Recue(index);
}

bool CBlockItem::MoveItem(int from, int to) {
    const CItemLock lock(*this);
    return Recue(MoveChild(from, to));
}

bool CBlockItem::CopyItem(int from, int position) {
    const CItemLock lock(*this);
    return Recue(CopyChild(from, position));
}

bool CBlockItem::DeleteItemAt(int index) {
    const CItemLock lock(*this);
    return DeleteChildAt(index);
}

int64_t CBlockItem::SumChildren(int first, int end) const {
    int64_t sum = 0;
    for (int index = std::max(first, 0); index < std::min(end, GetChildCount()); ++index)
        sum += GetItemDuration(index);
    return sum;
}

int64_t CBlockItem::GetItemDuration(int index) const {
    const CPlayItem* item = GetItem(index);
    return item ? item->GetDuration() : 0;
}

int64_t CBlockItem::GetDuration() const {
    // Versions start at 1, so the first call sums.
    if (m_summed.version != GetVersion() || m_summed.quietChanges != GetQuietChangeCount())
        m_summed = {GetVersion(), GetQuietChangeCount(), GetDurationFrom(0)};
    return m_summed.duration;
}

int64_t CBlockItem::GetOffsetOf(int index) const {
    if (!m_offsetKept.HoldsFor(*this, index))
        m_offsetKept = {GetVersion(), GetQuietChangeCount(), index, SumChildren(0, index)};
    return m_offsetKept.value;
}

int CBlockItem::FindIndexById(ItemId id) const {
    // No item has the id 0, which stands for none; a long playlist need not be searched for it.
    if (id == 0)
        return -1;
    // The ids of the children stay while the block's version does: the setter of an id counts as a quiet change.
    if (m_found.HoldsFor(*this, id))
        return m_found.value;
    // After a cut the item on air is the one behind the last answer.
    if (m_found.HoldsFor(*this, m_found.key) && m_found.value >= 0) {
        if (const CPlayItem* next = GetItem(m_found.value + 1); next && next->GetId() == id) {
            m_found = {m_found.version, m_found.quietChanges, id, m_found.value + 1};
            return m_found.value;
        }
    }
    int found = -1;
    for (int index = 0; const CPlayItem* item = GetItem(index); ++index) {
        if (item->GetId() == id) {
            found = index;
            break;
        }
    }
    m_found = {GetVersion(), GetQuietChangeCount(), id, found};
    return found;
}

ItemList CBlockItem::TakeClips() {
    ItemList clips;
    TakeClipsInto(*this, clips);
    return clips;
}

ItemList CBlockItem::TakeBlocks() {
    ItemList blocks;
    TakeSome(*this, true, blocks, [](CPlayItem&) {});
    return blocks;
}

void CBlockItem::ReplaceLinkedCopies(const CBlockItem& saved) {
    for (int index = 0; const CPlayItem* item = GetItem(index); ++index) {
        const auto* block = item->As<CBlockItem>();
        if (block && block != &saved && block->m_linked && !block->HasChanges() && block->m_path == saved.m_path) {
            ItemPtr copy = saved.CloneItem();
            copy->SetLock(GetLock());
            ReplaceChildAt(index, std::move(copy));
        }
    }
}

void CBlockItem::ClearPlayMark() {
    CPlayItem::ClearPlayMark();
    for (int index = 0; CPlayItem* item = GetItem(index); ++index)
        item->ClearPlayMark();
}

void CBlockItem::RefreshText(ItemKind kind) {
    for (int index = 0; CPlayItem* item = GetItem(index); ++index)
        item->RefreshText(kind);
}

void CBlockItem::ApplyFileNameParser() {
    CFileNameParser own;
    if (HasOwnParser())
        own.Load(m_parserFile);
    for (int index = 0; CPlayItem* item = GetItem(index); ++index)
        item->ApplyFileNameParser(HasOwnParser() ? &own : nullptr);
}

void CBlockItem::ApplyDefaultParser() {
    if (!HasOwnParser())
        ApplyFileNameParser();
}

int64_t CBlockItem::GetScheduleTime() const {
    const Hms time = SplitHundredths(m_scheduleTime);
    return HmsToMs(time.hours, time.minutes, time.seconds);
}

QString CBlockItem::FormatScheduleTime() const {
    return GetScheduleType() == ScheduleType::Daily ? FormatHms(GetScheduleTime()) : QString();
}

QString CBlockItem::FormatScheduleDays() const {
    if (GetScheduleType() != ScheduleType::Daily)
        return {};
    QStringList days = QString("Mo Tu We Th Fr Sa Su").split(' ');
    for (int day = 0; day < days.size(); ++day) {
        if (m_dayMask != 0 && !(m_dayMask & 1 << day))
            days[day] = "__";
    }
    return days.join(' ');
}

void CBlockItem::CalcPlayTimesLocked(int64_t base, int64_t position, ItemId currentId) {
    if (!GetLock())
        return;
    const CItemLock lock(*this);
    m_timesMoment = {base, position};
    const TimesWalked walked{GetVersion(), currentId != 0 ? currentId : GetId(), GetQuietChangeCount()};
    const std::optional<TimesWalked> before = std::exchange(m_timesWalked, walked);
    if (before == walked)
        return;
    if (before && before->version == walked.version && before->quietChanges == walked.quietChanges &&
        KeepAcrossCut(walked.currentId))
        return;
    g_Walks.fetch_add(1, std::memory_order_relaxed);
    TimeWalk walk{.toStopFrom = walked.currentId};
    int64_t total = 0;
    CalcPlayTimes({.currentId = walked.currentId}, GetContinue(), walk, total);
    m_toStop = {walked.version, walked.quietChanges, walked.currentId,
                walk.toStopEnd == SumResult::Stopped ? *walk.toStop : -1};
    m_walked = {.current = walk.current,
                .currentOrder = walk.currentOrder,
                .stopOrder = walk.stopOrder,
                .scheduled = walk.scheduled,
                .lowestId = walk.lowestId,
                .highestId = walk.highestId};
}

bool CBlockItem::KeepAcrossCut(ItemId nextId) {
    // The program stands as it did at the walk, so the item that it found on air is still there.
    CPlayItem* const current = m_walked.current;
    CBlockItem* const parent = current ? current->GetParentBlock() : nullptr;
    if (!parent || m_walked.scheduled || m_walked.shifts.size() >= CItemEdit::kMostShifts || !parent->GetContinue())
        return false;
    const bool offsetKept = parent->m_offsetKept.HoldsFor(*parent, parent->m_offsetKept.key) &&
                            parent->GetItem(parent->m_offsetKept.key) == current;
    const int index = offsetKept ? parent->m_offsetKept.key : parent->IndexOfChild(current);
    CPlayItem* const next = parent->GetItem(index + 1);
    // The item that went off air ends, and play goes on to the next, which a stop or an endless loop would not.
    const int64_t length = current->m_times.length;
    if (!next || next->GetId() != nextId || next->GetKind() == ItemKind::Block ||
        current->GetKind() == ItemKind::Block || current->GetKind() == ItemKind::Stop || current->GetLoop() < 0 ||
        !current->m_times.placed || length < 0)
        return false;
    // Every block above counted its length from the item that went off air; one whose loops would multiply that
    // needs the walk.
    std::vector<TimeTerms*> shorter;
    for (CBlockItem* block = parent; block; block = block->GetParentBlock()) {
        if (!block->m_times.placed || block->m_times.length < 0)
            break;
        if (block->GetLoop() != 0)
            return false;
        shorter.push_back(&block->m_times);
    }
    for (TimeTerms* each : shorter)
        each->length -= length;
    // Behind the item on air now, everything starts as much earlier; the item that left is behind the count.
    current->m_times = {};
    next->m_times.afterCurrent = false;
    if (length != 0)
        m_walked.shifts.push_back({current->m_walkOrder, -length});
    if (m_toStop.HoldsFor(*this, current->GetId()))
        m_toStop = {m_toStop.version, m_toStop.quietChanges, nextId, m_toStop.value < 0 ? -1 : m_toStop.value - length};
    if (offsetKept)
        parent->m_offsetKept = {parent->m_offsetKept.version, parent->m_offsetKept.quietChanges, index + 1,
                                parent->m_offsetKept.value + current->GetDuration()};
    m_walked.current = next;
    m_walked.currentOrder = next->m_walkOrder;
    return true;
}

uint64_t CBlockItem::GetWalkCount() {
    return g_Walks.load(std::memory_order_relaxed);
}

int64_t CBlockItem::GetShiftAt(uint32_t order) const {
    int64_t shift = 0;
    for (const Shift& each : m_walked.shifts) {
        if (order > each.after)
            shift += each.delta;
    }
    return shift;
}

bool CBlockItem::MayHoldId(ItemId id) const {
    return !AreTimesWalked() || id == GetId() || (id >= m_walked.lowestId && id <= m_walked.highestId);
}

void CBlockItem::CalcPlayTimes(TimeOrigin origin, bool continues, TimeWalk& walk, int64_t& total) {
    CountInWalk(walk);
    if (GetScheduleType() == ScheduleType::None) {
        PlaceInTime(origin, walk, total);
    } else {
        // A scheduled playlist begins at its own time of day, whatever is on air.
        m_times.start = {GetScheduleTime()};
        m_times.relativeStart = m_times.start - origin.base;
        m_times.placed = true;
        origin.base = m_times.start;
        origin.currentId = GetId();
        walk.offset = {0};
        walk.found = true;
        walk.scheduled = true;
        total = 0;
    }
    if (walk.toStopEnd == SumResult::Continue && GetId() == walk.toStopFrom)
        walk.toStop = 0;

    const bool foundBefore = walk.found;
    int64_t sum = total < 0 ? -1 : 0;
    // The same pass sums the block's length, and the offset of the item that the times count from.
    // Taken before the children are walked, so that nothing kept can hold for a change made meanwhile.
    const uint64_t quiet = GetQuietChangeCount();
    int64_t plain = 0;
    for (int index = 0; CPlayItem* item = GetItem(index); ++index) {
        if (item->GetId() == walk.toStopFrom)
            m_offsetKept = {GetVersion(), quiet, index, plain};
        item->CalcPlayTimes(origin, GetContinue(), walk, sum);
        plain += item->GetDuration();
    }
    m_summed = {GetVersion(), quiet, plain};
    if (!walk.found || total < 0) {
        m_times = {.afterCurrent = m_times.afterCurrent};
        return;
    }
    if (!foundBefore) {
        m_times.start = origin.base - origin.position;
        m_times.relativeStart = -origin.position;
        m_times.placed = true;
    }

    // The children have moved the offset by one pass already.
    m_times.length = GetLoopedLength(sum);
    const bool ends = m_times.length >= 0;
    walk.offset = ends ? walk.offset + (m_times.length - sum) : TimeTerm{-1};
    total = ends && continues ? total + m_times.length : -1;
}

int64_t CBlockItem::SumDurationLocked(ItemId id) const {
    const CItemLock lock(*this);
    if (m_toStop.HoldsFor(*this, id))
        return m_toStop.value;
    std::optional<int64_t> total;
    m_toStop = {GetVersion(), GetQuietChangeCount(), id, SumDuration(id, total) == SumResult::Stopped ? *total : -1};
    return m_toStop.value;
}

CPlayItem::SumResult CBlockItem::SumDuration(ItemId id, std::optional<int64_t>& total) const {
    if (GetId() == id)
        total = 0;
    for (int index = 0; const CPlayItem* item = GetItem(index); ++index) {
        if (const SumResult result = item->SumDuration(id, total); result != SumResult::Continue)
            return result;
    }
    return SumResult::Continue;
}

std::optional<CBlockItem::Span> CBlockItem::CalcSpan(ItemId fromId, ItemId toId) {
    const CItemLock lock(*this);
    if (!m_span.HoldsFor(*this, {fromId, toId}))
        m_span = {GetVersion(), GetQuietChangeCount(), {fromId, toId}, WalkSpan(fromId, toId)};
    return m_span.value;
}

std::optional<CBlockItem::Span> CBlockItem::WalkSpan(ItemId fromId, ItemId toId) {
    CPlayItem* item = FindItemById(this, fromId);
    const CPlayItem* target = FindItemById(this, toId);
    if (!target || !target->GetParent() || (item && item != target && IsOutOfReach(*item, *target)))
        return {};
    int64_t start = 0;
    for (CPlayOrderWalk walk(item); item != target; item = walk.Next()) {
        if (!item || item->GetKind() == ItemKind::Stop)
            return {};
        // A block's time is that of its items, which follow.
        if (item->GetKind() != ItemKind::Block)
            start += item->GetDuration();
    }
    return Span{start, start + target->GetDuration()};
}

CItemEdit::CItemEdit(CPlayItem& item) : m_item(item) {
    if (item.GetKind() == ItemKind::Block || !item.GetParentBlock())
        return;
    for (CBlockItem* block = item.GetParentBlock(); block; block = block->GetParentBlock()) {
        m_above.emplace_back(block, block->GetVersion());
        m_program = block;
    }
    m_quietChanges = CPlayItem::GetQuietChangeCount();
    m_duration = item.GetDuration();
    m_loop = item.GetLoop();
    m_timesWalked = m_program->AreTimesWalked();
}

CItemEdit::~CItemEdit() {
    // The edit notified for this item alone, and no plain setter ran meanwhile; else nothing is kept across it.
    if (!m_program || m_item.GetVersion() != m_program->GetVersion() ||
        m_program->GetVersion() == m_above.back().second || CPlayItem::GetQuietChangeCount() != m_quietChanges)
        return;
    const uint64_t version = m_item.GetVersion();
    const uint64_t quiet = m_quietChanges;
    const int64_t change = m_item.GetDuration() - m_duration;
    // Only the lengths changed: the ids and the order of every child stay, and each sum above the item moves with
    // its one-pass length. The walk's order tells where the item lies against a child that a block keeps.
    for (const auto& [block, before] : m_above) {
        if (block->m_summed.version == before && block->m_summed.quietChanges == quiet)
            block->m_summed = {version, quiet, block->m_summed.duration + change};
        if (block->m_found.version == before && block->m_found.quietChanges == quiet)
            block->m_found.version = version;
        if (m_timesWalked && block->m_offsetKept.version == before && block->m_offsetKept.quietChanges == quiet) {
            const CPlayItem* const child = block->GetItem(block->m_offsetKept.key);
            if (!child || m_item.m_walkOrder < child->m_walkOrder)
                block->m_offsetKept.value += change;
            block->m_offsetKept.version = version;
        }
    }
    if (m_timesWalked && m_item.GetLoop() == m_loop && m_loop >= 0 &&
        KeepTimes(m_item.GetLoopedLength(m_duration), m_item.GetLoopedLength(m_item.GetDuration())))
        m_program->m_timesWalked->version = version;
}

bool CItemEdit::KeepTimes(int64_t before, int64_t after) {
    CBlockItem& program = *m_program;
    CBlockItem::WalkFacts& walked = program.m_walked;
    const int64_t delta = after - before;
    auto& toStop = program.m_toStop;
    const bool toStopWalked = toStop.version == m_above.back().second && toStop.key == program.m_timesWalked->currentId;
    if (CPlayItem::TimeTerms& times = m_item.m_times; times.placed) {
        // The walk found the item behind the one on air, and, with no scheduled playlist to start the count again,
        // everything it placed behind the item follows it by the change: each block above, up to one whose length
        // it did not count (a block that does not go on, an item that never ends), is longer by as much.
        if (walked.scheduled || times.length != before || walked.shifts.size() >= CItemEdit::kMostShifts)
            return false;
        std::vector<CPlayItem::TimeTerms*> longer;
        for (const auto& [block, version] : m_above) {
            if (!block->m_times.placed || block->m_times.length < 0)
                break;
            // Its loops would multiply the change.
            if (block->GetLoop() != 0)
                return false;
            longer.push_back(&block->m_times);
        }
        times.length = after;
        for (CPlayItem::TimeTerms* each : longer)
            each->length += delta;
        if (delta != 0)
            walked.shifts.push_back({m_item.m_walkOrder, delta});
    }
    // The sum from the item on air to the stop counts every item between, placed or not.
    if (toStopWalked) {
        if (toStop.value >= 0 && m_item.m_walkOrder >= walked.currentOrder && m_item.m_walkOrder < walked.stopOrder)
            toStop.value += delta;
        toStop.version = m_item.GetVersion();
    }
    return true;
}
