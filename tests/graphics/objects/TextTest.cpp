#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxPictureRuns.h"
#include "graphics/objects/GfxScrollText.h"
#include "graphics/objects/GfxTextClock.h"
#include "graphics/objects/GfxTimer.h"
#include "graphics/objects/TextMarkup.h"
#include "tests/graphics/objects/PageSupport.h"

#include <QDateTime>

using testing::ElementsAre;

namespace {

// Each item's text in brackets, with '$' at a line's end.
QString Describe(const CGfxText& text) {
    QString description;
    for (const auto& item : text.GetItems()) {
        const auto* command = dynamic_cast<const CGfxTextCmd*>(item.get());
        description += command ? QString("{%1}").arg(command->GetValue()) : "[" + item->GetText() + "]";
        description += item->EndsLine() ? "$" : "";
    }
    return description;
}

std::vector<int> RunLengths(const CGfxText& text) {
    std::vector<int> lengths;
    for (const auto& item : text.GetItems())
        lengths.push_back(item->GetTextLength());
    return lengths;
}

TEST(Markup, CutsTextIntoRunsAndLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "[]"},
        {"<b><i>word", "[][][word]"},
        {"a<bold>b</b>", "[a][b][]"},
        {"ab<b>", "[ab<b>]"},
        {"<Color=1>a<cOLOR=1>b", "[<Color=1>a][b]"},
        {"1 < 2 <> <x> <i>3", "[1 < 2 <> <x> ][3]"},
        {"a\r\nb\n\rc\r\rd\te\n", "[a]$[b]$[c]$[]$[d e]$"},
        {"<#Pause>a<#Pause=1500>b<#CMD pause=1 pause=-2>c", "[]{0}[a]{1500}[b]{1}{0}[c]"},
    };
    CGfxText text;
    for (const auto& [source, items] : cases) {
        text.SetText(source);
        EXPECT_EQ(Describe(text), items) << source;
    }
    CGfxCrawl crawl;
    crawl.SetText("a\r\nb");
    EXPECT_EQ(Describe(crawl), "[a][b]");

    text.SetText(QString(3000, u'x'));
    EXPECT_THAT(RunLengths(text), ElementsAre(1024, 1024, 952));
    text.SetText(QString(1030, u'x') + "-xx xx");
    EXPECT_THAT(RunLengths(text), ElementsAre(1033, 3));
}

TEST(Markup, TagsStyleTheRunsBehindThem) {
    CGfxText text;
    text.SetText(
        R"(a<color=#FF0000><edge size=35 pos=1 clr_B=#FF0000FF><shadow type=1 angle=-10 offset = 3>)"
        R"(<font face="Times New Roman" size=0><pos y=-4><face comp=9 img="a b.png" img_align=str><b><i></i>z)");
    EXPECT_EQ(text.GetItem(0)->GetFaceFill(), text.GetFaceFill());
    const CGfxTextItem& run = *text.GetItems().back();
    EXPECT_EQ(run.GetFaceFill().colorA, 0x00FF0000u);
    EXPECT_EQ(run.GetFaceFill().mode, GfxFillMode::PatternUnder);
    EXPECT_EQ(run.GetFaceFill().imageFile, "a b.png");
    EXPECT_EQ(run.GetFaceFill().patternAlign, 17);
    EXPECT_EQ(run.GetLineStyle(), (CGfxLineStyle{.width = 20, .position = GfxOutlinePosition::Front}));
    EXPECT_EQ(run.GetLineFill().kind, GfxFillKind::Gradient);
    EXPECT_EQ(run.GetShadowStyle(), (CGfxShadowStyle{1, 3, 0}));
    EXPECT_EQ(run.GetFont(), (CGfxFontStyle{.face = "Times New Roman", .size = 1, .style = kGfxFontBold}));
    EXPECT_EQ(run.GetSubOffset(), (GfxPointF{0, -4}));
}

TEST(Markup, SeparatorsBecomePicturesAndEmptyOnesAreIgnored) {
    const CScratchFolder folder;
    CGfxSeparatorList separators;
    separators.Add("", "a.png", GfxPictureSize::Font, GfxPicturePosition::Center);
    separators.Add("***", "absent.png", GfxPictureSize::Font, GfxPicturePosition::Center);
    separators.Add("*", WritePng(folder, "a.png", kGreen, 40), GfxPictureSize::Image, GfxPicturePosition::Top);
    CGfxText text;
    text.SetFont({.size = 20});
    text.SetSeparators(separators);
    text.SetText("a****");
    ASSERT_EQ(Describe(text), "[a][***][*][]");
    EXPECT_FLOAT_EQ(text.GetItem(1)->GetRect().width, 66);
    const GfxRectF picture = text.GetItem(2)->GetRect();
    EXPECT_FLOAT_EQ(picture.width, 42);
    GfxPixels pixels(200, 100);
    text.DrawStaticToPixels(pixels.View(), 0, 0);
    EXPECT_EQ(pixels.At(picture.x + 20, picture.y + 20), kGreen);
}

TEST(Markup, NormalizesLineEnds) {
    QString text = "\na\rb\r\n\n\r";
    NormalizeLineEnds(text);
    EXPECT_EQ(text, "\r\na\r\nb\r\n\r\n\r");
}

TEST(TextLayout, PlacesLinesByKindAlignmentAndDirection) {
    // A line's left end is window x the window's width + line x the line's width.
    const struct {
        const char* kind;
        const char* attributes;
        float window;
        float line;
    } cases[] = {
        {"Text", "", 0, 0},
        {"Text", R"(FontAlign="1")", 0, -0.5},
        {"Text", R"(FontAlign="2" TxtRLOrder="1")", 0, -1},
        {"Roll", R"(FontAlign="1")", 0.5, -0.5},
        {"Roll", R"(FontAlign="2" TxtRLOrder="1")", 1, -1},
        {"Crawl", R"(FontAlign="2" CrRoSpeed="1")", 0, 0},
        {"Crawl", R"(CrRoSpeed="-1")", 1, -1},
    };
    for (const auto& [kind, attributes, window, line] : cases) {
        const CGfxLayout page = PageFromXml(QString(R"(<Obj_%1 W="300" %2>Words</Obj_%1>)").arg(kind, attributes));
        const GfxRectF place = ObjectAt<CGfxText>(page, 0).GetItem(0)->GetRect();
        EXPECT_GT(place.width, 50);
        EXPECT_FLOAT_EQ(place.x, window * 300 + line * place.width) << kind << attributes;
    }
}

TEST(TextLayout, RunsShareTheirLinesBottomAndLinesStack) {
    CGfxText text;
    text.SetText("a<size=48>b\r\nc");
    const GfxRectF small = text.GetItem(0)->GetRect(), large = text.GetItem(1)->GetRect();
    EXPECT_FLOAT_EQ(large.height, 2 * small.height);
    EXPECT_FLOAT_EQ(small.y + small.height, large.height);
    EXPECT_FLOAT_EQ(large.x, small.width);
    EXPECT_FLOAT_EQ(text.GetItem(2)->GetRect().y, large.height);

    text.ComputeItemRects();
    const CRect end = text.GetItem(1)->GetLineRect();
    EXPECT_EQ(end.right, std::ceil(large.x + large.width) + 3);
    EXPECT_EQ(text.GetItem(2)->GetLineRect().top, end.bottom);
}

TEST(TextLayout, RightToLeftTextStartsAtTheRight) {
    CGfxSeparatorList separators;
    separators.Add("*", "absent.png", GfxPictureSize::Font, GfxPicturePosition::Center);
    CGfxText text;
    text.SetSeparators(separators);
    text.SetRightToLeft(true);
    text.SetText("אב*גד");
    EXPECT_EQ(Describe(text), "[בא][*][דג]");
    EXPECT_GT(text.GetItem(0)->GetRect().x, text.GetItem(2)->GetRect().x);
}

TEST(Text, KeepsTheItemsOfOldFilesAndLimitsThemInTheDesigner) {
    CStorageNode node("0");
    for (const char* name : {"TxtData", "TxtData1", "TxtData2", "TxtData3"}) {
        CStorageNode& item = *node.AddChild(name);
        item.PutWString("TEXT", QString(1000, u'x'));
        item.PutByte("NLN", 1);
        item.AddChild("TxtStyl")->PutFloat("FntSize", 10.f + node.GetChildren().size());
    }
    CGfxText text;
    text.LoadNode(node, {});
    EXPECT_THAT(RunLengths(text), ElementsAre(1000, 1000, 1000, 1000));
    EXPECT_EQ(text.GetFont().size, 11);
    EXPECT_EQ(text.GetItem(1)->GetFont().size, 12);

    const CRoleScope role(GfxRole::Designer);
    text.LoadNode(node, {});
    EXPECT_THAT(RunLengths(text), ElementsAre(1000, 1000, 48));
    EXPECT_EQ(text.GetText().size(), 4006);
}

TEST(Text, ExternalTextComesAtLoadOnlyInTheDesigner) {
    const CScratchFolder folder;
    folder.Write("news.txt", "Fresh");
    folder.Write("data.xml", "<Score>3:1</Score>");
    const QString content = R"(<Obj_Text ExtType="1" ExtFile="C:\feeds\news.txt">stale</Obj_Text>
        <Obj_Paragraf ExtType="3" ExtFile="data.xml" ExtFormat="&lt;Branch L='Score'>&lt;Vval/>&lt;/Branch>" />
        <Obj_Crawl ExtType="2" ExtFile="feeds" />)";
    const CGfxLayout onAir = PageFromXml(content, folder.Path());
    auto& text = ObjectAt<CGfxText>(onAir, 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(ObjectAt<CGfxParagraf>(onAir, 1).GetText(), "");
    text.LoadExternalText();
    EXPECT_EQ(text.GetText(), "Fresh");

    const CRoleScope role(GfxRole::Designer);
    const CGfxLayout edited = PageFromXml(content, folder.Path());
    EXPECT_EQ(ObjectAt<CGfxText>(edited, 0).GetText(), "Fresh");
    EXPECT_EQ(ObjectAt<CGfxParagraf>(edited, 1).GetText(), "3:1");
    EXPECT_EQ(ObjectAt<CGfxText>(edited, 2).GetText(), "Folder: feeds");
    EXPECT_FALSE(edited.IsDirty());
    EXPECT_FALSE(XmlOf(edited).contains("Fresh"));
}

TEST(Text, OnlyTheDesignerClipsACrawl) {
    CGfxLayout page =
        PageFromXml(R"(<Obj_Crawl X="10" Y="10" W="50" H="30" CrRoSpeed="1">A text that is long</Obj_Crawl>
                                     <Obj_Rect X="10" Y="70" W="10" H="10" />)");
    EXPECT_GT(InkBounds(RenderInEditor(page)).right, 150);
    const CRoleScope role(GfxRole::Designer);
    EXPECT_EQ(InkBounds(RenderInEditor(page)), (CRect{9, 9, 61, 81}));
}

TEST(Paragraph, WrapsInsideItsRectangleWhateverItsWidthScale) {
    for (const char* scale : {"1", "2"}) {
        CGfxLayout page =
            PageFromXml(QString(R"(<Obj_Paragraf X="20" W="150" H="300" FSize="14" FWidth="%1" />)").arg(scale));
        const CRect ink = InkBounds(RenderOnAir(page, 400, 300));
        EXPECT_TRUE(CRect(20, 0, 170, 300).Encloses(ink));
        EXPECT_GT(ink.Width(), 100);
        EXPECT_GT(ink.Height(), 20);
    }
}

TEST(TextClock, ShowsTheLocalTimeWithItsOffset) {
    const CGfxLayout page = PageFromXml(R"(<Obj_TextClock TimeFormat="%#H:%M" OfsHr="1.5" />)");
    auto& clock = ObjectAt<CGfxTextClock>(page, 0);
    EXPECT_EQ(Describe(clock), "[23:59:59]");
    clock.UpdateTime(QDateTime(QDate(2024, 1, 10), QTime(6, 35)).toSecsSinceEpoch());
    EXPECT_EQ(Describe(clock), "[8:05]");
}

TEST(Timer, ComposesTheTimeFromItsGlyphs) {
    CGfxTimer timer;
    timer.RenderGlyphs();
    const auto display = [&](uint32_t milliseconds) {
        std::map<const CGfxTimerGlyph*, char> characters;
        for (int field = 0; field < kTimerFieldCount; ++field) {
            char character = "0:0:0.0"[field];
            for (const CGfxTimerGlyph& glyph : timer.GetFields()[field].glyphs)
                characters[&glyph] = character++;
        }
        EXPECT_EQ(characters.size(), 43u);
        std::string shown;
        ComposeTimerDisplay(timer.GetFields(), milliseconds, [&](const CGfxTimerGlyph& glyph, int x) {
            shown += shown.empty() && x > 0 ? " " : "";
            shown += characters[&glyph];
        });
        return shown;
    };
    EXPECT_EQ(display(3'723'450), "01:02:03.45");
    EXPECT_EQ(display(123 * 3'600'000), "23:00:00.00");
    EXPECT_LE(timer.GetRect().width, timer.GetRenderedSize().cx);

    timer.ShowField(kTimerHours, false);
    timer.ShowField(kTimerHoursColon, false);
    EXPECT_EQ(display(3'723'000), " 62:03.00");
    EXPECT_EQ(display(1'234 * 60'000), "234:00.00");

    const float height = timer.GetRect().height;
    timer.SetFont({.size = 48}, kFontMaskSize);
    EXPECT_GT(timer.GetRect().height, height * 1.5);
}

} // namespace
