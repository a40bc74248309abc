#include "playout/trim/ClipTrims.h"

#include "platform/system/Clock.h"
#include "playout/model/ProgramEdits.h"

#include <set>

namespace {

// The clips of the program that play the same file, the clip itself included, in tree order.
std::vector<const CClipItem*> FindClipsOfFile(const CBlockItem& program, const CClipItem& clip) {
    std::vector<const CClipItem*> clips;
    for (const CPlayItem* item = &program; item; item = item->GetNextItemInOrder())
        if (const auto* other = item->As<CClipItem>(); other && other->GetFileName() == clip.GetFileName())
            clips.push_back(other);
    return clips;
}

// Saturating, because a playlist file may hold any number.
RefTime ToSegmentTime(int64_t ms) {
    return MsToUnits(ms, kRefTimePerSecond);
}

int64_t ChooseTrimGroup(const CBlockItem& program, const CClipItem& clip) {
    if (clip.GetTrimGroup() > 0)
        return clip.GetTrimGroup();
    int64_t highest = 0;
    for (const CClipItem* other : FindClipsOfFile(program, clip))
        highest = std::max<int64_t>(highest, other->GetTrimGroup());
    return highest + 1;
}

void SetClipTrim(CClipItem& clip, int64_t group, int part, const CXTrimmerSegment& segment) {
    const std::pair<const char*, int64_t> values[] = {{"TrimGroup", group},
                                                      {"TrimPart", part},
                                                      {"TrimIn", segment.I / kRefTimePerMs},
                                                      {"TrimOut", segment.O / kRefTimePerMs}};
    CNameValueList asked;
    for (const auto& [name, value] : values)
        asked.Add(name, QString::number(value));
    ProgramEdits::SetProperties(clip, asked);
}

// Numbers the parts of one group as they are made.
class CTrimGroupWriter {
public:
    CTrimGroupWriter(int64_t group, int partCount) : m_group(group), m_partCount(partCount) {}

    // Gives the clip the first of its segments, and a copy each of the others.
    void Split(CClipItem& clip, const CXTrimSegList& segments) {
        CBlockItem& playlist = *clip.GetParentBlock();
        int row = playlist.IndexOfChild(&clip);
        bool first = true;
        for (const CXTrimmerSegment& segment : segments) {
            if (segment.D != clip.GetId())
                continue;
            ItemPtr copy = std::exchange(first, false) ? nullptr : clip.CloneItem();
            ApplyTrimSegment(copy ? *copy->As<CClipItem>() : clip, segment);
            if (copy)
                ProgramEdits::InsertAt(playlist, ++row, std::move(copy));
        }
    }

private:
    void ApplyTrimSegment(CClipItem& clip, const CXTrimmerSegment& segment) {
        const int part = m_nextPart++;
        SetClipTrim(clip, m_group, part == m_partCount - 1 ? -part : part, segment);
    }

    const int64_t m_group;
    const int m_partCount;
    int m_nextPart = 0;
};

} // namespace

TrimHandOff CollectTrimSegments(const CBlockItem& program, const CClipItem& clip) {
    const CItemLock lock(program);
    TrimHandOff request = {.idText = QString::number(clip.GetId(), 16), .path = clip.GetFileName()};
    // A clip in no trim group is its only part: the program, which may hold the file many times, is not walked.
    const std::vector<const CClipItem*> parts =
        clip.GetTrimGroup() != 0 ? FindClipsOfFile(program, clip) : std::vector<const CClipItem*>{&clip};
    for (const CClipItem* part : parts) {
        const bool belongs = part == &clip || (clip.GetTrimGroup() != 0 && part->GetTrimGroup() == clip.GetTrimGroup());
        const CXTrimmerSegment segment = {part->GetId(), ToSegmentTime(part->GetTrimIn()),
                                          ToSegmentTime(part->GetTrimOut())};
        if (!belongs || !segment.IsWritten())
            continue;
        const int index = request.segments.Add(segment);
        if (part == &clip)
            request.selectedIndex = index;
    }
    return request;
}

void ApplyTrimSegments(CBlockItem& program, CClipItem& clip, const CXTrimSegList& segments) {
    const CItemLock lock(program);
    if (segments.GetCount() <= 1)
        return SetClipTrim(clip, 0, 0, segments.GetCount() == 1 ? segments[0] : CXTrimmerSegment());

    CTrimGroupWriter group(ChooseTrimGroup(program, clip), segments.GetCount());
    std::set<ItemId> done;
    for (const CXTrimmerSegment& segment : segments) {
        CPlayItem* const item = segment.D != 0 ? FindItemById(&program, segment.D) : nullptr;
        CClipItem* const source = item ? item->As<CClipItem>() : nullptr;
        if (source && done.insert(segment.D).second)
            group.Split(*source, segments);
    }
}
