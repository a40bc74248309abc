#include "designer/base/DesignerOptions.h"
#include "designer/dialogs/PlayScheduleDlg.h"
#include "designer/dialogs/SegmentsDlg.h"
#include "designer/pages/ClockPages.h"
#include "designer/pages/ControlPages.h"
#include "designer/pages/EditorOptionsPage.h"
#include "designer/pages/MediaPages.h"
#include "designer/pages/ShapePages.h"
#include "designer/pages/TagsPage.h"
#include "designer/pages/TextPage.h"
#include "graphics/objects/GfxScrollText.h"
#include "graphics/objects/GfxTextClock.h"
#include "graphics/objects/GfxTimer.h"
#include "tests/designer/pages/PagesTest.h"

using testing::ElementsAre;
using Kind = GfxObjectType;

namespace {

void TypeIntoCell(CWnd& dialog, int column, int row, const QString& text) {
    auto& grid = *dialog.GetDlgItem<CMaGrid>(CSegmentsDlg::kGrid);
    grid.SetFocus();
    grid.SetCurCell(column, row);
    TypeText(text);
    PressKey(Key::Return);
}

} // namespace

TEST_F(PagesTest, ShowsThePagesThatFitTheSelection) {
    const std::pair<std::vector<Kind>, std::vector<int>> cases[] = {
        {{}, {kOptionsPage}},
        {{Kind::Rect, Kind::Rect}, {kCornersPage}},
        {{Kind::Circle}, {kCirclePage}},
        {{Kind::Pye}, {kCirclePage}},
        {{Kind::Bar}, {kBarPage}},
        {{Kind::Line}, {kLinePage}},
        {{Kind::Kxa}, {kAnimationPage}},
        {{Kind::Clip}, {kClipPage}},
        {{Kind::Image}, {kImagePage}},
        {{Kind::Live}, {kLivePage}},
        {{Kind::Clock}, {kAnalogClockPage}},
        {{Kind::TextClock}, {kTextPage, kTextClockPage}},
        {{Kind::Timer}, {kTextPage, kTimerPage}},
        {{Kind::Text, Kind::Crawl, Kind::Roll, Kind::Paragraf, Kind::Timer}, {kTextPage}},
        {{Kind::Circle, Kind::Pye}, {}},
        {{Kind::Group}, {}},
    };
    for (int number = 10; const auto& [kinds, kindPages] : cases) {
        Page().GetSelection().Clear();
        for (const Kind kind : kinds)
            Page().GetSelection().Add(Page().AppendObject(CreateGfxObject(kind)));
        UpdatePageBarsOfCurrent();
        SaveScreenshot(SidePanel(), "pages-" + QString::number(number++));

        std::vector<int> expected{kPositionPage, kShadowPage, kOutlinePage, kStylePage, kTagsPage};
        expected.insert(expected.begin() + 1, kindPages.begin(), kindPages.end());
        std::vector<int> shown;
        for (const CWnd* page : Panel().GetChildren()) {
            if (page->IsWindowVisible())
                shown.push_back(page->GetDlgCtrlID());
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(Panel().GetDlgItem(kShadowPage)->GetRectInParent().left, kindPages.size() == 2 ? 336 : 236);
    }
    EXPECT_FALSE(Page().CanUndo());
}

TEST_F(PagesTest, AnEditLeavesTheValuesThatDifferAlone) {
    auto& first = Add<CGfxRect>([](auto& rect) { rect.SetLineStyle({2, GfxLineJoin::Bevel}); });
    auto& second = Add<CGfxRect>([](auto& rect) {
        rect.SetLineStyle({3, GfxLineJoin::Miter});
        rect.SetShadowStyle({.type = 1, .offset = 4});
        rect.SetCorners({.radius = {7, 8, 0, 0}});
    });
    EXPECT_EQ(TextOf(kOutlinePage, COutlinePage::kWidth), "");
    EXPECT_EQ(TextOf(kOutlinePage, COutlinePage::kPosition), "Back");

    Choose(kOutlinePage, COutlinePage::kWidth, "5.0");
    Type(kShadowPage, CShadowPage::kOffset, "12");
    Click(Control(kShadowPage, CShadowPage::kAngle), {6, 30});
    Type(kCornersPage, CRectCornersPage::kRadius, "5");

    EXPECT_EQ(TextOf(kOutlinePage, COutlinePage::kWidth), "5.0");
    EXPECT_EQ(first.GetLineStyle(), (CGfxLineStyle{5, GfxLineJoin::Bevel}));
    EXPECT_EQ(second.GetLineStyle(), (CGfxLineStyle{5, GfxLineJoin::Miter}));
    EXPECT_EQ(first.GetShadowStyle(), (CGfxShadowStyle{0, 12, 4 * 0.7853982f}));
    EXPECT_EQ(second.GetShadowStyle().type, 1);
    EXPECT_THAT(first.GetCorners().radius, ElementsAre(5, 0, 0, 0));
    EXPECT_THAT(second.GetCorners().radius, ElementsAre(5, 8, 0, 0));

    Click(Control(kCornersPage, CRectCornersPage::kUniform));
    Choose(kCornersPage, CRectCornersPage::kStyle, "Flat");
    EXPECT_THAT(second.GetCorners().radius, testing::Each(5));
    EXPECT_THAT(first.GetCorners().style, testing::Each(GfxCornerKind::Cut));
}

TEST_F(PagesTest, AngleChooserMarksTheNearestDotAndReportsOnlyAChange) {
    auto& rect = Add<CGfxRect>([](auto& object) { object.SetShadowStyle({.angle = 6.1f}); });
    CWnd& chooser = Control(kShadowPage, CShadowPage::kAngle);
    // A 60 pixel square: the circle runs from 6 to 54, so dot 0 lies at (54, 30) and dot 7 at (47, 13).
    constexpr CPoint kDot0{54, 30};
    constexpr CPoint kDot7{47, 13};
    EXPECT_EQ(PixelAt(chooser, kDot7), Rgb(0, 0, 0));
    EXPECT_EQ(PixelAt(chooser, kDot0), Rgb(255, 255, 255));

    // 6.1 is not the marked dot's own angle, so a click on it is a change; a second one is not.
    Click(chooser, kDot7);
    EXPECT_EQ(rect.GetShadowStyle().angle, 7 * 0.7853982f);
    EXPECT_EQ(Page().GetUndoName(), "Set Shadow");
    Page().ClearModified();
    Click(chooser, kDot7 + CPoint{4, 4});
    EXPECT_FALSE(Page().IsDirty());

    Click(chooser, kDot0);
    EXPECT_EQ(rect.GetShadowStyle().angle, 0);
    EXPECT_EQ(PixelAt(chooser, kDot0), Rgb(0, 0, 0));
    EXPECT_TRUE(Page().IsDirty());
}

TEST_F(PagesTest, TypingMovesInBothDirectionsAndUndoIsShown) {
    const auto& rect = Add();
    Type(kPositionPage, CPositionPage::kX, "25.5");
    EXPECT_EQ(TextOf(kPositionPage, CPositionPage::kX), "25.5");
    EXPECT_EQ(rect.GetRect(), (GfxRectF{25.5, 100, 200, 80}));

    Editor().Undo();
    EXPECT_EQ(TextOf(kPositionPage, CPositionPage::kX), "25.00");
    EXPECT_TRUE(Page().CanRedo());
}

TEST_F(PagesTest, TextPageLimitsWhatIsTypedAndTurnsACrawl) {
    const auto& crawl = Add<CGfxCrawl>([](auto& text) { text.SetFont({.style = kGfxFontItalic}); });
    Type(kTextPage, CTextPage::kSlant, "-60");
    EXPECT_EQ(TextOf(kTextPage, CTextPage::kSlant), "-45°");
    Type(kTextPage, CTextPage::kSize, "0.5");
    Click(Control(kTextPage, CTextPage::kBold));
    EXPECT_EQ(crawl.GetFont(), (CGfxFontStyle{.size = 1, .slant = -1, .style = kGfxFontBold | kGfxFontItalic}));

    Type(kTextPage, CTextPage::kSpeed, "-2");
    EXPECT_EQ(TextOf(kTextPage, CTextPage::kSpeed), "2.0");
    EXPECT_EQ(TextOf(kTextPage, CTextPage::kDirection), "Right");
    EXPECT_EQ(crawl.GetSpeed(), -2);
    Choose(kTextPage, CTextPage::kDirection, "Left");
    EXPECT_EQ(crawl.GetSpeed(), 2);
    EXPECT_FALSE(Control(kTextPage, CTextPage::kAlignLeft).IsWindowVisible());
}

TEST_F(PagesTest, ClockFormatIsEditedAsItemsAndKeepsItsPercentSigns) {
    const auto& clock = Add<CGfxTextClock>([](auto& text) { text.SetFormat("%H:%M%Q%%d%"); });
    CWnd& list = Control(kTextClockPage, CClockPage::kList);
    ChooseFromNextMenu("Change :/<<Separator>>");
    RightClick(list, {20, 18});
    EXPECT_EQ(clock.GetFormat(), "%H %M%%d");

    DoubleClick(list, {20, 18});
    Type(*list.GetDlgItem(CMList::kEditorId), "h%");
    PressKey(Key::Return);
    EXPECT_TRUE(WaitUntil([&] { return clock.GetFormat() == "%Hh%%%M%%d"; }));

    CMListNotify drop;
    drop.row = 2;
    drop.targetRow = 0;
    drop.move = true;
    list.SendNotify(drop, CMListNotifyCode::RowDropped);
    EXPECT_EQ(clock.GetFormat(), "%M%Hh%%%%d");

    Choose(kTextClockPage, CClockPage::kOffset, "-01 Hr/30 min");
    EXPECT_EQ(clock.GetOffset(), -5400);
    EXPECT_EQ(TextOf(kTextClockPage, CClockPage::kOffset), "-1:30");
}

TEST_F(PagesTest, ImagesKeepTheirPicturesWhenTheStayTimeIsTyped) {
    const auto& first = Add<CGfxImage>([](auto& image) { image.SetFile("/pics/a.png"); });
    const auto& second = Add<CGfxImage>([](auto& image) {
        image.SetFile("/more/");
        image.SetSourceType(GfxImageSource::Folder);
    });
    Type(kImagePage, CImagePage::kStay, "40");
    EXPECT_EQ(first.GetStay(), 40u);
    EXPECT_EQ(first.GetSourceType(), GfxImageSource::File);
    EXPECT_EQ(second.GetFile(), "/more/");

    Page().GetSelection().RemoveAt(1);
    UpdatePageBarsOfCurrent();
    Choose(kImagePage, CImagePage::kKind, "Folder");
    EXPECT_EQ(first.GetFile(), "/pics/");
}

TEST_F(PagesTest, BarSegmentsAreEditedWithinTheFullSize) {
    Add();
    Choose(kCornersPage, CRectCornersPage::kMode, "Convert to Multisegment");
    for (const char* value : {"0", "250"}) {
        OnNextDialog([=](CWDlgClass& dialog) {
            TypeText(value);
            dialog.SendCommand(kIdOk);
        });
    }
    Choose(kBarPage, CRectanglePage::kFullSize, "Set full size value");
    OnNextDialog([](CWDlgClass& dialog) {
        dialog.SendCommand(CSegmentsDlg::kAdd);
        TypeIntoCell(dialog, 0, 1, "50");
        TypeIntoCell(dialog, 1, 1, "300");
        SaveScreenshot(dialog, "bar-segments");
        dialog.SendCommand(kIdOk);
    });
    Click(Control(kBarPage, CRectanglePage::kSegments));

    std::vector<GfxSegment> segments;
    for (const auto& child : static_cast<CGfxBar*>(Page().GetObject(0))->GetObjects())
        segments.push_back(static_cast<CGfxRect&>(*child).GetSegment());
    EXPECT_THAT(segments, ElementsAre(GfxSegment{0, 250}, GfxSegment{50, 200}));
}

TEST_F(PagesTest, PieNeedsASegment) {
    Add<CGfxCircle>();
    Choose(kCirclePage, CCirclePage::kMode, "Convert to Multisegment");
    OnNextDialog([](CWDlgClass& dialog) {
        dialog.GetDlgItem<CMaGrid>(CSegmentsDlg::kGrid)->SetCurCell(0, 0);
        dialog.SendCommand(CSegmentsDlg::kDelete);
        ExpectMessage("No segments!");
        dialog.SendCommand(kIdOk);
        dialog.SendCommand(CSegmentsDlg::kAdd);
        TypeIntoCell(dialog, 0, 0, "90");
        TypeIntoCell(dialog, 3, 0, "20");
        SaveScreenshot(dialog, "pie-segments");
        dialog.SendCommand(kIdOk);
    });
    Click(Control(kCirclePage, CCirclePage::kSegments));
    const auto& slice = static_cast<CGfxCircle&>(*static_cast<CGfxPye*>(Page().GetObject(0))->GetObjects().front());
    EXPECT_EQ(slice.GetCircleAttr(), (CGfxCircleAttr{.size = 90, .cut = 20}));
}

TEST_F(PagesTest, ANewTimerShowsTheSizeOfItsDigits) {
    Editor().SelectTool(ToolIndex::Timer, true);
    Click(Editor(), Editor().WorldToClient({100, 100}));
    const auto& timer = *Page().GetSelection().GetObjects<CGfxTimer>().at(0);
    ASSERT_GT(timer.GetRect().width, 0);
    EXPECT_EQ(TextOf(kPositionPage, CPositionPage::kWidth), FormatFieldNumber(timer.GetRect().width, 2));
    EXPECT_EQ(TextOf(kPositionPage, CPositionPage::kHeight), FormatFieldNumber(timer.GetRect().height, 2));
}

// The line page's join and position rows, and a pie's way back to a circle, would take a choice that nothing keeps.
TEST_F(PagesTest, ControlsThatNothingFollowsAreOff) {
    Add<CGfxLine>();
    for (const int id : {CLinePage::kWidth, CLinePage::kDash})
        EXPECT_TRUE(Control(kLinePage, id).IsWindowEnabled());
    for (const int id : {CLinePage::kJoin, CLinePage::kPosition})
        EXPECT_FALSE(Control(kLinePage, id).IsWindowEnabled());

    Page().GetSelection().Clear();
    Add<CGfxCircle>();
    Choose(kCirclePage, CCirclePage::kMode, "Convert to Multisegment");
    std::vector<MenuItem> offered;
    SetMenuChooser([&offered](const std::vector<MenuItem>& items) {
        offered = items;
        return 0;
    });
    Click(Control(kCirclePage, CCirclePage::kMode));
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].text, "Convert to Simple");
    EXPECT_TRUE(offered[0].flags & MenuFlag::Grayed);
}

TEST_F(PagesTest, TagsAreGivenAndSelectTheirObjectInsideAGroup) {
    auto& group = Add<CGfxGroup>([](auto& added) {
        added.AddChild(std::make_unique<CGfxRect>());
        added.GetObjects().front()->SetTag("inner");
        added.SetPosition(30, 40);
    });
    Type(kTagsPage, CTagsPage::kTag, "outer");
    EXPECT_EQ(TextOf(kTagsPage, CTagsPage::kAction), "Add Tag");
    Click(Control(kTagsPage, CTagsPage::kAction));
    EXPECT_EQ(group.GetTag(), "outer");

    auto& list = static_cast<CMList&>(Control(kTagsPage, CTagsPage::kList));
    Click(list, list.RowRect(1 - list.GetCurSel())->CenterPoint());
    EXPECT_EQ(TextOf(kTagsPage, CTagsPage::kTag), "inner");
    EXPECT_EQ(TextOf(kPositionPage, CPositionPage::kY), "40.00");
}

TEST_F(PagesTest, GuidesAreStoredAtOnce) {
    Type(kOptionsPage, CEditorOptionsPage::kMargin, "7.5");
    Click(Control(kOptionsPage, CEditorOptionsPage::kVerticalCenter));
    Restart();
    EXPECT_EQ(Editor().GetGuides().safeEdges, (CRect{750, 750, 9250, 9250}));
    EXPECT_TRUE(Editor().GetGuides().verticalCenter);
    EXPECT_EQ(TextOf(kOptionsPage, CEditorOptionsPage::kMargin), "7.5");
}

TEST_F(PagesTest, TimerControlCommandsAndChangesEveryTimer) {
    struct Server : IObjectControl {
        void ObjPlayEffect(uint64_t) override {}
        void ObjPause(uint64_t) override {}
        void ObjTmrCmd(uint64_t, TimerCommandCode command, uint32_t data) override { sent.emplace_back(command, data); }
        std::vector<std::pair<TimerCommandCode, uint32_t>> sent;
    } server;
    const auto& first = Add<CGfxTimer>([](auto& timer) { timer.SetDirection(GfxTimerDirection::Down); });
    const auto& second = Add<CGfxTimer>([](auto& timer) { timer.SetStart(3'723'000); });
    Page().ClearModified();
    CTimerControlPage page(server);
    page.CreatePage(Style::VisibleChild, 200, 200, 128, 80, main.get(), 888);
    page.UpdateFromSelection(&Page().GetSelection());
    EXPECT_EQ(page.GetDlgItemText(CTimerControlPage::kDirection), "");
    SaveScreenshot(page, "timer-control");

    Choose(*page.GetDlgItem(CTimerControlPage::kDirection), "-Dec");
    EXPECT_TRUE(Page().IsDirty());
    Click(*page.GetDlgItem(CTimerControlPage::kSet));
    EXPECT_EQ(second.GetDirection(), GfxTimerDirection::Down);
    EXPECT_EQ(first.GetStart(), 3'723'000u);
    const std::pair turn{TimerCommandCode::SetDirection, 1u};
    const std::pair set{TimerCommandCode::SetTime, 3'723'000u};
    EXPECT_THAT(server.sent, ElementsAre(turn, turn, set, set));
}

TEST_F(PagesTest, ScheduleDialogTakesDaysAndTime) {
    using Dlg = CPlayScheduleDlg;
    struct Case {
        GfxScheduleTime before;
        int button;
        GfxScheduleTime after;
    };
    const Case cases[] = {
        {{0, 9'000'000, 0}, Dlg::kMonday, {0, 9'000'000, 126}},
        {{1, 360'000, 16}, Dlg::kEveryDay, {1, 360'000, 0}},
        {{0, 360'050, 16}, Dlg::kActive, {1, 360'000, 16}},
    };
    for (const Case& test : cases) {
        OnNextDialog([&](CWDlgClass& dialog) {
            Click(*dialog.GetDlgItem(test.button));
            SaveScreenshot(dialog, "schedule");
            dialog.SendCommand(kIdOk);
        });
        Dlg dialog(test.before);
        dialog.DoModal();
        EXPECT_EQ(dialog.GetSchedule(), test.after);
    }
}
