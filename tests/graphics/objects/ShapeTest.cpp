#include "graphics/objects/GfxCharts.h"
#include "graphics/objects/GfxClock.h"
#include "graphics/objects/GfxPainting.h"
#include "graphics/objects/GfxText.h"
#include "graphics/objects/TagProperties.h"
#include "tests/graphics/objects/PageSupport.h"

namespace {

constexpr char kPlainGreen[] = R"(<Line Width="0" /><Face Color="FF00FF00" />)";

TEST(Shapes, AHandWrittenPageGivesExactEdgesAndTakesItsTag) {
    const CScratchFolder folder;
    CGfxLayout page;
    ASSERT_TRUE(page.LoadFile(folder.Write("page.kmy", R"(<Layout>
  <Obj_Rect X="10" Y="20" W="30" H="15"><Line Width="0" /><Face Color="FF0000FF" /></Obj_Rect>
  <Obj_Text Tag="Title" X="50" Y="10">I<Face Color="FFFFFFFF" /></Obj_Text>
</Layout>)")));
    GfxPixels pixels(200, 100);
    ASSERT_TRUE(page.RenderObjectToBuffer(0, pixels.View(), 0, 0));
    EXPECT_TRUE(pixels == MakePicture(200, 100, kBlue, {10, 20, 40, 35}));

    const int before = InkBounds(RenderOnAir(page)).right;
    page.SetTagValue("title", "ignored");
    EXPECT_FALSE(page.TakeChanged());
    page.SetTagValue("Title", "Headline");
    EXPECT_TRUE(page.TakeChanged());
    EXPECT_FALSE(page.TakeChanged());
    EXPECT_TRUE(page.IsDirty());
    EXPECT_EQ(ObjectAt<CGfxText>(page, 1).GetText(), "Headline");
    EXPECT_GT(InkBounds(RenderOnAir(page)).right, before + 60);
}

TEST(Shapes, CoverWhatTheirAttributesSay) {
    const struct {
        const char* kind;
        const char* attributes;
        CPoint inside;
        CPoint outside;
    } cases[] = {
        {"Rect", R"(EdgeTL="100")", {18, 18}, {12, 12}},
        {"Rect", R"(EdgeTR="100" EdgeTRS="1")", {70, 30}, {82, 18}},
        {"Rect", R"(EdgeBL="100" EdgeBLS="2")", {40, 60}, {30, 70}},
        {"Rect", R"(EdgeBR="100")", {82, 82}, {88, 88}},
        {"Circle", R"(CSize="90")", {70, 30}, {30, 30}},
        {"Circle", R"(CTotal="100" CStart="25" CSize="25")", {70, 70}, {70, 30}},
        {"Circle", R"(CSize="180" CCut="50")", {85, 50}, {65, 50}},
        {"Circle", R"(CSize="180" CROffset="20")", {110, 50}, {60, 50}},
        {"Circle", R"(CCut="50")", {50, 50}, {5, 5}},
        {"Line", R"(Dir="0")", {20, 20}, {20, 80}},
        {"Line", R"(Dir="2")", {20, 80}, {20, 20}},
    };
    for (const auto& [kind, attributes, inside, outside] : cases) {
        SCOPED_TRACE(attributes);
        CGfxLayout page =
            PageFromXml(QString(R"(<Obj_%1 W="100" H="100" %2>%3</Obj_%1>)").arg(kind, attributes, kPlainGreen));
        const GfxPixels pixels = RenderOnAir(page);
        EXPECT_EQ(pixels.At(inside.x, inside.y), kGreen);
        EXPECT_EQ(pixels.At(outside.x, outside.y), 0u);
        EXPECT_TRUE(page.GetObject(0)->HitTest(inside.x, inside.y));
        EXPECT_FALSE(page.GetObject(0)->HitTest(outside.x, outside.y));
    }
}

TEST(Shapes, PaintOutlineFaceAndPatternInTheirOrder) {
    const CScratchFolder folder;
    WritePng(folder, "blue.png", kBlue);
    const struct {
        const char* line;
        const char* face;
        uint32_t innerEdge;
        uint32_t outerEdge;
    } cases[] = {
        {"", "", kGreen, kRed},
        {R"(Pos="Front")", "", kRed, kRed},
        {R"(Pos="Clip IN")", "", kGreen, 0},
        {"", R"(FillMode="Pat-over" Img="blue.png" PatMode="1")", kBlue, kRed},
        {"", R"(FillMode="Pat-under" Img="blue.png" PatMode="1")", kGreen, kRed},
        {"", R"(FillMode="Pattern" Img="blue.png" ImgLink="0")", kRed, kRed},
        {R"(FillMode="Pattern" Img="blue.png" PatMode="1")", "", kGreen, kBlue},
    };
    for (const auto& [line, face, innerEdge, outerEdge] : cases) {
        SCOPED_TRACE(std::string(line) + face);
        CGfxLayout page = PageFromXml(QString(R"(<Obj_Rect X="20" Y="20" W="60" H="60">
            <Line Color="FFFF0000" Width="10" %1 /><Face Color="FF00FF00" %2 /></Obj_Rect>)")
                                          .arg(line, face),
                                      folder.Path());
        const GfxPixels pixels = RenderOnAir(page);
        EXPECT_EQ(pixels.At(22, 50), innerEdge);
        EXPECT_EQ(pixels.At(17, 50), outerEdge);
    }
}

TEST(Shapes, AShadowLiesBehindAndWidensTheBounds) {
    CGfxLayout page = PageFromXml(QString(R"(<Obj_Rect X="10" Y="10" W="40" H="40">%1
        <Shadow Color="FF0000FF" Shadow="1" ShOffset="20" ShAngle="0" /></Obj_Rect>)")
                                      .arg(kPlainGreen));
    const GfxPixels pixels = RenderOnAir(page);
    EXPECT_EQ(pixels.At(45, 30), kGreen);
    EXPECT_EQ(pixels.At(60, 30), kBlue);
    EXPECT_EQ(page.GetObject(0)->GetVisualBounds(), (GfxRectF{10, 10, 60, 40}));
}

TEST(Shapes, ACircleMirrorsAndSurvivesATotalOfZero) {
    CGfxCircle circle;
    circle.SetCircleAttr({.start = 450, .size = 30});
    circle.SetRect({10, 10, -4, 6});
    EXPECT_EQ(circle.GetRect(), (GfxRectF{6, 10, 4, 6}));
    EXPECT_EQ(circle.GetCircleAttr(), (CGfxCircleAttr{.start = -90, .size = -30}));

    const CGfxCircleAttr broken{.total = 0, .start = 450};
    circle.SetCircleAttr(broken);
    circle.SetRect({0, 0, 50, 50});
    EXPECT_EQ(circle.GetCircleAttr(), broken);
    EXPECT_EQ(circle.GetShapeBounds(), GfxRectF{});
}

TEST(Clock, TurnsItsHandsAboutTheCentre) {
    const CScratchFolder folder;
    CGfxClock clock;
    clock.SetRect({0, 0, 200, 100});
    clock.SetFaceFill(CGfxFill(0));
    clock.SetHand(CGfxClock::kSeconds, {WritePng(folder, "s.png", MakePicture(101, 101, kRed, {46, 5, 55, 40}))});
    clock.SetHand(CGfxClock::kMinutes, {WritePng(folder, "m.png", MakePicture(101, 101, kGreen, {46, 5, 55, 40}))});
    clock.SetHand(CGfxClock::kHours, {WritePng(folder, "h.png", MakePicture(101, 101, kBlue, {46, 5, 55, 40}))});
    GfxPixels pixels(200, 100);
    clock.DrawAt(BeginPicture(pixels.View()), QTime(22, 15, 30));
    EXPECT_EQ(pixels.At(100, 80), kRed);
    EXPECT_EQ(pixels.At(130, 52), kGreen);
    EXPECT_EQ(pixels.At(76, 32), kBlue);
    EXPECT_EQ(pixels.At(100, 20), 0u);
}

TEST(Group, OffsetsScalesAndUngroupsItsChildren) {
    CGfxLayout page = PageFromXml(QString(R"(<Obj_Group X="100" Y="50"><Group>
        <Obj_Group X="10"><Group><Obj_Rect W="10" H="10">%1</Obj_Rect></Group></Obj_Group>
        <Obj_Text X="30" Y="5" /></Group></Obj_Group><Obj_Pye />)")
                                      .arg(kPlainGreen));
    CGfxObject& group = *page.GetObject(0);
    EXPECT_EQ(InkBounds(RenderOnAir(page)), (CRect{110, 50, 120, 60}));
    EXPECT_TRUE(group.HitTest(115, 55));

    group.ScaleAround(2, 2, {100, 50});
    EXPECT_EQ(group.GetPosition(), (GfxPointF{120, 50}));
    group.SetFaceFill(CGfxFill(kBlue));
    EXPECT_EQ(group.GetFaceFill().colorA, kBlue);

    page.UngroupAll();
    ASSERT_EQ(page.GetObjectCount(), 3);
    EXPECT_EQ(page.GetObject(0)->GetRect(), (GfxRectF{120, 50, 20, 20}));
    EXPECT_EQ(page.GetObject(1)->GetPosition(), (GfxPointF{130, 55}));
    EXPECT_EQ(page.GetObject(1)->GetFaceFill().colorA, kBlue);
    EXPECT_EQ(page.GetObject(2)->GetLineStyle().width, 1);
}

TEST(Bar, LaysOutItsRectanglesFromEveryBase) {
    const CGfxLayout page = PageFromXml(R"(<Obj_Bar W="300" H="300"><Group>
        <Obj_Circle X="1" W="2" H="2" /><Obj_Rect RStart="10" RSize="50" /><Obj_Rect /></Group></Obj_Bar>)");
    auto& bar = ObjectAt<CGfxBar>(page, 0);
    const std::pair<GfxBarSettings, GfxRectF> cases[] = {
        {{100, 10, GfxBarBase::Bottom}, {110, 120, 80, 150}}, {{100, 10, GfxBarBase::Left}, {30, 110, 150, 80}},
        {{100, 30, GfxBarBase::Top, 1}, {110, 30, 80, 150}},  {{200, 0, GfxBarBase::Right}, {210, 100, 75, 100}},
        {{0, 10, GfxBarBase::Bottom}, {210, 100, 75, 100}},
    };
    for (const auto& [settings, expected] : cases) {
        bar.SetSettings(settings);
        bar.ScaleAround(1, 1, {});
        EXPECT_EQ(bar.GetObjects()[1]->GetRect(), expected);
    }
    EXPECT_EQ(bar.GetObjects()[0]->GetRect(), (GfxRectF{1, 0, 2, 2}));

    bar.SetSettings({.gap = 60});
    bar.LayoutSegments();
    EXPECT_FLOAT_EQ(bar.GetSettings().gap, 49.995f);
    CGfxBar().ScaleAround(2, 2, {});
}

TEST(TagProperties, ChangeEveryObjectWithTheTag) {
    CGfxLayout page =
        PageFromXml(R"(<Obj_Rect Tag="A" X="5" Y="10" W="1" H="1" /><Obj_Rect Tag="A" /><Obj_Rect Tag="a" />)");
    QString status;
    EXPECT_FALSE(page.ApplyTagProperties("B", "Width=1;", &status));
    EXPECT_TRUE(page.ApplyTagProperties("A", "Width=200; Height = 40;odd;ScaleX=2;ScaleY=0.5;FImage=c:\\a.png;Width=7",
                                        &status));
    EXPECT_EQ(status, "Ok, Ok");
    EXPECT_EQ(page.GetObject(0)->GetRect(), (GfxRectF{5, 30, 400, 20}));
    EXPECT_EQ(page.GetObject(0)->GetFaceFill().imageFile, "c:\\a.png");
    EXPECT_EQ(page.GetObject(0)->GetFaceFill().mode, GfxFillMode::Pattern);
    EXPECT_FALSE(page.GetObject(2)->IsDirty());
}

TEST(Page, KeepsItsThumbnailUntilItIsFreed) {
    CGfxLayout page = PageFromXml(R"(<Background Color="FF00FF00" />)");
    page.GetObjects().emplace_back(); // as while a text is being edited
    EXPECT_EQ(page.GetThumbnail(720, 576, 80, 100, kBlue).At(40, 19), kBlue);
    page.GetBackground()->SetFaceFill(CGfxFill(kRed));
    EXPECT_EQ(page.GetThumbnail(720, 576, 80, 100, kBlue).At(40, 20), kGreen);
    page.FreeThumbnail();
    EXPECT_EQ(page.GetThumbnail(720, 576, 80, 100, kBlue).At(40, 20), kRed);
}

} // namespace
