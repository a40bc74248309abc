#include "playout/trim/ClipTrims.h"

#include "common/foundation/Format.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int64_t kSecond = 10'000'000;

class ClipTrims : public testing::Test {
protected:
    CClipItem& AddClip(const QString& file, int group = 0, int in = 0, int out = 0) {
        CClipItem& clip = *m_playlist.AddChild(std::make_unique<CClipItem>());
        clip.SetFile(file);
        clip.SetPropertyInt("TrimGroup", group);
        clip.SetPropertyInt("TrimIn", in);
        clip.SetPropertyInt("TrimOut", out);
        return clip;
    }

    void Apply(CClipItem& clip, std::initializer_list<CXTrimmerSegment> segments) {
        CXTrimSegList list;
        for (const CXTrimmerSegment& segment : segments)
            list.Add(segment);
        ApplyTrimSegments(m_program, clip, list);
    }

    // "file group/part in-out" for each row.
    QStringList GetRows() const {
        QStringList rows;
        for (int row = 0; row < m_playlist.GetChildCount(); ++row) {
            const CClipItem& clip = *m_playlist.GetItem(row)->As<CClipItem>();
            rows << Format("%s %d/%d %d-%d", clip.GetFileName(), clip.GetTrimGroup(), clip.GetTrimPart(),
                           clip.GetTrimIn(), clip.GetTrimOut());
        }
        return rows;
    }

    CBlockItem m_program;
    CBlockItem& m_playlist = *m_program.AddChild(std::make_unique<CBlockItem>());
};

TEST_F(ClipTrims, ARequestHoldsTheGroupAndSelectsAmongTheWrittenSegments) {
    const CClipItem& first = AddClip("a", 1, 0, 1000);
    AddClip("a", 1);
    AddClip("a", 1, 3000, 2000);
    AddClip("b", 1, 0, 1000);
    const CClipItem& loner = AddClip("a", 0, 500);
    AddClip("a", 0, 700);
    const CClipItem& last = AddClip("a", 1, 4000);

    const TrimHandOff request = *TrimHandOff::Parse(CollectTrimSegments(m_program, last).GetXml());
    EXPECT_EQ(request.GetId(), last.GetId());
    EXPECT_EQ(request.selectedIndex, 1);
    EXPECT_THAT(std::vector(request.segments.begin(), request.segments.end()),
                testing::ElementsAre(CXTrimmerSegment{first.GetId(), 0, kSecond},
                                     CXTrimmerSegment{last.GetId(), 4 * kSecond, 0}));
    EXPECT_EQ(CollectTrimSegments(m_program, loner).segments.GetCount(), 1);
}

TEST_F(ClipTrims, SeveralSegmentsMakeAGroupAndFewerLeaveIt) {
    CClipItem& clip = AddClip("a");
    AddClip("a", 4, 100);
    AddClip("b", 9);
    const ItemId id = clip.GetId();
    Apply(clip, {{id, 0, kSecond}, {id, kSecond, 2 * kSecond}, {id, 3 * kSecond, 0}});
    EXPECT_THAT(GetRows(),
                testing::ElementsAre("a 5/0 0-1000", "a 5/1 1000-2000", "a 5/-2 3000-0", "a 4/0 100-0", "b 9/0 0-0"));

    // The parts of one clip stay together; a segment of a deleted clip takes no number.
    const ItemId third = m_playlist.GetItem(2)->GetId();
    Apply(clip, {{id, 0, kSecond}, {0xDEAD0000, 0, kSecond}, {third, 4 * kSecond, 0}, {id, kSecond, 2 * kSecond}});
    EXPECT_THAT(GetRows().first(4),
                testing::ElementsAre("a 5/0 0-1000", "a 5/1 1000-2000", "a 5/1 1000-2000", "a 5/2 4000-0"));

    Apply(clip, {{id, 2 * kSecond, 5 * kSecond}});
    EXPECT_EQ(GetRows()[0], "a 0/0 2000-5000");
    Apply(clip, {});
    EXPECT_EQ(GetRows()[0], "a 0/0 0-0");
}

} // namespace
