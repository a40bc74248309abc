#pragma once

#include "common/foundation/TimeText.h"
#include "playout/model/PlayItem.h"

#include <functional>
#include <optional>
#include <utility>

// A playlist, whose children are items, or a program, whose children are playlists. Its properties are "Cont",
// "File", "SHType", "SHTime", "SHDate", "CueSecStart" and "CueSecStop".
class CBlockItem final : public CPlayItem {
public:
    static constexpr ItemKind kKind = ItemKind::Block;
    // The selection is on the empty row behind the last child.
    static constexpr ItemId kEndRow = 0xFFFFFFFF;
    static constexpr uint32_t kEveryDay = 0x7F;
    enum class ScheduleType { None, Daily };

    // Where one item lies, counted from the start of another.
    struct Span {
        int64_t start = 0;
        int64_t end = 0;
        bool operator==(const Span&) const = default;
    };

    explicit CBlockItem(ProgramLock* lock = nullptr) : CPlayItem(kKind, lock) {}

    // Called under the lock for each item that InsertItemAt, MoveItem or CopyItem has placed, so that the on-air
    // queue can follow the edit. Set it before any editing begins.
    static void SetRecueHandler(std::function<void(CPlayItem&)> handler);
    // Runs the handler for an item that an edit has changed or placed in some other way; the caller holds the lock.
    static void AskForRecue(CPlayItem& item);

    // The operations from here to SumDurationLocked take the lock themselves.

    void Clear();
    // An index outside the range appends.
    bool InsertItemAt(int index, ItemPtr item);
    // Before the child now at `to`.
    bool MoveItem(int from, int to);
    bool CopyItem(int from, int position);
    bool DeleteItemAt(int index);

    // ".qzpl", ".qzpp" or ".ply". The block is left as it was on failure.
    bool LoadFile(const QString& path);
    bool LoadXmlFile(const QString& path);
    // Becomes the block that another one, outside any program, has loaded, which is left empty. A caller that must
    // look at a file before it replaces this block loads it into a block of its own, then hands that over. The items
    // that this block held are handed back, so that the caller may free a large program off its own thread. What
    // PrepareTakeOver worked out for the loaded block still holds here, so a prepared take-over walks no items.
    [[nodiscard]] std::vector<CTreeNode::Ptr> TakeLoaded(CBlockItem& loaded);
    // On the thread that loaded this block aside, before a program takes it over: works out what the window asks of a
    // program on air first (the expected times with `currentId` on air, the time from it to the next stop, the
    // lengths), then gives the items the lock of the program that will take them over.
    void PrepareTakeOver(ProgramLock* joining, ItemId currentId);
    // For a prepared block, once a hand-off from it has refreshed what it knew of the item that PrepareTakeOver was
    // told would be on air, and changed nothing else: what was worked out holds on while that item lasts as long as it
    // did then. Only the hand-off sees a prepared block, so nothing else below it can have changed.
    void KeepPreparedAcross(const CPlayItem& refreshed);
    bool ReadPlyFile(const QString& path);
    // ".qzpl" or ".qzpp". On success the block takes the path and its title and counts as saved; on failure
    // neither the block nor an existing file changes.
    bool SaveFile(const QString& path);
    bool SaveXmlFile(const QString& path);

    // Every successful save of any block counts, so that a copy written late cannot replace a newer save.
    static uint64_t GetSaveCount();
    enum class SaveOutcome { Saved, Failed, Superseded };
    // Writes a document taken by CProgramSnapshot; any thread. Writes nothing, and is superseded, when a save has
    // succeeded since GetSaveCount said `saveCount`, because the file is then newer than the document.
    static SaveOutcome SaveDocument(const CXmlNode& document, const QString& path, uint64_t saveCount);

    // Sets everyone's PlayTimes for the moment `base`, at which item currentId (0: this block) is at `position`.
    // Called on a program, the root of its tree. It walks the program only when something has changed that the
    // times depend on (the program, below it, the current item, a plain setter); else it takes the new moment and
    // position, from which GetPlayTimes works out each item's times when asked.
    void CalcPlayTimesLocked(int64_t base, int64_t position, ItemId currentId);
    // How many times the times of a program have been walked whole, in any program; for tests and benches.
    static uint64_t GetWalkCount();
    // What the times were last computed for; the caller holds the lock.
    struct TimesMoment {
        int64_t base = 0;
        int64_t position = 0;
    };
    TimesMoment GetTimesMoment() const { return m_timesMoment; }
    // In play order; nothing when play would stop or go round before it reaches the target. Kept from the last
    // answer while nothing has changed, since the clocks ask for it on every tick on air.
    std::optional<Span> CalcSpan(ItemId fromId, ItemId toId);
    // The time from the item's start to the next stop event; -1 when there is none or a loop comes first. Kept from
    // the last sum while nothing has changed, since the clocks ask for it on every tick on air.
    int64_t SumDurationLocked(ItemId id) const;
    // For a program: how far the lengths changed since its last walk have moved the start of the item that the walk
    // numbered `order` (CItemEdit keeps these); the caller holds the lock.
    int64_t GetShiftAt(uint32_t order) const;
    // False only for an id that no item of the program has; a program whose last walk still holds knows its ids'
    // range, and else it may hold any. The caller holds the lock.
    bool MayHoldId(ItemId id) const;

    // For the rest, the caller holds the lock.

    // Leaves out the schedule, the CG title and the parser file.
    void CopyFrom(const CTreeNode& other) override;
    QString GetFileName() const override { return m_path; }
    // Kept from the last sum while nothing below the block has changed, since the clocks ask for it on every tick.
    int64_t GetDuration() const override;
    bool ReadXml(const CXmlNode& element, ItemXml form = ItemXml::Plain) override;
    void WriteXml(CXmlNode& element, ItemXml form = ItemXml::Plain) const override;
    // The block's own attributes without its children; false when the children are not to be written either.
    bool WriteOwnXml(CXmlNode& element, ItemXml form = ItemXml::Plain) const;
    void CalcPlayTimes(TimeOrigin origin, bool continues, TimeWalk& walk, int64_t& total) override;
    SumResult SumDuration(ItemId id, std::optional<int64_t>& total) const override;
    void ClearPlayMark() override;
    void RefreshText(ItemKind kind) override;

    int64_t GetItemDuration(int index) const;
    // The time before a child, and the time from it to the end. The time before is kept while nothing below the
    // block changes, since the clocks ask for that of the clip on air on every tick; the walk of the times keeps it
    // for the item that they count from.
    int64_t GetOffsetOf(int index) const;
    int64_t GetDurationFrom(int index) const { return SumChildren(index, GetChildCount()); }
    // Among the direct children; -1 when there is none. The last answer is kept while nothing below the block
    // changes, since the window looks for the clip on air on every tick.
    int FindIndexById(ItemId id) const;

    // Hands over every item below this block that is no block; the blocks stay, emptied.
    ItemList TakeClips();
    // Hands over the children that are blocks.
    ItemList TakeBlocks();
    // Unchanged children that still wait for the file which `saved` was just written to become copies of it.
    void ReplaceLinkedCopies(const CBlockItem& saved);

    // Whether play goes on by itself after each child. The setter does not notify.
    bool GetContinue() const { return m_continue != 0; }
    void SetContinue(bool on) {
        if (std::exchange(m_continue, int32_t(on)) != int32_t(on))
            CountQuietChange();
    }

    ScheduleType GetScheduleType() const { return ScheduleType(m_scheduleType); }
    // As stored: hundredths of a second since midnight, -1 when not set.
    int32_t GetScheduleHundredths() const { return m_scheduleTime; }
    // Milliseconds since midnight, in whole seconds.
    int64_t GetScheduleTime() const;
    // Bit 0 is Monday; 0 means every day too.
    uint32_t GetDayMask() const { return uint32_t(m_dayMask); }
    // How far from its time a cue tone may start the playlist, and how long it runs before one may stop it. 0 is off.
    int32_t GetCueStart() const { return m_cueStart; }
    int32_t GetCueStop() const { return m_cueStop; }
    // Empty for a block without a schedule.
    QString FormatScheduleTime() const;
    QString FormatScheduleDays() const;

    CgTitle& GetCgTitle() { return m_cgTitle; }
    const CgTitle& GetCgTitle() const { return m_cgTitle; }
    // The playlist's own parser template, in force while its CG title is on.
    const QString& GetParserFile() const { return m_parserFile; }
    void SetParserFile(const QString& path) { m_parserFile = path; }
    // Parses the children's names again: with the own parser when it is in force, else with the default one.
    void ApplyFileNameParser();
    using CPlayItem::ApplyFileNameParser;
    // The same, but leaves a playlist alone whose own parser is in force.
    void ApplyDefaultParser();

    // The child that a view last selected, kEndRow, or 0. Neither copied nor saved.
    ItemId GetSelectedId() const { return m_selectedId; }
    void SetSelectedId(ItemId id) { m_selectedId = id; }

private:
    friend class CItemEdit;

    std::span<const Property> GetPropertyTable() const override;
    bool Recue(int index) const;
    // Whether the times were last walked for the program as it stands.
    bool AreTimesWalked() const {
        return m_timesWalked && m_timesWalked->version == GetVersion() &&
               m_timesWalked->quietChanges == GetQuietChangeCount();
    }
    std::optional<Span> WalkSpan(ItemId fromId, ItemId toId);
    // When the item on air has become the next child of the same block, which a cut does: the times that the last walk
    // found, moved to count from it, if that gives what a whole walk would; false when a walk must work them out.
    bool KeepAcrossCut(ItemId nextId);
    int64_t SumChildren(int first, int end) const;
    static void MarkChangesSaved(CPlayItem& item);
    bool HasOwnParser() const { return m_cgTitle.on && !m_parserFile.isEmpty(); }
    void ReadAttributes(const CXmlNode& element, ItemXml form);
    void AppendItems(ItemList items);

    QString m_path;
    bool m_linked = false; // the block stands for a playlist file that could not be loaded
    int32_t m_continue = 1;
    int32_t m_scheduleType = int(ScheduleType::None);
    int32_t m_scheduleTime = -1;
    int32_t m_dayMask = 0;
    int32_t m_cueStart = 0;
    int32_t m_cueStop = 0;
    CgTitle m_cgTitle;
    QString m_parserFile;
    ItemId m_selectedId = 0;

    // What the times were last walked for: the program at that version, that current item, after that many quiet
    // changes. Empty until the first walk.
    struct TimesWalked {
        uint64_t version = 0;
        ItemId currentId = 0;
        uint64_t quietChanges = 0;
        bool operator==(const TimesWalked&) const = default;
    };
    std::optional<TimesWalked> m_timesWalked;
    TimesMoment m_timesMoment;
    // What that walk found beside the times, in its tree order (CPlayItem::m_walkOrder), and the edits kept since:
    // each moved the start of every item placed after `after` by `delta`.
    struct Shift {
        uint32_t after = 0;
        int64_t delta = 0;
    };
    struct WalkFacts {
        CPlayItem* current = nullptr;
        uint32_t currentOrder = 0;
        uint32_t stopOrder = 0;
        bool scheduled = false;
        ItemId lowestId = 0;
        ItemId highestId = 0;
        std::vector<Shift> shifts;
    };
    WalkFacts m_walked;
    // GetDuration's last sum, with the version and the count of quiet changes that it holds for.
    struct SummedDuration {
        uint64_t version = 0;
        uint64_t quietChanges = 0;
        int64_t duration = 0;
    };
    mutable SummedDuration m_summed;
    // An answer kept with what it holds for: the block's version, the count of quiet changes, and what was asked.
    template <class Key, class Value>
    struct Kept {
        uint64_t version = 0;
        uint64_t quietChanges = 0;
        Key key{};
        Value value{};

        // Versions start at 1, so nothing holds before the first answer.
        bool HoldsFor(const CBlockItem& block, const Key& asked) const {
            return version == block.GetVersion() && quietChanges == GetQuietChangeCount() && key == asked;
        }
    };
    // SumDurationLocked's last answer.
    mutable Kept<ItemId, int64_t> m_toStop;
    // What PrepareTakeOver worked out with: the count of quiet changes, the block's version, and the item on air.
    struct Prepared {
        uint64_t quietChanges = 0;
        uint64_t version = 0;
        ItemId currentId = 0;
        int64_t currentDuration = 0;
        int32_t currentLoop = 0;
    };
    std::optional<Prepared> m_prepared;
    // PrepareTakeOver marked every item saved; a change since has marked what lies above it.
    bool m_preparedSaved = false;
    // GetOffsetOf's last answer, and FindIndexById's.
    mutable Kept<int, int64_t> m_offsetKept;
    mutable Kept<ItemId, int> m_found;
    // CalcSpan's last answer, for the two items asked about.
    Kept<std::pair<ItemId, ItemId>, std::optional<Span>> m_span;
};

// Made around a change of one item that is no block, which notifies for that item alone (a property set, the media
// that a clip's file shows), under the program's lock. When it ends, what the program keeps of its figures is brought
// up to date from the item's length before and after, where that gives exactly what a whole walk would: the blocks'
// lengths above it, the offset and the place of a child that they keep, and, while the program's last walk holds, its
// times, the time to the next stop and the range of its ids. Else each is left to be worked out again when asked.
// So an edit on air costs the window no walk of a large program.
class CItemEdit {
public:
    explicit CItemEdit(CPlayItem& item);
    ~CItemEdit();
    CItemEdit(const CItemEdit&) = delete;
    CItemEdit& operator=(const CItemEdit&) = delete;

    // At most this many edits are kept over one walk; the next walk is whole.
    static constexpr size_t kMostShifts = 64;

private:
    // The times, the time to the stop and the walk's own record, for an edit that changed the item's looped length
    // from `before` to `after`; false when a whole walk must work them out.
    bool KeepTimes(int64_t before, int64_t after);

    CPlayItem& m_item;
    CBlockItem* m_program = nullptr; // null when the item is a block or lies in no block
    uint64_t m_quietChanges = 0;
    int64_t m_duration = 0;
    int32_t m_loop = 0;
    bool m_timesWalked = false;
    // The blocks above the item, from its parent up, with their versions before the edit.
    std::vector<std::pair<CBlockItem*, uint64_t>> m_above;
};

// A time given in hundredths of a second, which are dropped.
Hms SplitHundredths(int32_t time);
