#include "trimmer/ClipTrimmerDlg.h"

#include "common/foundation/SettingsStore.h"
#include "tests/support/media/TestClips.h"
#include "tests/support/window/WindowTest.h"

#include <QScopedValueRollback>

namespace {

using Dlg = CClipTrimmerDlg;
using Segments = std::vector<CXTrimmerSegment>;

constexpr RefTime kFrame = 400'000;
constexpr int kFrames = 150;

class ClipTrimmer : public WindowTest {
protected:
    void Open(const Segments& segments = {}, int selected = 0) {
        TrimHandOff request = {.idText = "1A", .selectedIndex = selected};
        request.path = MakeTestClip(m_folder.Path("clip.ts"),
                                    {.frames = kFrames, .rate = m_rate, .video = kLongGopMpeg2, .audio = {}});
        for (const CXTrimmerSegment& segment : segments)
            request.segments.Add(segment);
        m_window.emplace(request);
        ASSERT_TRUE(m_window->Create(nullptr));
        m_window->ShowWindow();
        Item(Dlg::kTimeline).SetFocus();
    }

    CWnd& Item(int id) { return *m_window->GetDlgItem(id); }
    void ShowTab(int index) { m_window->GetDlgItem<CMTabContainer>(Dlg::kTabs)->SelectTab(index, true); }
    CWnd& PageItem(int id) { return *Item(Dlg::kTabs).GetDlgItem(CMTabContainer::kPageId)->GetDlgItem(id); }

    Segments GetReply() {
        const TrimHandOff reply = m_window->GetReply();
        return {reply.segments.begin(), reply.segments.end()};
    }

    int GetShownFrame() {
        const CBitmap picture = Item(Dlg::kPreview).CapturePicture();
        std::vector<uint8_t> row;
        for (int x = 0; x < picture.GetWidth(); ++x)
            row.push_back(uint8_t(picture.GetPixel(x, picture.GetHeight() / 2)));
        return ReadFrameNumber(row.data(), picture.GetWidth());
    }

    int GetPositionFrame() {
        const QString text = m_window->GetDlgItemText(Dlg::kPosition);
        return text.mid(6, 2).toInt() * 25 + text.right(2).toInt();
    }

    void ExpectAt(int frame) {
        EXPECT_EQ(GetPositionFrame(), frame);
        EXPECT_TRUE(WaitUntil([&] { return GetShownFrame() == frame; })) << GetShownFrame() << " for " << frame;
    }

    void TypeTime(int id, const QString& digits) {
        Item(id).SetFocus();
        PressKey(Key::Home);
        TypeText(digits);
    }

    Ratio m_rate = {25, 1};
    CScratchFolder m_folder;
    std::optional<Dlg> m_window;
};

TEST_F(ClipTrimmer, StepsShowTheFrameThatTheTimeNames) {
    Open();
    ExpectAt(0);
    const std::pair<int, int> steps[] = {
        {Key::Numpad6, 25}, {Key::Numpad3, 26}, {Key::Numpad6, 51}, {Key::Numpad4, 26}, {Key::Right, 27},
        {Key::Up, 27},      {Key::Right, 52},   {Key::Down, 52},    {Key::Left, 51},    {Key::Numpad7, 0},
    };
    for (const auto& [key, frame] : steps) {
        PressKey(key);
        ExpectAt(frame);
    }
    Click(Item(Dlg::kMinuteForward));
    EXPECT_EQ(GetPositionFrame(), kFrames);
    for (int frame = kFrames - 1; frame > kFrames - 20; --frame) {
        PressKey(Key::Numpad1);
        ExpectAt(frame);
    }
    for (int x = 300; x < 305; ++x) {
        Click(Item(Dlg::kTimeline), {x, 6});
        ExpectAt(GetPositionFrame());
    }
}

TEST_F(ClipTrimmer, TheTimelineKeepsTheClipsFrameTiming) {
    m_rate = kRate2997;
    Open();
    const CXTrimmer::FrameTiming timing = m_window->GetDlgItem<CXEventTrimmer>(Dlg::kTimeline)->m_frameTiming;
    EXPECT_EQ(timing.unitDuration, 333);
    EXPECT_EQ(timing.rateDenominator, 1001);
    EXPECT_EQ(timing.frameDuration, 333'666);
}

TEST_F(ClipTrimmer, APauseLeavesTheTimeAtThePicture) {
    Open();
    PressKey(Key::Space);
    EXPECT_TRUE(m_window->IsDlgButtonChecked(Dlg::kPlay));
    ASSERT_TRUE(WaitUntil([&] { return GetShownFrame() > 1; }));
    PressKey(Key::Numpad5);
    EXPECT_TRUE(m_window->IsDlgButtonChecked(Dlg::kPause));
    EXPECT_GT(GetPositionFrame(), 1);
    ExpectAt(GetPositionFrame());
}

TEST_F(ClipTrimmer, KeysTrimSplitAndWalkTheSegmentsWhereverTheFocusIs) {
    Open();
    ShowTab(0);
    PageItem(CSegmentsPage::kList).SetFocus();
    for (const int key :
         {+Key::Semicolon, +'O', +Key::Numpad3, +'I', +Key::Numpad6, +Key::Semicolon, +Key::Multiply, +Key::Numpad6,
          +Key::Semicolon, +Key::Multiply, +Key::Multiply, +Key::Numpad3, +Key::Subtract})
        PressKey(key);
    EXPECT_EQ(GetReply(),
              (Segments{{0x1A, kFrame, 26 * kFrame}, {0x1A, 26 * kFrame, 51 * kFrame}, {0x1A, 52 * kFrame, 0}}));
    SaveScreenshot(*m_window, "trimmer-segments");

    Click(PageItem(CSegmentsPage::kList), {40, 40});
    ExpectAt(26);
    PressKey(Key::Right, Modifier::Ctrl);
    ExpectAt(51);
    PressKey(Key::Divide);
    ExpectAt(1);
    ShowTab(2);
    SaveScreenshot(*m_window, "trimmer-shortcuts");
}

TEST_F(ClipTrimmer, TypingAndDraggingChangeTheSelectedSegment) {
    Open({{1, 0, 10 * kFrame}, {2, 25 * kFrame, 50 * kFrame}}, 1);
    ExpectAt(25);
    TypeTime(Dlg::kIn, "00000105");
    EXPECT_TRUE(m_window->IsDlgButtonChecked(Dlg::kLockOut));
    EXPECT_EQ(m_window->GetDlgItemText(Dlg::kDuration), "00:00:00.20");
    ExpectAt(30);
    TypeTime(Dlg::kIn, "000004"); // beyond the out point
    EXPECT_EQ(GetReply()[1], (CXTrimmerSegment{2, 30 * kFrame, 50 * kFrame}));

    Click(Item(Dlg::kLockDuration));
    TypeTime(Dlg::kOut, "000003");
    EXPECT_EQ(GetReply()[1], (CXTrimmerSegment{2, 55 * kFrame, 75 * kFrame}));

    const int width = Item(Dlg::kTimeline).GetClientRect().Width();
    DragMouse(Item(Dlg::kTimeline), {width / 2, 13}, {width * 2 / 3 + 1, 13});
    EXPECT_EQ(GetReply(), (Segments{{1, 0, 10 * kFrame}, {2, 55 * kFrame, 100 * kFrame}}));
}

TEST_F(ClipTrimmer, TrimsActOnTheSegmentUnderThePositionAlsoWithAltHeld) {
    Open();
    for (const int key : {+Key::Numpad6, +Key::Semicolon, +Key::Numpad6, +Key::Numpad6})
        PressKey(key, Modifier::Alt);
    PressKey('O');
    EXPECT_EQ(GetReply(), (Segments{{0x1A, 0, 25 * kFrame}, {0x1A, 25 * kFrame, 75 * kFrame}}));
    EXPECT_EQ(m_window->GetDlgItemText(Dlg::kIn), "00:00:01.00");

    PressKey(Key::Divide);
    ExpectAt(0);
    PressKey(Key::Numpad3);
    PressKey(Key::Space, Modifier::Alt);
    ASSERT_TRUE(WaitUntil([&] { return GetPositionFrame() > 26; }));
    PressKey('I', Modifier::Alt);
    const Segments reply = GetReply();
    EXPECT_EQ(reply[0], (CXTrimmerSegment{0x1A, 0, 25 * kFrame}));
    EXPECT_GT(reply[1].I, 26 * kFrame);
}

TEST_F(ClipTrimmer, NoTypedTimeOrDragReachesIntoAnotherSegment) {
    Open({{1, 0, 10 * kFrame}, {2, 25 * kFrame, 50 * kFrame}, {3, 100 * kFrame, 120 * kFrame}}, 0);
    TypeTime(Dlg::kOut, "00000110"); // 35 frames
    EXPECT_EQ(GetReply()[0], (CXTrimmerSegment{1, 0, 25 * kFrame}));
    EXPECT_EQ(m_window->GetDlgItemText(Dlg::kOut), "00:00:01.00");

    const int width = Item(Dlg::kTimeline).GetClientRect().Width();
    const auto x = [width](int frame) { return width * frame / kFrames; };
    DragMouse(Item(Dlg::kTimeline), {x(10), 13}, {x(40), 13});
    EXPECT_EQ(GetReply()[0], (CXTrimmerSegment{1, 0, 25 * kFrame}));
    for (int step = 0; step < 2; ++step)
        PressKey(Key::Multiply);
    ExpectAt(100);
    DragMouse(Item(Dlg::kTimeline), {x(100), 13}, {x(30), 13});
    EXPECT_EQ(GetReply(),
              (Segments{{1, 0, 25 * kFrame}, {2, 25 * kFrame, 50 * kFrame}, {3, 50 * kFrame, 120 * kFrame}}));
}

TEST_F(ClipTrimmer, TheMeterChoosesChannelsAndKeepsItsSize) {
    CSettingsStore settings(m_folder.Path("Snipora.ini"));
    const QScopedValueRollback published(g_Settings, &settings);
    Open();
    ChooseFromNextMenu("Channels/16");
    RightClick(PageItem(CAudioMonitorPage::kMeter), {20, 20});
    Open();
    auto& meter = static_cast<CXMVUMeter&>(PageItem(CAudioMonitorPage::kMeter));
    EXPECT_EQ(meter.GetChannelCount(), 16);

    CPoint bar = {0, 100};
    while (meter.HitTest(bar) != 4)
        ASSERT_LT(++bar.x, 230);
    for (const char* text : {"5+2", "mono.5"}) {
        Click(meter, bar);
        EXPECT_EQ(PageItem(CAudioMonitorPage::kChannels).GetWindowText(), text);
    }
}

} // namespace
