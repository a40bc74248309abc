#include "platform/font/FontCatalog.h"
#include "platform/font/FontFace.h"
#include "platform/font/TextOrder.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<uint32_t> IndicesOf(const std::vector<ShapedGlyph>& glyphs) {
    std::vector<uint32_t> indices;
    for (const ShapedGlyph& glyph : glyphs)
        indices.push_back(glyph.index);
    return indices;
}

GlyphShape ShapeOf(const QString& family, char16_t character, bool bold = false, bool italic = false) {
    const auto face = CFontFace::Open(family, 100, bold, italic);
    return face->LoadGlyph(face->ShapeStringLogical({&character, 1}).at(0).index).value();
}

TEST(TextOrder, ReordersEachLine) {
    const struct {
        QStringView text;
        bool rightToLeft;
        QStringView expected;
    } cases[] = {{u"", true, u""},
                 {u"ab \u05D0\u05D1 12", false, u"ab 12 \u05D1\u05D0"},
                 {u"\u05D0(\u05D1)", true, u"(\u05D1)\u05D0"},
                 {u"a!\r\nb?\n", true, u"!a\r\n?b\n"},
                 {u"\u202Ba!\nb!", false, u"\u202B!a\n!b"},
                 {u"\u05D0\u05B8\U0001F600", true, u"\U0001F600\u05D0\u05B8"}};
    for (const auto& [text, rightToLeft, expected] : cases)
        EXPECT_EQ(ReorderForDisplay(text, rightToLeft), expected.toString());
}

TEST(FontFace, JoinsArabicInEitherOrder) {
    const auto face = CFontFace::Open("DejaVu Sans", 40, false, false);
    const QStringView word = u"\u0633\u0644\u0627\u0645";
    const auto presentationForms = IndicesOf(face->ShapeStringLogical(u"\uFEE1\uFEFC\uFEB3"));
    const auto shaped = IndicesOf(face->ShapeString(word, true));
    ASSERT_EQ(shaped.size(), 3u);
    EXPECT_EQ(shaped[1], presentationForms[1]);
    EXPECT_EQ(shaped[2], presentationForms[2]);
    EXPECT_EQ(IndicesOf(face->ShapeStringLogical(ReorderForDisplay(word))), shaped);
}

TEST(FontFace, GivesLatinLettersAndControlsOneGlyphEach) {
    const auto face = CFontFace::Open("DejaVu Sans", 40, false, false);
    const std::vector<ShapedGlyph> glyphs = face->ShapeString(QStringView(u"fi\u200E\t \nunread").first(6), false);
    QString characters;
    for (const ShapedGlyph& glyph : glyphs)
        characters += glyph.character;
    ASSERT_EQ(characters, "fi\t \n");
    EXPECT_EQ(glyphs[2].index, glyphs[3].index);
}

TEST(FontFace, KeepsCubicCurves) {
    EXPECT_THAT(ShapeOf("Nimbus Sans", u'O').outline,
                testing::Contains(testing::Field(&OutlineVertex::command, OutlineCommand::Cubic)));
}

TEST(FontFace, SynthesisesMissingStyles) {
    const QString singleStyle = "Standard Symbols PS";
    const auto right = [](const GlyphShape& shape) { return std::ranges::max(shape.outline, {}, &OutlineVertex::x).x; };
    const GlyphShape plain = ShapeOf(singleStyle, u'[');
    EXPECT_GT(ShapeOf(singleStyle, u'[', true).advance, plain.advance);
    EXPECT_GT(right(ShapeOf(singleStyle, u'[', false, true)), right(plain) + 5);
}

} // namespace
