#include "common/foundation/Text.h"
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

const QString kWhite = R"(<Line Width="0" /><Face Color="FFFFFFFF" />)";

// Lines of words, each line a little longer than the one before, up to six words, and the lines' ends.
QString WordLines(int lines, int wordsPerLine) {
    const QStringList words = {"news", "from", "the", "station", "weather", "market", "sport", "traffic"};
    QString text;
    for (int line = 0; line < lines; ++line) {
        for (int word = 0; word < wordsPerLine - line % 3; ++word)
            text += words[(line + word) % words.size()] + ' ';
        text += line + 1 < lines ? "\r\n" : "";
    }
    return text;
}

GfxPixels DrawIn(CGfxText& text, int width, int height) {
    GfxPixels pixels(width, height);
    text.DrawStaticToPixels(pixels.View(), 0, 0);
    return pixels;
}

// A text that stands still in an area that shows it, as a fed text's layer does, draws there what it would draw
// without the area, from the lines above it to those that cross its edges, whatever its style.
TEST(Text, DrawsInItsShownAreaWhatItWouldDrawWithoutIt) {
    constexpr int kWidth = 320, kHeight = 200;
    const char* styles[] = {
        R"(FSize="20"><Line Width="0" /><Face Color="FFFFFFFF" />)",
        R"(FSize="24" FontAlign="1"><Line Color="FF000000" Width="6" /><Face Color="FFFFFFFF" />)",
        R"(FSize="18" FontAlign="2" TxtRLOrder="1"><Face Color="FFFFFFFF" />)"
        R"(<Shadow Color="FF0000FF" Shadow="1" ShOffset="12" ShAngle="4" />)",
        R"(FSize="30" FSlant="0.4" FWidth="1.6" FLineSp="160"><Line Color="FF00FF00" Width="3" />)",
        R"(FSize="30" FLineSp="60"><Line Color="FF00FF00" Width="3" />)",
    };
    const struct {
        const char* name;
        QString text;
    } texts[] = {
        {"fits", WordLines(5, 3)},
        {"crosses every edge", "<size=60>" + WordLines(3, 9) + "\r\n" + WordLines(1, 300) + "\r\n" + WordLines(60, 9)},
        {"has marks and tabs", "a\tb <b>bold</b> <color=#FFFF0000><size=40>big\r\n\r\n<edge size=20>edge " +
                                  WordLines(30, 5)},
    };
    for (const char* style : styles) {
        for (const auto& [name, source] : texts) {
            for (const float top : {30.f, -90.f}) {
                const auto make = [&] {
                    return PageFromXml(QString(R"(<Obj_Text X="40" Y="%1" %2</Obj_Text>)").arg(top).arg(style));
                };
                CGfxLayout plainPage = make(), shownPage = make();
                auto& plain = ObjectAt<CGfxText>(plainPage, 0);
                auto& shown = ObjectAt<CGfxText>(shownPage, 0);
                plain.SetText(source);
                shown.SetShownArea({0, 0, kWidth, kHeight});
                shown.SetText(source);
                SCOPED_TRACE(testing::Message() << style << ", " << name << ", at " << top);
                EXPECT_TRUE(DrawIn(shown, kWidth, kHeight) == DrawIn(plain, kWidth, kHeight));
                if (QString(name) == "fits" && top > 0) {
                    EXPECT_EQ(shown.GetDrawRect(), plain.GetDrawRect());
                }
            }
        }
    }
}

// However long the text, only the lines that its area shows are made and laid out, and of a left-aligned line only
// the items that begin inside it are measured: a fed file of 4 MB costs what shows of it.
TEST(Text, MakesAndMeasuresOnlyWhatItsShownAreaShowsOfALongText) {
    constexpr int kWidth = 320, kHeight = 200;
    constexpr qsizetype kSize = 4 << 20;
    const QString lines = WordLines(kSize / 30, 6), line = WordLines(1, kSize / 6);
    ASSERT_GE(lines.size(), kSize);
    ASSERT_GE(line.size(), kSize);
    const QString object = R"(<Obj_Text X="10" Y="10" FSize="20">)" + kWhite + "</Obj_Text>";
    for (const QString& source : {lines, line}) {
        CGfxLayout page = PageFromXml(object), prefixPage = PageFromXml(object);
        auto& shown = ObjectAt<CGfxText>(page, 0);
        shown.SetShownArea({0, 0, kWidth, kHeight});
        shown.SetText(source);
        const auto measured = std::ranges::count_if(shown.GetItems(), [](const auto& item) {
            return item->GetRect().width > 0;
        });
        EXPECT_LT(measured, 40);
        EXPECT_LT(shown.GetItems().size(), source == lines ? 40u : 5000u);

        // Beside the lines that cover the area, or the first thousand words of the line.
        const QString prefix = source == lines ? source.first(source.indexOf("\r\n", 2000)) : source.first(6000);
        auto& plain = ObjectAt<CGfxText>(prefixPage, 0);
        plain.SetText(prefix);
        EXPECT_TRUE(DrawIn(shown, kWidth, kHeight) == DrawIn(plain, kWidth, kHeight));
    }
}

// A fed text that stands still reads no more of its file than the lines that show take, in reads that grow until
// they hold those lines, and shows what the file's whole text would. The byte that ends each file is no UTF-8, so
// that the file is read in Windows-1252 from its start.
TEST(Text, ReadsOfItsFileWhatItsShownAreaShows) {
    const CScratchFolder folder;
    // Long lines a pixel high, which all show, take more than the first read.
    const QString tiny = "<size=1>" + (QString(300, u'x') + "\r\n").repeated(300);
    const struct {
        QString content;
        qsizetype most; // characters read, all when 0
    } cases[] = {
        {WordLines(100'000, 6), 64 << 10},
        {tiny + WordLines(100'000, 6), 256 << 10},
        {tiny, 0},
    };
    for (const auto& [content, most] : cases) {
        const QString file = folder.Write("fed.txt", content.toUtf8() + "\xFF");
        const QString object = R"(<Obj_Text X="10" Y="10" FSize="20" ExtType="1" ExtFile=")" + file + R"(">)" +
                               kWhite + "</Obj_Text>";
        CGfxLayout page = PageFromXml(object), wholePage = PageFromXml(object);
        auto& shown = ObjectAt<CGfxText>(page, 0);
        auto& whole = ObjectAt<CGfxText>(wholePage, 0);
        QString text;
        ASSERT_TRUE(ReadTextFile(file, text));
        for (CGfxText* fed : {&shown, &whole})
            fed->SetShownArea({0, 0, 320, 200});
        shown.LoadExternalText();
        whole.SetText(text);
        EXPECT_TRUE(text.startsWith(shown.GetText()));
        EXPECT_EQ(shown.GetText().size() == text.size(), most == 0);
        EXPECT_LE(shown.GetText().size(), most == 0 ? text.size() : most);
        EXPECT_TRUE(DrawIn(shown, 320, 200) == DrawIn(whole, 320, 200));
    }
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

// A paragraph lays out only the lines that reach into its box, however long its text: 4 MB of lines draw what their
// first lines do, at once.
TEST(Paragraph, LaysOutOnlyWhatFitsInItsBox) {
    const QString lines = WordLines((4 << 20) / 30, 6);
    for (const QString& start : {lines.first(lines.indexOf("\r\n", 600)), lines.first(lines.indexOf("\r\n", 6000))}) {
        const auto draw = [](const QString& text) {
            CGfxLayout page = PageFromXml(R"(<Obj_Paragraf X="20" Y="10" W="150" H="120" FSize="14" />)");
            ObjectAt<CGfxParagraf>(page, 0).SetText(text);
            return RenderOnAir(page, 200, 150);
        };
        const GfxPixels whole = draw(lines);
        EXPECT_TRUE(whole == draw(start));
        EXPECT_GT(InkBounds(whole).Height(), 100);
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
