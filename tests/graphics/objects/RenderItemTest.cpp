#include "tests/graphics/objects/PageSupport.h"

using testing::ElementsAre;
using testing::FieldsAre;

namespace {

using Kind = GfxRenderItemKind;

struct ItemList {
    explicit ItemList(const CGfxLayout& page) { page.BuildItemList(items, keys); }

    std::vector<GfxRenderItem> items;
    std::vector<GfxRenderKey> keys;
};

GfxTransform Move(float x) {
    GfxTransform transform{};
    transform[kMoveX] = x;
    return transform;
}

TEST(RenderItems, StaticRunsLieBetweenTheChangingObjects) {
    const CScratchFolder folder;
    std::vector<std::tuple<Kind, int, int>> found;
    for (const GfxRenderItem& item : ItemList(MakePageOfEveryKind(folder)).items)
        found.emplace_back(item.kind, item.first, item.end);
    const decltype(found) expected{
        {Kind::Static, -1, 0}, {Kind::Keyed, 0, 1},  {Kind::Static, 1, 4}, {Kind::Kxa, 4, 5},    {Kind::Clock, 5, 6},
        {Kind::Static, 6, 8},  {Kind::Clock, 8, 9},  {Kind::Timer, 9, 10}, {Kind::Roll, 10, 11}, {Kind::Static, 11, 14},
        {Kind::Live, 14, 15},  {Kind::Clip, 15, 16}, {Kind::Crawl, 16, 17}};
    EXPECT_EQ(found, expected);
}

TEST(RenderItems, HaveTheRectanglesOfTheirKind) {
    const struct {
        const char* content;
        Kind kind;
        CRect bounds;
        CRect outline;
    } cases[] = {
        {R"(<Background Color="FF000000" />)", Kind::Static, {0, 0, 721, 577}, {0, 0, 721, 577}},
        {R"(<Background Color="FF000000" /><Obj_Clip H="9" />)", Kind::Static, {0, 0, 720, 576}, {0, 0, 720, 576}},
        {R"(<Obj_Clock X="10.2" Y="5.7" W="3" H="2" />)", Kind::Clock, {9, 5, 14, 9}, {9, 5, 16, 9}},
        {R"(<Obj_Image X="1" Y="1" W="4" H="4" ExType="1" />)", Kind::PictureSequence, {0, 0, 6, 6}, {0, 0, 6, 6}},
        {R"(<Obj_Text X="1" Y="1" ExtType="1"><Line Width="0" /></Obj_Text>)",
         Kind::ExternalText,
         {0, 0, 10, 10},
         {0, 0, 10, 10}},
        {R"(<Obj_Crawl X="1" Y="1" W="99" H="20" />)", Kind::Crawl, {0, 0, 101, 22}, {0, 0, 10, 10}},
    };
    for (const auto& [content, kind, bounds, outline] : cases) {
        SCOPED_TRACE(content);
        const ItemList list(PageFromXml(content));
        ASSERT_EQ(list.items.size(), 1u);
        EXPECT_EQ(list.items[0].kind, kind);
        EXPECT_EQ(list.items[0].bounds, bounds);
        EXPECT_EQ(list.items[0].outline, outline);
    }
}

TEST(RenderItems, EntriesRunBackwardsAndEndTogether) {
    const CGfxLayout page = PageFromXml(R"(
        <Obj_Rect W="9" H="9"><TmLineI><Key Dur="100" Trs="0 0 0 0 0 0 1" /><Key Dur="200" Trs="0 0 0 0 0 0 2" /></TmLineI>
                              <TmLineO><Key Dur="50" Trs="0 0 0 0 0 0 3" /></TmLineO></Obj_Rect>
        <Obj_Clip><TmLineI><Key Dur="500" /></TmLineI></Obj_Clip>)");
    const ItemList list(page);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].inKeys, 4);
    EXPECT_EQ(list.items[0].outKeys, 1);
    EXPECT_THAT(list.keys, ElementsAre(FieldsAre(Move(2), 0), FieldsAre(Move(2), 200), FieldsAre(Move(1), 200),
                                       FieldsAre(Move(0), 100), FieldsAre(Move(3), 50)));

    const CGfxTimelineEvaluator evaluator(page.GetObject(0)->GetEntryTimeline());
    for (const auto& [time, x] : {std::pair{10, 0.f}, {-50, 0.5f}, {-200, 1.5f}, {-999, 2.f}})
        EXPECT_EQ(evaluator.Evaluate(time).x, x);
}

} // namespace
