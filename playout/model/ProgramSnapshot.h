#pragma once

#include "common/foundation/XmlNode.h"
#include "playout/model/BlockItem.h"

#include <chrono>
#include <optional>
#include <unordered_map>
#include <vector>

// The saved form of a program, taken a slice at a time under the program's lock, so that a program of many
// thousand clips never holds the lock, nor the thread that takes the slices, for long.
//
// Each item copied is kept with the version it had (CChangeTrackedNode::GetVersion), and is written again only once
// its version has changed. The copy first walks the program once, a slice at a time, and writes every item, whatever
// changes meanwhile. Then a closing pass goes over the whole program under one hold of the lock: it looks up each
// item's copy and writes only those that have changed since, so it shows the program as it stood at that moment. Only
// when more has changed than a slice writes does the closing pass take several slices; a change between them starts
// it again, keeping what it wrote. So a program that keeps changing, as it does while the clip checker looks at a
// freshly loaded program, is copied whole without a long hold.
//
// The window thread takes the slices. Once complete, the copy no longer looks at the program: TakeDocument may be
// called on any thread.
class CProgramSnapshot {
public:
    // Items written in a slice: about a millisecond's work. The closing pass adds a lookup for each item of the
    // program, about 50 ns.
    static constexpr int kItemsPerSlice = 1000;
    // The first walk also stops after so long, however few it has written, since a slice holds up the control
    // port, and its answer may wait for two. On a busy machine 1000 items may take ten times as long.
    static constexpr std::chrono::microseconds kFillTime{2000};
    // The items that a slice of the closing pass looks at, written or not: about a millisecond's lookups, so that
    // the pass over a program of a few hundred thousand items takes many short slices, not one long one.
    static constexpr int kLookupsPerSlice = 16 * kItemsPerSlice;
    // A program that changes faster than it can be copied is saved too: after so many fresh starts the closing pass
    // runs to its end in one slice, which writes only what has changed since it was copied.
    static constexpr int kMostRestarts = 3;

    // `fillTime` is the first walk's bound in time; a test gives a long one to stand for a machine that writes a
    // slice's items within the usual bound.
    explicit CProgramSnapshot(const CBlockItem& program, std::chrono::microseconds fillTime = kFillTime)
        : m_program(program), m_fillTime(fillTime) {}

    // Copies up to `items` more items. True once the copy is complete.
    bool TakeSlice(int items = kItemsPerSlice);
    bool IsComplete() const { return m_complete; }
    // A program that stands for a file it could not load holds only the reference, and must not replace that file.
    bool IsReferenceOnly() const { return !m_withChildren; }
    // What the program's change counter said at the moment the copy shows.
    uint32_t GetChangeCount() const { return m_changeCount; }
    // The most items written in one slice so far: what the copy has cost the window thread at most.
    int GetMostWrittenInASlice() const { return m_mostWritten; }
    // The most items that one slice of the closing pass looked at.
    int GetMostLookedUpInASlice() const { return m_mostLookedUp; }
    // The root element, named after the file as a save names it. Valid once complete; leaves the copy empty.
    CXmlNode TakeDocument(const QString& path);

private:
    // One item's saved form and the version of the item that it shows.
    struct ItemCopy {
        uint64_t version = 0;
        CXmlNode element;
    };
    // A child of the program as the closing pass found it. A playlist has its own element, written afresh by each
    // pass, and its items in order; another item has only itself.
    struct Part {
        const CPlayItem* item = nullptr;
        std::optional<CXmlNode> playlist;
        std::vector<const CPlayItem*> items;
    };

    // The first walk, which writes every item. The number written.
    int Fill(int items);
    // The closing pass, or what is left of it; it looks at no more than `lookups` items. The number written.
    int Pass(int items, int lookups);
    void StartPass();
    // The items that a whole copy writes.
    int CountItems() const;
    // Writes the item unless its copy still holds. True when it wrote, which counts against the slice.
    bool Refresh(const CPlayItem& item);

    const CBlockItem& m_program;
    const std::chrono::microseconds m_fillTime;
    // Keyed by address, which is never followed once the lock has been let go; an entry counts only while its
    // version is the item's.
    std::unordered_map<const CPlayItem*, ItemCopy> m_copies;
    CXmlNode m_own;
    std::vector<Part> m_parts;
    uint64_t m_passVersion = 0;
    uint32_t m_changeCount = 0;
    bool m_filling = false;
    bool m_filled = false;
    bool m_passStarted = false;
    bool m_withChildren = true;
    bool m_complete = false;
    int m_restarts = 0;
    int m_mostWritten = 0;
    int m_mostLookedUp = 0;
    int m_playlist = 0;        // the program's child being copied
    int m_item = 0;            // within that playlist
    bool m_inPlaylist = false; // the closing pass has begun its part
};
