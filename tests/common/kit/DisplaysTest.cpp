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
