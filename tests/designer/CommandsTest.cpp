#include "designer/commands/EditorCommands.h"
#include "graphics/objects/GfxClip.h"
#include "graphics/objects/GfxKxa.h"
#include "graphics/objects/GfxLive.h"
#include "graphics/objects/GfxScrollText.h"
#include "graphics/objects/GfxTextClock.h"
#include "tests/designer/DesignerTest.h"

using enum EditorCmdCode;

namespace {

class CommandsTest : public testing::Test {
protected:
    // Whether the command changed the page, which must then count as modified, and only then.
    bool Run(EditorCmdCode code, const EditorParams& params = {}) {
        page.ClearModified();
        const bool changed = RunEditorCommand(page, code, params).changed;
        EXPECT_EQ(page.IsDirty(), changed);
        return changed;
    }

    template <class Object>
    Object& Selected() {
        return *page.GetSelection().GetObjects<Object>().at(0);
    }

    CDesignPage page;
};

} // namespace

TEST_F(CommandsTest, Order) {
    const std::tuple<EditorCmdCode, std::vector<int>, QString> kCases[] = {
        {BringToFront, {1, 0}, "cdba"}, {SendToBack, {3, 2}, "dcab"}, {MoveUp, {0, 1}, "cabd"},
        {MoveDown, {2, 3}, "acdb"},     {MoveUp, {3}, "abcd"},
    };
    for (const auto& [code, selected, expected] : kCases) {
        page = {};
        for (const char* tag : {"a", "b", "c", "d"})
            AddSelected(page, {}, tag);
        page.GetSelection().RestoreIndices(selected, page.GetObjects());
        EXPECT_EQ(Run(code), expected != "abcd");
        QStringList order;
        page.CollectTagged(nullptr, &order);
        EXPECT_EQ(order.join(""), expected);
    }
}

TEST_F(CommandsTest, RefusalsRecordNoStep) {
    EXPECT_FALSE(RunEditorCommand(page, Delete).done);
    AddSelected<CGfxLine>(page);
    const std::pair<EditorCmdCode, QString> kCases[] = {
        {Group, "Cannot group less than 2 Objects!"},
        {Ungroup, "Select Group only!"},
        {CircleToPye, "Select CIRCLE only!"},
        {RectToBar, "Select RECTANGLE only!"},
        {AlignLeft, ""},
        {Nothing, ""},
    };
    for (const auto& [code, refusal] : kCases) {
        const CommandOutcome outcome = RunEditorCommand(page, code);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.refusal, refusal);
    }
    EXPECT_FALSE(page.CanUndo());
}

TEST_F(CommandsTest, GroupDuplicateAChildAndUngroup) {
    CGfxRect& first = AddSelected(page, {10, 50, 5, 5});
    AddSelected(page, {40, 20, 5, 5});
    Run(Group);
    CGfxGroup& group = Selected<CGfxGroup>();
    EXPECT_EQ(group.GetPosition(), (GfxPointF{10, 20}));
    EXPECT_EQ(first.GetPosition(), (GfxPointF{0, 30}));

    page.GetSelection().Clear();
    page.GetSelection().AddWithOffset(&first, group.GetPosition());
    EXPECT_EQ(RunEditorCommand(page, RectToBar).refusal, "This operation cannot be applied to grouped object!");
    Run(Duplicate, MoveParams{1, 1});
    EXPECT_EQ(page.GetObject(1)->GetPosition(), (GfxPointF{11, 51}));

    page.GetSelection().SelectOnly(&group);
    Run(Ungroup);
    EXPECT_EQ(page.GetObject(0), &first);
    EXPECT_EQ(first.GetPosition(), (GfxPointF{10, 50}));
    EXPECT_EQ(page.GetSelection().GetCount(), 2);
}

TEST_F(CommandsTest, LockedObjectsStay) {
    CGfxRect& free = AddSelected(page, {0, 0, 10, 10});
    CGfxRect& locked = AddSelected(page, {5, 5, 10, 10});
    locked.SetFlags(CGfxObject::kPositionLocked, 0);
    AddSelected(page, {100, 200, 50, 60});
    Run(AlignRight);
    Run(AlignTop);
    EXPECT_EQ(free.GetPosition(), (GfxPointF{140, 200}));
    Run(Duplicate, MoveParams{1, 1});
    EXPECT_EQ(page.GetObjectCount(), 5);
    EXPECT_EQ(page.GetSelection().GetAt(1), &locked);
    EXPECT_EQ(locked.GetPosition(), (GfxPointF{5, 5}));
}

TEST_F(CommandsTest, OnlyMaskedValuesApplyAndARepeatChangesNothing) {
    auto& rect = AddSelected(page);
    auto& line = AddSelected<CGfxLine>(page);
    auto& crawl = AddSelected<CGfxCrawl>(page);
    auto& textClock = AddSelected<CGfxTextClock>(page);
    auto& clock = AddSelected<CGfxClock>(page);
    auto& kxa = AddSelected<CGfxKxa>(page);
    auto& clip = AddSelected<CGfxClip>(page);
    auto& live = AddSelected<CGfxLive>(page);
    auto& image = AddSelected<CGfxImage>(page);
    const CGfxFill green(0xFF00FF00);
    const TextAttrParams text{{0xF000 | kFontMaskSize}, {.face = "Other", .size = 40}, GfxTextAlign::Right, 1, 0, 9};

    const std::tuple<EditorCmdCode, EditorParams, std::function<bool()>> cases[] = {
        {SetCorners, CornerParams{{0x04}, {{1, 2, 3, 4}}},
         [&] {
             return rect.GetCorners().radius == std::array<float, 4>{0, 0, 3, 0};
         }},
        {SetTextAttributes, text,
         [&] { return crawl.GetFont() == CGfxFontStyle{.size = 40} && textClock.GetAlign() == GfxTextAlign::Right; }},
        {SetSpeed, text, [&] { return crawl.GetSpeed() == 9 && textClock.GetSpeed() != 9; }},
        {SetLoop, text, [&] { return crawl.GetLoop() == 1; }},
        {SetOff, text, [&] { return crawl.GetSpacing() == 0; }},
        {SetClockFormat, QString("%M"), [&] { return textClock.GetFormat() == "%M"; }},
        {SetClockOffset, 3600, [&] { return textClock.GetOffset() == 3600; }},
        {SetFaceFill, green, [&] { return rect.GetFaceFill() == green && rect.GetLineFill() != green; }},
        {SetLineFill, green, [&] { return rect.GetLineFill() == green && rect.GetShadowFill() != green; }},
        {SetShadowFill, green, [&] { return rect.GetShadowFill() == green; }},
        {SetBackground, green, [&] { return page.GetBackground()->GetFaceFill() == green; }},
        {SetShadow, ShadowParams{{0x01}, {1, 99}}, [&] { return rect.GetShadowStyle() == CGfxShadowStyle{1}; }},
        {SetOutline, OutlineParams{{0x01}, {7, {}, GfxDashStyle::Dot}},
         [&] { return rect.GetLineStyle() == CGfxLineStyle{7}; }},
        {SetLine, LineParams{{0x01}, {9, GfxDashStyle::Dot}}, [&] { return line.GetLineAttr() == CGfxLineAttr{9}; }},
        {SetAnimation, AnimParams{{0x0A}, 1, 1, 3, "a.kxa"},
         [&] { return kxa.GetSettings() == GfxKxaSettings{.loopCount = 3} && kxa.GetFile() == "a.kxa"; }},
        {SetClip, ClipParams{{0x20}, 1, 1, "a.avi", {1, 2, 3, 4}},
         [&] {
             return clip.GetSettings() == GfxClipSettings{0, 1, 2, 3, 4} && clip.GetFile().isEmpty();
         }},
        {SetLive, LiveParams{{0x09}, 2, {0.1f, 0.2f}, 0, 45},
         [&] {
             return live.GetInput() == 2 && live.GetSourceCrop() == GfxCrop{0, 0.2f} && live.GetRotation() == 0;
         }},
        {SetAnalogClock, AClockParams{{0x42}, {"s", "m", "h"}},
         [&] {
             return clock.GetHand(CGfxClock::kMinutes) == GfxClockHand{"m"} && !clock.GetHand(CGfxClock::kHours).on;
         }},
        {SetImage, ImageParams{{0x02}, GfxImageSource::Folder, 5, "a.png", "<T/>"},
         [&] { return image.GetTemplate() == "<T/>" && image.GetStay() != 5; }},
    };
    for (const auto& [code, params, applied] : cases) {
        SCOPED_TRACE(int(code));
        EXPECT_TRUE(Run(code, params));
        EXPECT_TRUE(applied());
        EXPECT_FALSE(Run(code, params));
    }
}

TEST_F(CommandsTest, SetTextAndConvert) {
    AddSelected<CGfxText>(page, {30, 40, 0, 0});
    Run(SetText, QString("a\tz\r\nb"));
    ASSERT_EQ(Selected<CGfxText>().GetItems().size(), 2u);
    EXPECT_EQ(Selected<CGfxText>().GetText(), "a z\r\nb");
    const GfxRectF bounds = Selected<CGfxText>().GetVisualBounds();

    EXPECT_FALSE(Run(ConvertToText));
    EXPECT_TRUE(Run(ConvertToCrawl));
    EXPECT_EQ(page.GetObject(0)->GetRect(), (GfxRectF{30, 40, bounds.width, bounds.height}));
    Run(SetText, QString("a\r\nb"));
    EXPECT_EQ(Selected<CGfxCrawl>().GetText(), "a  b");

    Run(SetText, QString());
    EXPECT_TRUE(page.IsEmpty());
    EXPECT_TRUE(page.GetSelection().IsEmpty());
}

TEST_F(CommandsTest, BarsFollowTheirSettings) {
    CGfxRect& rect = AddSelected(page, {10, 10, 100, 200});
    rect.SetCorners({{1, 2, 3, 4}});
    Run(RectToBar);
    CGfxBar& bar = Selected<CGfxBar>();
    Run(SetBar, BarParams{{BarParams::kSegments}, {}, {{0, 50}, {0, 25}}});
    EXPECT_EQ(bar.GetObjects().at(1)->GetRect(), (GfxRectF{50, 150, 50, 50}));

    Run(SetBar, BarParams{{0x05}, {.fullValue = 10, .baseLine = GfxBarBase::Right}});
    EXPECT_EQ(rect.GetSegment().size, 5);
    EXPECT_EQ(rect.GetCorners().radius, (std::array<float, 4>{2, 4, 1, 3}));

    bar.SetSettings({.fullValue = 0});
    Run(SetBar, BarParams{{0x01}, {.fullValue = 10}});
    EXPECT_EQ(rect.GetSegment().size, 5);
    bar.GetObjects().clear();
    EXPECT_FALSE(Run(SetBar, BarParams{{BarParams::kSegments}, {}, {{0, 50}}}));
}

TEST_F(CommandsTest, PyeSlicesFollowEachOther) {
    CGfxCircle& first = AddSelected<CGfxCircle>(page);
    Run(CircleToPye);
    CGfxPye& pye = Selected<CGfxPye>();
    const CircleParams slices{{CircleParams::kSegments}, {}, {{.size = 90}, {.size = 45, .cut = 20}}};
    Run(SetPyeSegments, slices);
    Run(SetCircle, CircleParams{{0x03}, {.total = 720, .start = 10}});
    EXPECT_EQ(static_cast<CGfxCircle&>(*pye.GetObjects().at(1)).GetCircleAttr(),
              (CGfxCircleAttr{.total = 720, .start = 200, .size = 90, .cut = 20}));

    first.SetCircleAttr({.total = 0, .size = 30});
    Run(SetCircle, CircleParams{{0x01}, {.total = 100}});
    EXPECT_EQ(first.GetCircleAttr(), (CGfxCircleAttr{.total = 100, .size = 30}));
    pye.GetObjects().clear();
    EXPECT_FALSE(Run(SetPyeSegments, slices));
}
