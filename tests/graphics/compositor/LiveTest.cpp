#include "common/foundation/Format.h"
#include "graphics/compositor/producers/GRFXLiveProducer.h"
#include "media/core/VideoStandard.h"
#include "media/input/XLiveInputManager.h"
#include "platform/system/Clock.h"
#include "tests/graphics/compositor/Stage.h"

namespace {

// Frames at 50 Hz whose widths count up from 2, in runs of four whose times start again at 0 after a seek.
class CRestartingSource : public CXMediaSource, CXVideoStream {
    int Open(const QString&, const SourceOpenOptions&) override { return kMediaOk; }
    bool IsOpen() const override { return true; }
    CXVideoStream* GetVideoStream() override { return this; }
    RefTime GetDuration() const override { return 0; }
    int PumpVideo() override { return 1; }
    bool IsEndOfStream() const override { return m_inRun == 4; }
    void Abort() override {}
    VideoFormat GetVideoFormat() const override { return {}; }
    RefTime GetStartTime() const override { return 0; }

    bool Seek(RefTime) override {
        m_inRun = 0;
        return true;
    }

    int GetFrame(CXAVFrame& frame, RefTime& time, RefTime&) override {
        if (IsEndOfStream())
            return kMediaEndOfStream;
        frame = CXAVFrame(m_width++, 2);
        frame.FillBlack();
        time = FramesToTime(m_inRun++, {50, 1});
        return kMediaOk;
    }

    int m_width = 2;
    int m_inRun = 0;
};

TEST(LiveProducer, KeepsToTheOutputsRateAndGoesOnWhenTimesStartAgain) {
    const auto device = std::make_shared<CGpuDevice>();
    VD3D_ConvertEngine engine;
    QString error;
    ASSERT_TRUE(device->Open(error) && engine.Create(device, error));
    constexpr RefTime kFrame = 400'000;
    CGRFXLiveProducer producer({kFrame}, std::make_unique<CRestartingSource>());
    ASSERT_TRUE(producer.Open());
    std::vector<int> widths;
    for (int frame = 0; frame < 7; ++frame) {
        if (producer.Advance(frame * kFrame, engine, std::chrono::seconds(30)))
            widths.push_back(producer.GetPicture().frame->GetSize().cx);
    }
    EXPECT_THAT(widths, testing::ElementsAre(2, 4, 6, 8, 10, 12));
}

// A source that gives no frame: it fails, or it is at its end and stays there after every seek to its start.
class CBarrenSource : public CXMediaSource, CXVideoStream {
public:
    explicit CBarrenSource(bool atEnd, std::atomic<int>& asked) : m_atEnd(atEnd), m_asked(asked) {}

private:
    int Open(const QString&, const SourceOpenOptions&) override { return kMediaOk; }
    bool IsOpen() const override { return true; }
    CXVideoStream* GetVideoStream() override { return this; }
    RefTime GetDuration() const override { return 0; }
    int PumpVideo() override { return -1; }
    bool IsEndOfStream() const override { return m_atEnd; }
    void Abort() override {}
    VideoFormat GetVideoFormat() const override { return {}; }
    RefTime GetStartTime() const override { return 0; }
    bool Seek(RefTime) override { return true; }

    int GetFrame(CXAVFrame&, RefTime&, RefTime&) override {
        ++m_asked;
        return m_atEnd ? kMediaEndOfStream : kMediaFailed;
    }

    const bool m_atEnd;
    std::atomic<int>& m_asked;
};

TEST(LiveProducer, RestsAfterEveryPassThatGivesNoFrame) {
    constexpr int kPasses = 6;
    for (const bool atEnd : {false, true}) {
        std::atomic<int> asked = 0;
        const CStopwatch watch;
        CGRFXLiveProducer producer({400'000}, std::make_unique<CBarrenSource>(atEnd, asked));
        ASSERT_TRUE(producer.Open());
        ASSERT_TRUE(WaitUntil([&] { return asked >= kPasses; }));
        // Each pass but the last has slept for 10 ms at least; without the rest they take microseconds.
        EXPECT_GE(watch.GetElapsed(), (kPasses - 1) * 0.010) << atEnd;
    }
}

TEST(LiveWindow, ShowsItsInputWhichWindowsShare) {
    g_LiveInputs.Reset(kStandardPal);
    ASSERT_TRUE(g_LiveInputs.OpenInput(3, g_InputDevices.GetAt(0)->key, kStandardPal));
    const QString window = R"(<Obj_Live X="%d" Y="20" W="160" H="100" InpNo="%d" %s />)";
    CStage stage;
    stage.Show(Format(window, 0, 3, ""));
    const LayerPtr first = std::exchange(stage.layer, stage.engine.AddLayer("Second", {0, 0, 320, 200}));
    stage.Show(Format(window, 160, 3, R"(CrL="0.5")") + Format(window, 0, 4, "") + Format(window, 0, 64, "") +
               Format(window, 0, -1, ""));

    int frame = 0;
    GfxPixels shown;
    const auto showsBars = [&](int left) {
        shown = stage.AtFrame(frame++);
        return shown.At(left + 30, 40) != shown.At(left + 110, 40);
    };
    ASSERT_TRUE(WaitUntil([&] { return showsBars(0); }));
    EXPECT_EQ(SolidBounds(shown), (CRect{0, 20, 320, 120}));
    EXPECT_THAT(shown.At(160 + 60, 40), IsNearColor(shown.At(110, 40), 2));

    first->ClearItems();
    EXPECT_TRUE(showsBars(160));
    EXPECT_EQ(shown.At(30, 40), 0u);
    g_LiveInputs.CloseAll();
}

} // namespace
