#include "tests/graphics/compositor/Stage.h"
#include "common/foundation/XmlNode.h"
#include "graphics/compositor/command/CmdVerbs.h"
#include "graphics/objects/GfxLayout.h"
#include "tests/support/faults/HeldReads.h"

#include <numbers>

namespace {

using enum GfxTransitionType;

constexpr CRect kBox{200, 120, 280, 160};

TEST(Layer, TheEffectPositionIsNoughtFromTheLoadUntilThePageHasPlayed) {
    CStage stage;
    EXPECT_EQ(stage.layer->GetEffectPos(), 1);
    stage.Load(Box(kBox, kGreen), Effect(Fade, 1000));
    for (const int time : {0, 5000})
        EXPECT_EQ((stage.At(time), stage.layer->GetEffectPos()), 0) << time;
    stage.layer->Play();
    EXPECT_EQ(stage.layer->GetEffectPos(), 0);
    stage.At(6000);
    stage.At(6500);
    EXPECT_EQ(stage.layer->GetEffectPos(), 0.5);
    stage.At(7000);
    EXPECT_EQ(stage.layer->GetEffectPos(), 1);
    stage.layer->Stop();
    EXPECT_EQ(stage.layer->GetEffectPos(), 1);
}

TEST(Layer, TheOldPageStaysUntilPlayAndThenCrossesWithTheNew) {
    CStage stage;
    EXPECT_FALSE(stage.layer->Play());
    stage.Show(Box({0, 0, 50, 50}, kRed));
    EXPECT_EQ(stage.layer->GetEffectPos(), 0);
    EXPECT_EQ(stage.At(0).At(20, 20), kRed);

    stage.Load(Box({100, 100, 150, 150}, kBlue)); // replaced before it is played
    stage.Load(Box(kBox, kGreen), Effect(Fade, 1000));
    EXPECT_EQ(SolidBounds(stage.At(5000)), (CRect{0, 0, 50, 50}));
    stage.layer->Play();
    // The red page leaves with the Snap of the load that replaced it.
    EXPECT_TRUE(SolidBounds(stage.At(6000)).IsEmpty());
    EXPECT_EQ(stage.At(6500).At(240, 140), 0x7F007F00u);
    EXPECT_EQ(stage.layer->GetEffectPos(), 0.5);
    EXPECT_EQ(stage.At(7000).At(240, 140), kGreen);

    stage.Show(Box({0, 0, 50, 50}, kRed), Effect(Fade, 1000));
    stage.At(8000);
    const GfxPixels half = stage.At(8500);
    EXPECT_EQ(half.At(240, 140), 0x80008000u);
    EXPECT_EQ(half.At(20, 20), 0x7F7F0000u);
    EXPECT_EQ(stage.layer->GetItemCount(), 2);
    stage.At(9000);
    EXPECT_EQ(stage.layer->GetItemCount(), 1);

    stage.layer->SetEffects({});
    stage.layer->Play();
    EXPECT_TRUE(CAreaSet::OfInk(stage.At(9040)).IsEmpty());
    EXPECT_EQ(stage.layer->GetItemCount(), 0);
    EXPECT_EQ(stage.layer->GetEffectPos(), 1);
}

TEST(Layer, PushIsHalfAFrameAwayHalfWayAndLeavesNoTrail) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const struct {
        float angle;
        CRect box;
        CPoint offset;
    } cases[] = {{0, kBox, {-160, 0}},
                 {kPi / 2, kBox, {0, -100}},
                 {kPi, {20, 20, 60, 60}, {160, 0}},
                 {3 * kPi / 2, {20, 20, 60, 60}, {0, 100}},
                 {-1, {200, 20, 260, 60}, {-160, 100}}};
    CStage stage;
    for (const auto& [angle, box, offset] : cases) {
        stage.engine.ClearAll();
        stage.Show(Box(box, kRed), Effect(Push, 1000, angle));
        stage.At(0);
        stage.At(400);
        EXPECT_EQ(SolidBounds(stage.At(500)), box.Translated(offset)) << angle;
        EXPECT_THAT(CAreaSet::OfInk(stage.At(1000)).GetBounds(), IsNearRect(box, 1)) << angle;
    }
    stage.Show(Box({20, 20, 60, 60}, kRed));
    stage.At(2000);
    stage.layer->SetEffects(Effect(Push, 1000));
    stage.layer->Play();
    stage.At(3000);
    EXPECT_EQ(SolidBounds(stage.At(3500)), (CRect{180, 20, 220, 60}));
}

TEST(Layer, WhatMovesOverAStillPageLeavesItAsItWas) {
    CStage stage;
    stage.Show(Box({0, 0, 320, 40}, 0x80FF0000) + Box({0, 100, 320, 200}, 0x800000FF));
    const GfxPixels still = stage.At(0);
    stage.layer = stage.engine.InsertLayer("Below", {0, 0, 320, 200}, {});
    stage.Show(Box({20, 20, 60, 140}, kGreen), Effect(Push, 400, 0.3f));
    for (int time = 0; time <= 400; time += 40)
        stage.At(time);
    EXPECT_THAT(stage.At(440).At(40, 120), IsNearColor(0xFF007F80u, 1));
    stage.engine.RemoveLayer("Below");
    EXPECT_TRUE(stage.At(480) == still);
}

TEST(Layer, KeysBringAnObjectInAndTakeItOut) {
    CStage stage;
    stage.Show(Box(kBox, kRed, R"(<TmLineI><Key Dur="1000" Trs="0 0 0 0 0 0 -200 0 0" /></TmLineI>
                                  <TmLineO><Key Dur="1000" Trs="0 0 0 0 0 0 0 200 0" /></TmLineO>)"));
    EXPECT_EQ(SolidBounds(stage.At(0)), kBox.Translated(-100, 0));
    EXPECT_EQ(SolidBounds(stage.At(500)), kBox.Translated(-50, 0));
    EXPECT_EQ(SolidBounds(stage.At(1000)), kBox);
    stage.layer->SetEffects(Effect(Snap, 1000));
    EXPECT_EQ(SolidBounds(stage.At(5000)), kBox);
    stage.layer->Play();
    stage.At(6000);
    EXPECT_EQ(SolidBounds(stage.At(6500)), kBox.Translated(0, -50));
    EXPECT_TRUE(SolidBounds(stage.At(7000)).IsEmpty());
}

TEST(Layer, APageIsPlacedAtItsLayerAndCutToIt) {
    CStage stage;
    stage.layer = stage.engine.AddLayer("Window", {100, 50, 200, 150});
    for (const QString keys : {"", R"(<TmLineO><Key Dur="1000" Trs="0 0 0 0 0 0 0 200 0" /></TmLineO>)"}) {
        stage.Show(Box({-20, -30, 40, 300}, kRed, keys));
        EXPECT_EQ(SolidBounds(stage.At(0)), (CRect{100, 50, 140, 150}));
    }
    // A still is drawn where it lies, however large its layer; an animation too large to be drawn is left out.
    stage.layer = stage.engine.AddLayer("Huge", {0, 0, 1 << 28, 1 << 28});
    stage.Show(Box(kBox, kRed) + R"(<Obj_KXA W="900000" H="900000" />)");
    EXPECT_EQ(stage.layer->GetItemCount(), 1);
}

// Each run of stills is drawn only where its objects lie, yet a page shows as the whole layer drawn at once would:
// outlines, shadows, slanted text beside a box, a box cut by the layer, a thick slanted line and a thin wedge with
// mitred corners.
TEST(Layer, StillsShowAsThePageDrawnWhole) {
    const CScratchFolder folder;
    const QString pages[] = {
        R"(<Obj_Rect X="40" Y="30" W="80" H="60"><Line Color="FF00FF00" Width="14" /><Face Color="FFFF0000" />
           <Shadow Color="FF0000FF" Shadow="1" ShOffset="25" ShAngle="2" /></Obj_Rect>)",
        R"(<Obj_Text X="150" Y="20" FSize="60" FSlant="0.6">Wf<Line Color="FF000000" Width="6" />
           <Face Color="FFFFFF00" /></Obj_Text>)" + Box({20, 150, 60, 190}, kBlue),
        Box({-30, 120, 400, 260}, kGreen),
        // A thick slanted line draws some pixels beyond the bounds that it gives.
        R"(<Obj_Line X="100" Y="60" W="100" H="40" Dir="0"><Line Color="FF00FF00" Width="16" Join="Miter" />
           <Face Color="FFFF0000" /></Obj_Line>)",
        R"(<Obj_Circle X="100" Y="60" W="100" H="100" CTotal="100" CSize="3">
           <Line Color="FF00FF00" Width="16" Join="Miter" /><Face Color="FFFF0000" /></Obj_Circle>)",
    };
    for (const QString& objects : pages) {
        SCOPED_TRACE(objects.toStdString());
        CGfxLayout page;
        ASSERT_TRUE(page.LoadFile(WritePage(folder, "page.KMY", objects)));
        GfxPixels whole(320, 200);
        page.RenderToBuffer(320, 200, whole.View(), 0, 0, 0, page.GetObjectCount());
        CStage stage;
        stage.Show(objects);
        const GfxPixels shown = stage.At(0);
        int differing = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x)
                differing += !testing::Value(shown.At(x, y), IsNearColor(whole.At(x, y), 2));
        }
        EXPECT_EQ(differing, 0);
        EXPECT_FALSE(SolidBounds(whole).IsEmpty());
    }
}

TEST(Layer, TagsGoIntoExactlyOneLoad) {
    const CScratchFolder folder;
    const auto page = LayerLoadRequest::File(
        WritePage(folder, "title.KMY", R"(<Obj_Text Tag="Name" X="10" Y="10">I)" + kWhite + "</Obj_Text>"));
    CStage stage;
    const auto width = [&](const LayerLoadRequest& request) {
        stage.layer->Load({}, request);
        stage.layer->Play();
        return SolidBounds(stage.At(0)).Width();
    };
    EXPECT_LT(width(page), 10);
    stage.layer->SetTag("Name", "I");
    stage.layer->SetTag("Name", "A longer name");
    EXPECT_EQ(width(LayerLoadRequest::File(folder.Path("missing.kly"))), 0);
    EXPECT_GT(width(page), 100);
    EXPECT_THAT(width(page), testing::AllOf(testing::Gt(0), testing::Lt(10)));

    EXPECT_EQ(stage.layer->Load(Effect(Fade, 1000), LayerLoadRequest::File(folder.Write("title.png", ""))),
              LayerLoadResult::NotLoaded);
    EXPECT_EQ(stage.layer->GetItemCount(), 0);
}

TEST(Layer, ClearingAllWaitsForNoLoadAndThePageThatWasLoadingNeverShows) {
    CScratchFolder folder;
    const QString slow = WritePage(folder, "slow.kmy", Box(kBox, kGreen));
    using Load = std::function<bool(CStage&)>; // true when it was refused as abandoned
    const std::pair<const char*, Load> loads[] = {
        {"a load", [&](CStage& stage) {
             return stage.layer->Load({}, LayerLoadRequest::File(slow)) == LayerLoadResult::Abandoned;
         }},
        {"a render command", [&](CStage& stage) {
             CXmlNode reply;
             const QString request = R"(<Cmd><SetupEffect Wnd="Stage" File="%1" /><PlayEffect Wnd="Stage" /></Cmd>)";
             return ExecuteXml(stage.engine, request.arg(slow), reply, {}) == kCmdRefused;
         }},
    };
    for (const auto& [name, load] : loads) {
        SCOPED_TRACE(name);
        CStage stage;
        stage.Show(Box({0, 0, 50, 50}, kRed));
        std::optional<CHeldReads> held(slow);
        std::atomic<bool> loaded = false;
        bool abandoned = false;
        std::jthread loader([&] {
            abandoned = load(stage);
            loaded = true;
        });
        ASSERT_TRUE(held->WaitUntilHeld());
        std::atomic<bool> cleared = false;
        std::jthread clearer([&] {
            stage.engine.ClearAll();
            cleared = true;
        });
        const bool clearedWhileHeld = WaitUntil([&] { return cleared.load(); }, std::chrono::seconds(10));
        EXPECT_TRUE(clearedWhileHeld && !loaded);
        EXPECT_TRUE(CAreaSet::OfInk(stage.At(40)).IsEmpty());
        held.reset();
        loader.join();
        clearer.join();
        EXPECT_TRUE(abandoned);
        stage.layer->Play();
        EXPECT_TRUE(CAreaSet::OfInk(stage.At(80)).IsEmpty());
        EXPECT_EQ(stage.layer->GetItemCount(), 0);
        // The layer takes the next page as ever.
        stage.Show(Box(kBox, kBlue));
        EXPECT_EQ(stage.At(120).At(240, 140), kBlue);
    }
}

TEST(Layer, APageBuiltBesideTheLayerShowsOnlyOnceGivenAndNotOverAClearThatCameMeanwhile) {
    CStage stage;
    CScratchFolder folder;
    const LayerLoadRequest request = LayerLoadRequest::File(WritePage(folder, "logo.kmy", Box(kBox, kGreen)));
    std::optional<CLayerPage> page = stage.layer->BuildPage({}, request);
    ASSERT_TRUE(page);
    EXPECT_TRUE(CAreaSet::OfInk(stage.At(0)).IsEmpty());
    const uint64_t clears = stage.layer->GetClearCount();
    stage.layer->Clear();
    EXPECT_EQ(stage.layer->ShowPage(std::move(*page), clears), LayerLoadResult::Abandoned);
    EXPECT_TRUE(CAreaSet::OfInk(stage.At(40)).IsEmpty());

    page = stage.layer->BuildPage({}, request);
    ASSERT_TRUE(page);
    EXPECT_EQ(stage.layer->ShowPage(std::move(*page), stage.layer->GetClearCount()), LayerLoadResult::Loaded);
    EXPECT_EQ(stage.At(80).At(240, 140), kGreen);
    EXPECT_FALSE(stage.layer->BuildPage({}, LayerLoadRequest::File(folder.Path("missing.kmy"))));
}

TEST(Layer, FramesGoOnWhilePagesAreLoadedAndLayersRemoved) {
    CStage stage;
    const QString page = Box(kBox, kRed) + R"(<Obj_Crawl ID="0000000A" W="300" H="40" CrRoLoop="1">News</Obj_Crawl>
        <Obj_TextClock Y="60" /><Obj_Timer Y="90" />)";
    std::atomic<bool> done = false;
    std::jthread commands([&] {
        for (int round = 0; round < 30; ++round) {
            stage.Show(page, Effect(round % 2 ? Fade : Push, 80));
            stage.layer->ObjPause(kId);
            if (round % 7 == 0) {
                stage.engine.RemoveAll();
                stage.layer = stage.engine.AddLayer("Stage", {0, 0, 320, 200});
            }
        }
        done = true;
    });
    int frame = 0;
    while (!done)
        stage.AtFrame(frame++);
    stage.AtFrame(frame);
    EXPECT_EQ(stage.AtFrame(frame + 5).At(240, 140), kRed);
    EXPECT_EQ(stage.layer->GetItemCount(), 4);
}

} // namespace
