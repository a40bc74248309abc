#include "playout/app/Security.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/Programs.h"
#include "tests/playout/PlayoutTest.h"

using testing::ElementsAre;

namespace {

// Takes the lists' requests to insert.
struct CInsertRecorder : CMainWndExtension {
    std::optional<intptr_t> OnNotify(NotifyHeader& record) override {
        if (const auto* request = record.As<ItemListNotifyInfo>())
            last = *request;
        return record.As<ItemListNotifyInfo>() ? std::optional<intptr_t>(1) : std::nullopt;
    }

    ItemListNotifyInfo last;
};

class ItemListsTest : public PlayoutTest {
protected:
    CMClipList& m_clips = Start().GetClipList();
    CMPlaylistList& m_playlists = m_window->GetPlaylistList();
};

} // namespace

TEST_F(ItemListsTest, CellsTellOfAClip) {
    struct Case {
        const char* attributes;
        ListColumn column;
        const char* text;
    };
    const Case cases[] = {
        {R"(Vi="720,576,25,1,16,15")", ListColumn::VideoStandard, "SD PAL 4:3"},
        {R"(Vi="720,576,50,1,64,45")", ListColumn::VideoStandard, "SD PAL 50 16:9"},
        {R"(Vi="720,486,30000,1001,6,5")", ListColumn::VideoStandard, "SD NTSC 16:9"},
        {R"(Vi="1920,1080,30000,1001,1,1")", ListColumn::VideoStandard, "HD1080 29.97"},
        {R"(Vi="1024,576,25,1,1,1")", ListColumn::VideoStandard, "1024x576@25"},
        {R"(Vi="1024,576,0,0,1,1")", ListColumn::VideoInfo, "1024x576"},
        {R"(Ai="48000,2|44100,1")", ListColumn::AudioInfo, "2x48K"},
        {R"(Ai="48000,2|44100,1" AudStr="2")", ListColumn::AudioInfo, "1x44100"},
        {R"(Ai="48000,2|44100,1" AudStr="3")", ListColumn::AudioInfo, ""},
        {R"(Ai="48000,2|44100,1" AudStr="-1")", ListColumn::AudioInfo, "ALL (2)"},
        {R"(TrimGrp="1" TrimPrt="2")", ListColumn::Part, "3M"},
        {R"(TrimGrp="1" TrimPrt="-1")", ListColumn::Part, "2E"},
        {R"(CVaF="1")", ListColumn::Name, "<<a>>"},
    };
    for (const Case& c : cases) {
        AddPlaylist(Format(R"(<Clip File="/clips/a.mp4" FSize="1" %s />)", c.attributes));
        EXPECT_EQ(m_clips.GetCellText(0, c.column), c.text) << c.attributes;
    }
}

TEST_F(ItemListsTest, TheLastRowSumsUp) {
    EXPECT_EQ(m_clips.GetCellText(0, ListColumn::Name), "0 Items");
    AddPlaylist(R"(<Live DurR="93600000" />)");
    EXPECT_EQ(m_clips.GetCellText(1, ListColumn::Name), "1 Item");
    EXPECT_EQ(m_clips.GetCellText(1, ListColumn::Length), "1d.02:00:00");
    EXPECT_EQ(m_playlists.GetCellText(1, ListColumn::Length), "1d.02:00:00");
}

TEST_F(ItemListsTest, ItemsAndFilesAreOfferedToTheOwnerUnlessLocked) {
    m_window->GetExtensions().Add<CInsertRecorder>();
    const ItemListNotifyInfo& request = m_window->GetExtensions().Find<CInsertRecorder>()->last;
    AddPlaylist("<Note>one</Note><Note>two</Note>");
    const CPoint belowRows = {100, 200};

    EXPECT_EQ(DropOn(m_clips, belowRows, {.files = {"/a.txt"}}), DropEffect::None);
    EXPECT_EQ(DropOn(m_playlists, belowRows, {.files = {"/a.mp4"}}), DropEffect::None);
    DropOn(m_clips, belowRows, {.files = {"/a.mp4", "/a.txt", "/a.qzpl"}});
    EXPECT_EQ(request.files, QStringList({"/a.mp4", "/a.qzpl"}));
    EXPECT_EQ(request.index, 2);

    m_clips.SelectOnly(1);
    ASSERT_TRUE(m_clips.Copy());
    m_clips.SelectOnly(0);
    g_OperatorLocked = true;
    EXPECT_FALSE(m_clips.Copy() || m_clips.Paste());
    g_OperatorLocked = false;
    EXPECT_TRUE(m_clips.Paste());
    EXPECT_TRUE(request.index == 0 && request.text.contains("two") && !request.text.contains("one"));
}

TEST_F(ItemListsTest, TheSelectionStaysOnItsItemsThroughARemoteEdit) {
    AddPlaylist("<Note>first</Note>");
    CBlockItem& shown = AddPlaylist("<Note>one</Note><Note>two</Note>");
    const CPlayItem* const two = shown.GetItem(1);
    m_clips.SelectOnly(1);

    shown.DeleteItemAt(0);
    g_MainProgram.DeleteItemAt(0);
    m_window->RefreshAfterChange();
    EXPECT_EQ(m_playlists.GetSelectedItem(), &shown);
    EXPECT_EQ(m_clips.GetSelectedItem(), two);

    g_MainProgram.DeleteItemAt(0);
    m_clips.RedrawWindow();
    m_window->RefreshAfterChange();
    EXPECT_EQ(m_window->GetShownPlaylist(), nullptr);
}

TEST_F(ItemListsTest, OnlyTheRowsWhoseTimesStyleOrMarksHaveChangedArePaintedAgain) {
    const CBlockItem& shown = AddPlaylist(ClipXml() + ClipXml() + ClipXml() + "<Note>d</Note>");
    constexpr ColorRef kScribble = Rgb(1, 2, 3);
    // Row -1 is the header. A row that is painted again loses the scribble on it.
    const auto repaintedAfter = [](CMItemList& list, const std::function<void()>& change) {
        const auto pointOf = [&](int row) {
            return (row < 0 ? CPoint() : list.GetRowRect(row)->TopLeft()) + CPoint(4, 4);
        };
        const int rows = list.GetItemCount();
        PixelAt(list, {});
        for (int row = -1; row < rows; ++row) {
            CClientDC dc(&list);
            dc.SetPixel(pointOf(row).x, pointOf(row).y, kScribble);
        }
        change();
        list.RedrawChangedRows();
        std::vector<int> repainted;
        for (int row = -1; row < rows; ++row) {
            if (PixelAt(list, pointOf(row)) != kScribble)
                repainted.push_back(row);
        }
        return repainted;
    };
    const auto onAir = [](ItemId id) {
        return [id] {
            g_PlayerActive = id != 0;
            g_PlayingItemId = id;
        };
    };
    EXPECT_THAT(repaintedAfter(m_clips, [] {}), ElementsAre());
    EXPECT_THAT(repaintedAfter(m_clips, onAir(shown.GetItem(0)->GetId())), ElementsAre(0));
    EXPECT_THAT(repaintedAfter(m_clips, onAir(shown.GetItem(2)->GetId())), ElementsAre(0, 2));
    EXPECT_THAT(repaintedAfter(m_clips, onAir(0)), ElementsAre(2));

    CPlayItem& second = *shown.GetItem(1);
    const QString start = m_clips.GetCellText(1, ListColumn::Start);
    EXPECT_THAT(repaintedAfter(m_clips,
                               [&] {
                                   const CItemLock lock(second);
                                   second.SetPlayMark(second.GetPlayTimes().start + 5000, PlayMarkMode::First);
                               }),
                ElementsAre(1));
    EXPECT_NE(m_clips.GetCellText(1, ListColumn::Start), start);

    EXPECT_THAT(repaintedAfter(m_playlists, [] {}), ElementsAre());
    EXPECT_THAT(repaintedAfter(m_playlists,
                               [&] {
                                   g_PlayerActive = true;
                                   g_PlayingPlaylistId = shown.GetId();
                               }),
                ElementsAre(0));
    g_PlayerActive = false;
    g_PlayingPlaylistId = 0;
}
