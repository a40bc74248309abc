#pragma once

#include "common/tree/ChangeTrackedNode.h"
#include "playout/model/NamedField.h"
#include "playout/model/ProgramLock.h"

#include <mutex>
#include <optional>
#include <span>
#include <utility>

class CBlockItem;
class CFileNameParser;
class CItemEdit;
class CNameValueList;
class CXmlNode;

// Every time in the model is in milliseconds.

// The codes are those of the "Type" attribute in files.
enum class ItemKind {
    Unknown = -1,
    Clip = 0,
    Block = 1,
    Event = 2, // only a type name: files call every kind from Stop on "Event"
    Live = 4,
    Note = 9,
    DtmfCmd = 10,
    Stop = 11,
    Wait = 12,
    Cg = 13,
    GpiOut = 14,
    Tcp = 15,
    DtmfTone = 16,
};

ItemKind ItemKindFromTypeName(const QString& name);

// Unique within one run of the program; 0 names no item.
using ItemId = uint32_t;


// Files and the clipboard use Plain.
enum class ItemXml { Plain, WithIds, ProbeClips };

enum class PropertyResult { Changed, Unchanged, Unknown };

// When an item is expected on air, as CalcPlayTimes last found; -1 where that is not known.
struct PlayTimes {
    int64_t start = -1;
    int64_t relativeStart = -1; // from the moment the times were computed for
    int64_t length = -1;        // loops included
    bool afterCurrent = false;  // lies behind the on-air item in play order

    bool operator==(const PlayTimes&) const = default;
};

// A time as the walk over a program finds it, before the moment and the position are put in: constant + atBase *
// base + atPosition * position, where base is the moment the times are computed for and position how far the current
// item has played. Kept in this form, the times follow the clock without another walk while the program stays as it
// is. The sums are those that the walk would make with the numbers, in another order, so the values are the same.
struct TimeTerm {
    int64_t constant = 0;
    int32_t atBase = 0;
    int32_t atPosition = 0;

    static constexpr TimeTerm Base() { return {.atBase = 1}; }
    static constexpr TimeTerm Position() { return {.atPosition = 1}; }

    int64_t At(int64_t base, int64_t position) const { return constant + atBase * base + atPosition * position; }
    TimeTerm operator+(TimeTerm other) const {
        return {constant + other.constant, atBase + other.atBase, atPosition + other.atPosition};
    }
    TimeTerm operator-() const { return {-constant, -atBase, -atPosition}; }
    TimeTerm operator-(TimeTerm other) const { return *this + -other; }
    TimeTerm operator+(int64_t time) const { return {constant + time, atBase, atPosition}; }
};

// When an item really went on air (first) and left it (second); -1 where not set.
enum class PlayMarkMode { None, First, Second };
struct PlayMarks {
    PlayMarkMode mode = PlayMarkMode::None;
    int64_t first = -1;
    int64_t second = -1;
};

// A template shown over a clip, or over each clip of a playlist. Neither copied nor saved.
struct CgTitle {
    bool on = false;
    QString file;
    int32_t plane = 0;
    int64_t start = 0;
    int64_t duration = 0;
};

// One entry of a playlist or program. Whoever reads or changes an item that lies in a program holds that program's
// lock (CItemLock), because the clip-file checker walks the programs on a thread of its own.
class CPlayItem : public CChangeTrackedNode {
public:
    using Property = NamedField<CPlayItem>;

    static constexpr int32_t kEndlessLoop = -1;
    static constexpr int32_t kLogoOff = -1;
    static constexpr int32_t kLogoDefault = 0;

    // What stays the same, or is carried along, while CalcPlayTimes walks a program.
    struct TimeOrigin {
        TimeTerm base = TimeTerm::Base(); // the moment the times are computed for
        ItemId currentId = 0;
        TimeTerm position = TimeTerm::Position(); // how far the current item has played
    };
    enum class SumResult { Continue, Stopped, Endless };

    struct TimeWalk {
        TimeTerm offset;
        bool found = false;
        // On the same pass, the time from the start of item `toStopFrom` to the next stop, summed as SumDuration
        // sums it, so that a change costs the clocks no walks of their own.
        ItemId toStopFrom = 0;
        std::optional<int64_t> toStop;
        SumResult toStopEnd = SumResult::Continue;
        // The items visited so far, each numbered in tree order; where the current item and the end of the time to
        // the stop lie in that order; whether a scheduled block was met; and the lowest and highest ids.
        uint32_t visited = 0;
        CPlayItem* current = nullptr;
        uint32_t currentOrder = 0;
        uint32_t stopOrder = 0;
        bool scheduled = false;
        ItemId lowestId = ~ItemId(0);
        ItemId highestId = 0;
    };

    // A copy with a new id.
    std::unique_ptr<CPlayItem> CloneItem() const;
    Ptr Clone() const override { return CloneItem(); }
    void CopyFrom(const CTreeNode& other) override;

    ItemKind GetKind() const { return m_kind; }
    QString GetTypeName() const;
    // The item as its own class; null when it is of another kind.
    template <class Item>
    Item* As() {
        return m_kind == Item::kKind ? static_cast<Item*>(this) : nullptr;
    }
    template <class Item>
    const Item* As() const {
        return m_kind == Item::kKind ? static_cast<const Item*>(this) : nullptr;
    }

    ItemId GetId() const { return m_id; }
    // Eight upper-case hexadecimal digits.
    QString GetIdText() const;
    void SetId(ItemId id) {
        m_id = id;
        CountQuietChange();
    }

    // Null for an item outside the programs. SetLock reaches everything below the item too.
    ProgramLock* GetLock() const { return m_lock; }
    void SetLock(ProgramLock* lock);

    CBlockItem* GetParentBlock() const;
    // Null outside the range. Only blocks have children.
    CPlayItem* GetItem(int index) const { return static_cast<CPlayItem*>(GetChild(index)); }
    // The next item in tree order, which is not the play order.
    CPlayItem* GetNextItemInOrder() const { return static_cast<CPlayItem*>(GetNextInOrder()); }

    // These setters do not notify; SetProperty does.
    QString GetName() const override { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    const QString& GetNote() const { return m_note; }
    void SetNote(const QString& note) { m_note = note; }
    const QString& GetCategory() const { return m_category; }
    void SetCategory(const QString& category) { m_category = category; }
    // 0 plays once. Any other value repeats until the operator moves on; a count only enters the expected times.
    int32_t GetLoop() const { return m_loop; }
    void SetLoop(int32_t loop) {
        if (std::exchange(m_loop, loop) != loop)
            CountQuietChange();
    }
    // kLogoOff, kLogoDefault, or a logo preset counted from 1.
    int32_t GetLogo() const { return m_logo; }
    void SetLogo(int32_t logo) { m_logo = logo; }

    virtual QString GetFileName() const { return {}; }
    // One pass, without loops.
    virtual int64_t GetDuration() const { return 0; }
    virtual bool IsValid() const { return true; }

    // Fields by name, which is compared without case. A change notifies.
    PropertyResult SetProperty(const QString& name, const QString& text);
    PropertyResult SetPropertyInt(const QString& name, int64_t value);
    std::optional<QString> GetProperty(const QString& name) const;
    // Adds this item's value of every property that differs. Their number; -1 for an item of another kind.
    int DiffProperties(const CPlayItem& other, CNameValueList& differences) const;

    // False only when an id is wanted and the element has none.
    virtual bool ReadXml(const CXmlNode& element, ItemXml form = ItemXml::Plain);
    // Names the element too.
    virtual void WriteXml(CXmlNode& element, ItemXml form = ItemXml::Plain) const;

    bool HasChanges() const { return IsModified(); }
    void AcceptChanges() { MarkSavedTree(); }

    // At the moment, and for the position, that the program's times were last computed for.
    PlayTimes GetPlayTimes() const;
    // One step of CBlockItem::CalcPlayTimesLocked. A negative total means that play has ended before this item.
    virtual void CalcPlayTimes(TimeOrigin origin, bool continues, TimeWalk& walk, int64_t& total);
    // One step of CBlockItem::SumDurationLocked. The total is empty until the item `id` has been passed.
    virtual SumResult SumDuration(ItemId id, std::optional<int64_t>& total) const;

    const PlayMarks& GetPlayMarks() const { return m_marks; }
    void SetPlayMark(int64_t time, PlayMarkMode mode);
    virtual void ClearPlayMark() { m_marks = {}; }

    // Takes tags out of a clip's name; null stands for the default parser.
    virtual void ApplyFileNameParser(const CFileNameParser*) {}
    // Items of that kind rebuild their display text.
    virtual void RefreshText(ItemKind) {}

protected:
    friend class CBlockItem;
    friend class CItemEdit;

    explicit CPlayItem(ItemKind kind, ProgramLock* lock = nullptr);

    static std::span<const Property> GetBasePropertyTable();
    virtual std::span<const Property> GetPropertyTable() const { return {}; }
    virtual void OnPropertyChanged() {}
    void CopyBaseFields(const CPlayItem& other);

    // Any thread. Counts a change that alters the times without notifying (a plain setter), so that the next
    // CBlockItem::CalcPlayTimesLocked walks the program again rather than keep what it found before.
    static void CountQuietChange();
    static uint64_t GetQuietChangeCount();

    // How long `duration` lasts with this item's loop count; -1 for ever.
    int64_t GetLoopedLength(int64_t duration) const;
    // Sets the start times from where the walk stands; false when they are not known there.
    bool PlaceInTime(const TimeOrigin& origin, TimeWalk& walk, int64_t& total);
    // Numbers the item in the walk's tree order.
    void CountInWalk(TimeWalk& walk);

    // PlayTimes, with the moment and the position still open.
    struct TimeTerms {
        TimeTerm start{-1};
        TimeTerm relativeStart{-1};
        int64_t length = -1;
        bool afterCurrent = false;
        bool placed = false; // the start is known
    };

    QString m_name;
    TimeTerms m_times;
    // The item's place in tree order when the program's times were last walked.
    uint32_t m_walkOrder = 0;

private:
    const Property* FindProperty(const QString& name) const;

    const ItemKind m_kind;
    ItemId m_id;
    ProgramLock* m_lock;
    QString m_note;
    QString m_category;
    int32_t m_loop = 0;
    int32_t m_logo = kLogoDefault;
    PlayMarks m_marks;
};

using ItemPtr = std::unique_ptr<CPlayItem>;
using ItemList = std::vector<ItemPtr>;

// Holds the lock of the program in which an item lies, if there is one. The item may be deleted meanwhile.
class CItemLock {
public:
    explicit CItemLock(const CPlayItem& item) {
        if (item.GetLock())
            m_held = std::unique_lock(*item.GetLock());
    }

private:
    std::unique_lock<ProgramLock> m_held;
};

// A new item outside any program; null for a code that names no class.
ItemPtr CreateItemByKind(ItemKind kind);

// The root itself or the first item below it with that id; null when there is none. The caller holds the lock.
CPlayItem* FindItemById(CPlayItem* root, ItemId id);
// Only the exact text of GetIdText matches.
CPlayItem* FindItemByIdText(CPlayItem* root, const QString& text);

// False for null, blocks and notes, which the player is never handed.
bool IsPlayableKind(const CPlayItem* item);
