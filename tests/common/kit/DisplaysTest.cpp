#include "common/kit/AudMapper.h"
#include "common/kit/XClock2.h"
#include "common/kit/XDCounter.h"
#include "common/kit/XMVUMeter.h"
#include "tests/support/window/WindowTest.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

class DisplaysTest : public WindowTest {
protected:
    DisplaysTest() { dialog.Create(nullptr); }

    CTestDialog dialog;
};

TEST_F(DisplaysTest, TheCounterReadsByItsMode) {
    CXDCounter counter;
    counter.CreateUnsized(&dialog, 405);
    counter.MoveWindow(0, 0, 220, 80);
    counter.SetPosition(1500, 90'062'500);
    EXPECT_THAT(counter.GetReading(), FieldsAre("00:00:01", "12", ""));

    ChooseFromNextMenu("Block remain");
    RightClick(counter, {10, 10});
    EXPECT_THAT(dialog.commands, ElementsAre(CTestDialog::Command{405}));
    counter.SetMode(4);
    counter.SetMode(-1);
    EXPECT_THAT(counter.GetReading(), FieldsAre("01:01:01", "00", "1 day"));

    counter.SetPosition(2500, -7);
    EXPECT_THAT(counter.GetReading(), FieldsAre("-00:00:02", "-12", ""));
}

TEST_F(DisplaysTest, TheClockShowsProgressAndPassesDoubleClicksOn) {
    CXClock2 clock;
    clock.Create(&dialog, 408, {0, 0, 400, 140});
    EXPECT_EQ(PixelAt(clock, {390, 44}), 0xCCCCCCu);
    clock.SetTimes("List", 0, 0, "Clip", 20'000, 80'000);
    EXPECT_EQ(clock.GetCountdownText(), "00:01:00");
    EXPECT_EQ(PixelAt(clock, {98, 44}), 0xCCCCCCu);
    EXPECT_EQ(PixelAt(clock, {99, 44}), 0u);

    DoubleClick(clock, {10, 10});
    EXPECT_THAT(dialog.commands, ElementsAre(CTestDialog::Command{408, CommandCode::DoubleClicked}));
}

// Which of the named points a change paints again, and that what it leaves on the screen is what painting the whole
// window gives. A point that is painted again loses the scribble on it. `same` is the part of the window that the
// comparison covers.
class RepaintProbe {
public:
    RepaintProbe(CWnd& window, std::vector<std::pair<QString, CPoint>> points, CRect same)
        : m_window(window), m_points(std::move(points)), m_same(same) {}

    std::vector<QString> After(const std::function<void()>& change) {
        static constexpr ColorRef kScribble = Rgb(1, 2, 3);
        PixelAt(m_window, {});
        for (const auto& [name, point] : m_points)
            CClientDC(&m_window).SetPixel(point.x, point.y, kScribble);
        change();
        const CBitmap partly = m_window.CapturePicture().Copy(m_same);
        std::vector<QString> painted;
        for (const auto& [name, point] : m_points) {
            if (partly.GetPixel(point.x - m_same.left, point.y - m_same.top) != kScribble)
                painted.push_back(name);
        }
        m_window.Invalidate();
        const CBitmap whole = m_window.CapturePicture().Copy(m_same);
        // The scribbles that stay are where nothing changed; elsewhere the pixels are the whole window's.
        for (int y = 0; y < whole.GetHeight(); ++y) {
            for (int x = 0; x < whole.GetWidth(); ++x) {
                if (partly.GetPixel(x, y) != kScribble) {
                    EXPECT_EQ(partly.GetPixel(x, y), whole.GetPixel(x, y)) << x << ", " << y;
                }
            }
        }
        return painted;
    }

private:
    CWnd& m_window;
    std::vector<std::pair<QString, CPoint>> m_points;
    CRect m_same;
};

TEST_F(DisplaysTest, TheCounterPaintsAgainOnlyTheFramesOrTheBarWhereOnlyTheyChange) {
    // In the narrower counter the large digits reach under the frames.
    for (const int width : {220, 180}) {
        CXDCounter counter;
        counter.CreateUnsized(&dialog, 405);
        counter.MoveWindow(0, 0, width, 80);
        counter.SetMode(CXDCounter::kClipElapsed);
        counter.SetPosition(1'040, 60'000);
        // The caption's last letters, "ed", stand above the frames.
        RepaintProbe probe(
            counter,
            {{"caption", {width - 14, 11}}, {"digits", {40, 40}}, {"frames", {width - 20, 50}}, {"bar", {100, 66}}},
            {0, 0, width, 80});
        // At 25 frames a second the bar's 204 pixels move on at 1'323.5 ms, its 164 at 1'280.5 ms.
        const struct {
            int64_t position;
            std::vector<QString> painted;
            std::vector<QString> paintedWhenNarrower;
        } steps[] = {
            {1'080, {"frames"}, {"frames"}},
            {1'321, {"frames"}, {"frames", "bar"}},
            {1'325, {"bar"}, {}},
            {1'326, {}, {}},
            {2'000, {"caption", "digits", "frames", "bar"}, {"caption", "digits", "frames", "bar"}},
        };
        for (const auto& step : steps) {
            EXPECT_EQ(probe.After([&] { counter.SetPosition(step.position, 60'000); }),
                      width == 220 ? step.painted : step.paintedWhenNarrower)
                << width << ", " << step.position;
        }
        EXPECT_THAT(probe.After([&] { counter.SetPosition(2'000, 30'000); }), ElementsAre("bar"));
    }
}

TEST_F(DisplaysTest, TheClockPaintsAgainOnlyTheCountdownAndTheBarsThatChange) {
    CXClock2 clock;
    clock.Create(&dialog, 408, {0, 0, 400, 140});
    clock.SetTimes("List", 0, 100'000, "Clip", 20'500, 80'000);
    // The time of day, on the right below the lines, turns with the real clock; the comparison leaves it out, and the
    // dialog's edge.
    RepaintProbe probe(
        clock, {{"clip", {250, 20}}, {"clip bar", {200, 44}}, {"list bar", {200, 72}}, {"countdown", {140, 110}}},
        {0, 0, 280, 140});
    const auto times = [&](const QString& clip, int64_t clipPosition, int64_t listPosition) {
        return [&, clip, clipPosition, listPosition] {
            clock.SetTimes("List", listPosition, 100'000, clip, clipPosition, 80'000);
        };
    };
    EXPECT_THAT(probe.After(times("Clip", 21'500, 0)), ElementsAre("clip bar", "countdown"));
    EXPECT_THAT(probe.After(times("Clip", 21'510, 0)), ElementsAre());
    EXPECT_THAT(probe.After(times("Clip", 21'510, 1'000)), ElementsAre("list bar"));
    EXPECT_THAT(probe.After(times("Next", 21'510, 1'000)), ElementsAre("clip", "clip bar", "list bar", "countdown"));
}

TEST_F(DisplaysTest, APeakHoldsAndThenFalls) {
    struct : CXMVUMeter {
        void Tick() { OnTimer(777); }
    } meter;
    meter.SetLevels(std::array<uint16_t, 3>{65535, 65, 2072});
    EXPECT_EQ(meter.GetLevel(1), 0);
    EXPECT_NEAR(meter.GetLevel(2), 0.5, 0.001);

    meter.ResetLevels();
    for (const double peak : {1.0, 1.0, 1.0, 1.0, 0.8, 0.64}) {
        meter.Tick();
        EXPECT_NEAR(meter.GetPeak(0), peak, 1e-9);
    }
    for (int tick = 0; tick < 30; ++tick)
        meter.Tick();
    EXPECT_EQ(meter.GetPeak(0), 0);
}

TEST_F(DisplaysTest, AFloatingMeterReportsTheChannelUnderTheMouse) {
    std::vector<int> channels;
    dialog.onNotify = [&](NotifyHeader& record) {
        EXPECT_EQ(record.id, 403);
        channels.push_back(record.As<VUMeterNotify>()->channel);
        return 0;
    };
    CXMVUMeter meter;
    meter.SetFloating(true);
    meter.SetRows(3);
    meter.SetRows(9);
    meter.Create(&dialog, 403, CRect::FromSize({}, CWnd::WindowSizeForClient({110, 300}, Style::SizableDialog)));
    for (const CPoint point : {CPoint{80, 50}, {10, 150}, {80, 250}, {32, 50}, {100, 50}})
        Click(meter, point);
    EXPECT_THAT(channels, ElementsAre(2, 3, 7, -1, -1));
}

TEST_F(DisplaysTest, TheMapperRoutesByDragAndUnroutesByHandle) {
    int changes = 0;
    dialog.onNotify = [&](NotifyHeader&) { return ++changes; };
    CMAudMapper mapper;
    mapper.CreateAt(Style::VisibleChild, 0, 0, 150, 120, &dialog, 1);
    const auto routing = [&] {
        std::array<int, 5> sources{};
        EXPECT_EQ(mapper.GetRouting(sources), 4);
        return sources;
    };
    mapper.SetChannels(2, 4, std::array{1, 7, 1, 1});
    EXPECT_THAT(routing(), ElementsAre(1, -1, 1, 1, -1));
    mapper.ResetRouting();
    EXPECT_THAT(routing(), ElementsAre(0, 1, -1, -1, -1));

    const CPoint source = mapper.GetSourceBox(0).CenterPoint();
    for (const CPoint drop : {mapper.GetTargetBox(1).CenterPoint(), mapper.GetTargetBox(3).CenterPoint(), {75, 60}})
        DragMouse(mapper, source, drop);
    EXPECT_THAT(routing(), ElementsAre(0, 0, -1, 0, -1));
    Click(mapper, {20, source.y});
    EXPECT_THAT(routing(), testing::Each(-1));
    EXPECT_EQ(changes, 3);
}

} // namespace
