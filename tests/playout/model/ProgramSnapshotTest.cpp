#include "playout/model/ProgramSnapshot.h"
#include "tests/playout/model/ModelSupport.h"

#include <functional>

namespace {

constexpr int kPlaylists = 4;
constexpr int kClipsEach = 5000;

std::unique_ptr<CClipItem> MakeClip(int n) {
    auto clip = std::make_unique<CClipItem>();
    clip->SetFile(QString("/media/new%1.mxf").arg(n));
    clip->SetMediaDuration(1000 + n);
    return clip;
}

// A program of a few large playlists, as a station loads for the day.
QString DayXml() {
    QString clips;
    for (int i = 0; i < kClipsEach; ++i)
        clips += QString("<Clip File=\"/media/clip%1.mxf\" DurR=\"%2\" />").arg(i).arg(2000 + i);
    QString playlists;
    for (int i = 0; i < kPlaylists; ++i)
        playlists += QString("<Block lst_Name=\"Hour %1\">%2</Block>").arg(i).arg(clips);
    return playlists;
}

CXmlNode WholeXml(const CBlockItem& program) {
    CXmlNode whole;
    program.WriteXml(whole);
    whole.SetAttribute("lst_Name", "day");
    return whole;
}

// What may happen to a program between two slices of its copy; `n` picks the place.
using Edit = std::function<void(CBlockItem& program, int n)>;

CBlockItem& PlaylistOf(CBlockItem& program, int n) {
    return *program.GetItem(n % program.GetChildCount())->As<CBlockItem>();
}

// A place in the playlist, spread over it by the prime.
int PlaceIn(const CBlockItem& playlist, int n, int prime) {
    return int(int64_t(n) * prime % std::max(playlist.GetChildCount(), 1));
}

const Edit kEdits[] = {
    // The clip checker's finding about a file.
    [](CBlockItem& program, int n) {
        CBlockItem& playlist = PlaylistOf(program, n);
        auto& clip = *playlist.GetItem(PlaceIn(playlist, n, 7919))->As<CClipItem>();
        ClipMedia media = clip.GetMedia();
        media.duration += 40;
        clip.SetMedia(std::move(media));
    },
    // A clip put in, and one taken out.
    [](CBlockItem& program, int n) {
        CBlockItem& playlist = PlaylistOf(program, n);
        playlist.InsertItemAt(PlaceIn(playlist, n, 31), MakeClip(n));
    },
    [](CBlockItem& program, int n) {
        CBlockItem& playlist = PlaylistOf(program, n);
        playlist.DeleteItemAt(PlaceIn(playlist, n, 17));
    },
    // One replaced by another where it stood: the new clip often takes the address of the old one.
    [](CBlockItem& program, int n) {
        CBlockItem& playlist = PlaylistOf(program, n);
        const int at = PlaceIn(playlist, n, 13);
        playlist.DeleteItemAt(at);
        playlist.InsertItemAt(at, MakeClip(n));
    },
    // A clip moved to another playlist, and a playlist's own attributes.
    [](CBlockItem& program, int n) {
        CBlockItem& from = PlaylistOf(program, n);
        ItemPtr moved(static_cast<CPlayItem*>(from.RemoveChildAt(PlaceIn(from, n, 11)).release()));
        PlaylistOf(program, n + 1).InsertItemAt(0, std::move(moved));
    },
    [](CBlockItem& program, int n) { PlaylistOf(program, n).SetPropertyInt("CueSecStart", n % 600); },
};

} // namespace

// A program that changes between every two slices of its copy, by one edit or by a thousand, still comes to a copy
// that is the whole program at one moment, and while fewer items change between two slices than a slice writes, no
// slice writes more than its share: the window thread that takes the slices is never held for long. The first walk's
// bound in time is lifted, so that each of its slices writes its share on a busy machine or under a sanitizer too, and
// the edits between them stay fewer than a slice writes.
TEST(ProgramSnapshot, AProgramThatKeepsChangingIsCopiedWholeInShortSlices) {
    CTestProgram day(DayXml());
    const int total = kPlaylists * kClipsEach;
    for (const int editsBetweenSlices : {1, 200, 2000}) {
        SCOPED_TRACE(editsBetweenSlices);
        CProgramSnapshot snapshot(day.block, std::chrono::hours(1));
        int n = 0;
        for (int slice = 0; !snapshot.TakeSlice(); ++slice) {
            ASSERT_LT(slice, 10 * total / CProgramSnapshot::kItemsPerSlice);
            for (int i = 0; i < editsBetweenSlices; ++i, ++n)
                kEdits[n % std::size(kEdits)](day.block, n / int(std::size(kEdits)));
        }
        EXPECT_EQ(snapshot.GetChangeCount(), day.block.GetChangeCount());
        EXPECT_TRUE(snapshot.TakeDocument(QString("/lists/day.qzpp")) == WholeXml(day.block));
        if (editsBetweenSlices < CProgramSnapshot::kItemsPerSlice)
            EXPECT_LE(snapshot.GetMostWrittenInASlice(), CProgramSnapshot::kItemsPerSlice);
        else
            EXPECT_LT(snapshot.GetMostWrittenInASlice(), total);
    }
}

// The closing pass over a program that stands still looks at every item but writes none of them again; it too is
// taken in slices, each of a bounded number of lookups.
TEST(ProgramSnapshot, TheClosingPassOverALargeProgramLooksAtABoundedNumberOfItemsASlice) {
    CTestProgram day(DayXml());
    ASSERT_GT(kPlaylists * kClipsEach, CProgramSnapshot::kLookupsPerSlice);
    CProgramSnapshot snapshot(day.block);
    while (!snapshot.TakeSlice()) {
    }
    EXPECT_LE(snapshot.GetMostLookedUpInASlice(), CProgramSnapshot::kLookupsPerSlice);
    EXPECT_TRUE(snapshot.TakeDocument(QString("/lists/day.qzpp")) == WholeXml(day.block));
}
