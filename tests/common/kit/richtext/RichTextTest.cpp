#include "common/kit/richtext/HtmlDrawer.h"
#include "common/kit/richtext/HtmlStyleReader.h"
#include "tests/support/window/WindowTest.h"

#include <random>

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;

class RichTextTest : public WindowTest {
protected:
    CBitmap Draw(int width = 300) {
        CBitmap picture(width, 200, kWhite);
        CDC dc(picture);
        drawer.DrawText(dc, picture.GetRect());
        return picture;
    }

    CBitmap Draw(const QString& markup, int width = 300) {
        drawer.PrepareText(markup);
        return Draw(width);
    }

    // The rectangle round all pixels of that colour.
    static CRect Find(const CBitmap& picture, ColorRef color) {
        CRect found;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                if (picture.GetPixel(x, y) == color)
                    found = found.United(CRect::FromSize(x, y, 1, 1));
        return found;
    }

    CMHtmlDrawer drawer;
};

TEST_F(RichTextTest, ScansLiteralsAndEntitiesOnce) {
    const std::pair<QString, QString> cases[] = {
        {"a &lt; b", "a < b"}, {"a << b", "a < b"},        {"a <", "a <"},
        {"a < b", "a  b"},     {"&amp;lt;", "&lt;"},       {EscapeMarkup("<b>&lt;"), "<b>&lt;"},
        {"a\r\n\tb", "ab"},    {"&euro;&x;", "\u20AC&x;"},
    };
    for (const auto& [markup, text] : cases) {
        const std::vector<HtmlToken> tokens = ScanMarkup(markup, false);
        ASSERT_EQ(tokens.size(), 1u) << markup.toStdString();
        EXPECT_EQ(tokens[0].text, text);
    }
}

TEST_F(RichTextTest, ReadsLengthsAndColours) {
    const auto apply = [](const QString& declarations) {
        CMHtmlStyle style{.textColor = 1};
        CHtmlStyleReader(style, {}).ApplyDeclarations(ScanDeclarations(declarations));
        return style;
    };
    const std::pair<QString, int> sizes[] = {{"3", 12},    {"12", 12}, {"+2", 10},  {" 65%", 10}, {"10pt", 13},
                                             {"0x20", 32}, {"3px", 3}, {"1cm", 37}, {"2pc", 32}};
    for (const auto& [value, size] : sizes)
        EXPECT_EQ(apply("font-size:" + value).size, size) << value.toStdString();
    const std::pair<QString, ColorRef> colors[] = {
        {"#ff9900", 0x0099FF}, {"#f90", 1}, {"255", kRed}, {"Red", 1}, {"lightgray", 1}, {"darkseagreen", 0x8FBC8F}};
    for (const auto& [value, color] : colors)
        EXPECT_EQ(apply("x:y; color:" + value).textColor, color) << value.toStdString();
}

TEST_F(RichTextTest, DifferentMarkupForTheSameThingLooksTheSame) {
    drawer.AddCssStyle(".Note", "color:red; text-transform:capitalize");
    const std::pair<QString, QString> cases[] = {
        {"<B>x</B>", "x"},
        {"<b><i>x</b>y</i>z", "<font style=bi>x<font>y<font style=-i>z"},
        {"a\r\n\n\nb", "a</br><br=2>b"},
        {"a\t\tb", "a<t=2>b"},
        {"<span class=note>on AIR</span>", "<font color='#ff0000'>On Air"},
        {"<table><tr><td><b>a</td><td>b</td></tr></table>", "<table><tr><td><b>a</b></td><td>b"},
        {"<icon iddll=5 srcdll=x>a", "a"},
    };
    for (const auto& [one, other] : cases)
        EXPECT_TRUE(std::ranges::equal(Draw(one).GetPixels(), Draw(other).GetPixels())) << one.toStdString();
}

TEST_F(RichTextTest, MeasuresLinesTabsAndRules) {
    const CSize word = MeasureText(CFont::Normal(), "On air");
    EXPECT_EQ(drawer.PrepareText("On air<br=2>\tOn air"), (CSize{32 + word.cx + 1, 3 * word.cy + 1}));
    EXPECT_EQ(drawer.PrepareText(""), (CSize{0, 0}));
    EXPECT_EQ(drawer.PrepareText("<unknown>"), (CSize{1, 1}));
    EXPECT_TRUE(drawer.IsEmpty());
    EXPECT_EQ(Find(Draw("<center><hr width=50% color=red>"), kRed), (CRect{74, 4, 224, 5}));
}

TEST_F(RichTextTest, LaysOutSpansColoursAndPictures) {
    drawer.AddImage(CBitmap(10, 6, 0x00FF00));
    const QString table = "<table cellpadding=0>"
                          "<tr><td colspan=2 rowspan=2 width=100 height=41 bgcolor=red></td><td height=5></td></tr>"
                          "<tr><td height=5 valign=bottom><bmp handle=1 width=200%></td></tr>"
                          "<tr bgcolor=blue><td width=30 height=8 bgcolor=white></td><td width=41></td></tr></table>";
    // Columns of 44, 56 and 20 and rows of 20, 21 and 8, each one pixel from the next; and one to spare.
    EXPECT_EQ(drawer.PrepareText(table), (CSize{123, 52}));
    const CBitmap picture = Draw();
    EXPECT_EQ(Find(picture, kRed), (CRect{0, 0, 101, 42}));
    EXPECT_EQ(Find(picture, 0x00FF00), (CRect{102, 36, 122, 42}));
    EXPECT_EQ(Find(picture, kBlue), (CRect{45, 43, 101, 51}));

    const QString nested = "<table cellspacing=3><tr><td width=50></td><td><table cellspacing=0><tr>"
                           "<td bgcolor=red height=6></td></tr></table></td></tr></table>";
    EXPECT_EQ(Find(Draw(nested), kRed), (CRect{63, 5, 295, 15}));
}

TEST_F(RichTextTest, SpansStayInsideTheTable) {
    EXPECT_EQ(drawer.PrepareText("<table><tr><td rowspan=99 colspan=0></td></tr><tr><td colspan=-3></td></tr></table>"),
              (CSize{10, 6}));
    EXPECT_EQ(drawer.PrepareText("<table><tr><td colspan=2000000000></td><td></td></tr></table>").cx, 4 + 255 + 1);
}

TEST_F(RichTextTest, BearsAnyMarkup) {
    drawer.AddImage(CBitmap(12, 4, kRed));
    const QStringList pieces =
        QString(
            "<table |</table>|<tr>|</tr>|<td |<td>|</td>|>|>|>|<|<<|<font |<hr |<ilst handle=1 |<a |</a>|<br=99999>|"
            "<t=99999>|<big>|</body>|'|text|colspan=300 |rowspan=7 |size=99999999999 |width=30000% |height=9999in |"
            "cx=5 |speed=1 |index=2 |border=32767 |borderstyle=double |cellspacing=99999 |bgeffect=77 |&lt;|= ")
            .split('|');
    std::mt19937 random(1);
    for (int round = 0; round < 300; ++round) {
        QString markup;
        for (int count = 0; count < 80; ++count)
            markup += pieces[random() % pieces.size()];
        const CSize size = drawer.PrepareText(markup);
        ASSERT_TRUE(CRect(0, 0, 32769, 32769).Contains({size.cx, size.cy})) << markup.toStdString();
        drawer.OnTimer();
        Draw(50);
    }
    Draw(QString("<table><tr><td>").repeated(5000));
}

TEST_F(RichTextTest, LinksReactToTheMouseAndStripsRun) {
    struct : CWnd {
        intptr_t WindowProc(uint32_t, intptr_t link, intptr_t) override {
            followed = *reinterpret_cast<const QString*>(link);
            return 0;
        }
        QString followed;
    } receiver;
    receiver.CreateWnd({}, Style::Popup, {}, nullptr);
    drawer.SetLinkMessage(&receiver, kUserMessage);
    CBitmap strip(16, 8, kRed);
    CDC{strip}.FillSolidRect({8, 0, 16, 8}, kBlue);
    drawer.AddImage(strip);

    EXPECT_EQ(Draw("<a msg='go on'><ilst handle=1 speed=2 hotstyle=g></a>").GetPixel(2, 2), kRed);
    EXPECT_TRUE(drawer.OnSetCursor({8, 8}));
    EXPECT_EQ(Draw().GetPixel(2, 2), Rgb(76, 76, 76));
    drawer.OnClick({2, 2});
    EXPECT_EQ(receiver.followed, "go on");

    EXPECT_FALSE(drawer.OnSetCursor({9, 8}));
    for (const ColorRef frame : {kRed, kBlue, kBlue, kRed}) {
        drawer.OnTimer();
        EXPECT_EQ(Draw().GetPixel(2, 2), frame);
    }
}

TEST_F(RichTextTest, MasksFiltersAndShadowsPictures) {
    CBitmap picture(30, 30, Rgb(200, 220, 0));
    CDC{picture}.SetPixel(0, 0, 0xFF00FF);
    drawer.AddImage(picture);
    EXPECT_EQ(Draw("<bmp handle=1 style=l>").GetPixel(5, 5), Rgb(250, 255, 0));

    const CBitmap shadowed = Draw("<bmp handle=1 mask=magenta style=ds>");
    EXPECT_EQ(shadowed.GetPixel(0, 0), kWhite);
    EXPECT_EQ(shadowed.GetPixel(5, 5), Rgb(150, 165, 0));
    EXPECT_LT(RedOf(shadowed.GetPixel(30, 20)), RedOf(shadowed.GetPixel(32, 20)));
    EXPECT_EQ(shadowed.GetPixel(33, 20), kWhite);
}

} // namespace
