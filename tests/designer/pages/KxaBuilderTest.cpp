#include "common/foundation/StorageNode.h"
#include "common/kit/XMTrimmer.h"
#include "designer/dialogs/PositionsDlg.h"
#include "designer/kxa/KxaBuilderDlg.h"
#include "designer/kxa/KxaEncoder.h"
#include "designer/pages/MediaPages.h"
#include "graphics/image/ImageFile.h"
#include "tests/designer/pages/PagesTest.h"

#include <random>

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGlass = 0x80004080;

void Paint(GfxPixels& canvas, const CRect& area, uint32_t color) {
    for (int y = area.top; y < area.bottom; ++y)
        std::fill_n(&canvas.data[size_t(y * canvas.width + area.left)], area.Width(), color);
}

// Two colours, so that no crop takes it for a border.
GfxPixels MakeSprite(int x, int y, CSize size = {16, 12}) {
    GfxPixels canvas(size.cx, size.cy);
    Paint(canvas, CRect::FromSize(x, y, 3, 3), kRed);
    for (int step = 0; step < 3; ++step)
        Paint(canvas, CRect::FromSize(x + step, y + step, 1, 1), kGlass);
    return canvas;
}

GfxPixels Cut(const GfxPixels& canvas, const CRect& area) {
    GfxPixels part(area.Width(), area.Height());
    for (size_t index = 0; index < part.data.size(); ++index)
        part.data[index] = canvas.At(area.left + int(index) % part.width, area.top + int(index) / part.width);
    return part;
}

std::vector<GfxPixels> ComposeFrames(const QString& path) {
    CKxaFile file;
    EXPECT_TRUE(file.Load(path));
    std::vector<GfxPixels> frames(file.GetFrameCount(), GfxPixels(file.GetWidth(), file.GetHeight()));
    for (int index = 0; index < file.GetFrameCount(); ++index)
        file.DecodeFrame(index).value().Compose(frames[index].View());
    return frames;
}

} // namespace

class KxaBuilderTest : public PagesTest {
protected:
    void WritePng(const QString& name, const GfxPixels& pixels) const {
        CPngImageFile file;
        file.CreateFromPixels(pixels.data.data(), pixels.width, pixels.height, 32, pixels.width * 4, true);
        ASSERT_TRUE(file.SaveW(scratch.Path(name)));
    }

    // Writes "out.kxa" and returns the area that the frames' rectangles cover.
    CRect Encode(const std::vector<GfxPixels>& frames) const {
        CKxaFile animation(frames[0].width, frames[0].height);
        CRect area;
        for (const GfxPixels& canvas : frames) {
            const CKxaFrame frame = EncodeKxaFrame(canvas).value();
            area = area.United(frame.rect);
            animation.AddFrame(frame);
        }
        EXPECT_TRUE(SaveKxaFile(animation, output, [](int) {}));
        return area.IsEmpty() ? CRect{0, 0, frames[0].width, frames[0].height} : area;
    }

    const QString output = scratch.Path("out.kxa");
};

TEST_F(KxaBuilderTest, AnyMixOfBarsAndBlocksComposesToItsSources) {
    constexpr int kSide = 6;
    std::mt19937 random(1);
    const auto pick = [&](int count) { return int(random() % count); };
    // Half of all edges lie on the border, which makes bars, bands and plain frames.
    const auto edge = [&] { return std::clamp(pick(2 * kSide) - kSide / 2, 0, kSide); };
    for (int round = 0; round < 300; ++round) {
        std::vector<GfxPixels> frames(3, GfxPixels(kSide, kSide));
        for (GfxPixels& frame : frames) {
            for (int block = pick(4); block > 0; --block)
                Paint(frame, CRect{edge(), edge(), edge(), edge()}.Normalized(), pick(2) ? kRed : kGlass);
        }
        const CRect area = Encode(frames);
        for (GfxPixels& frame : frames)
            frame = Cut(frame, area);
        ASSERT_TRUE(ComposeFrames(output) == frames) << round;
    }
}

TEST_F(KxaBuilderTest, FramesAreSharedOnlyWhenTheyShowTheSame) {
    std::vector<GfxPixels> frames(17, MakeSprite(13, 9));
    frames[0] = frames[16] = MakeSprite(0, 0);
    Paint(frames[2], {0, 0, 16, 9}, kGlass);
    Encode(frames);
    EXPECT_TRUE(ComposeFrames(output) == frames);

    CStorageNode root("KXA");
    ASSERT_TRUE(root.LoadFile(output));
    EXPECT_EQ(root.GetDword("Opt"), 2u);
    EXPECT_EQ(root.FindChild("f")->GetInt("IND", -1), 1);
    EXPECT_EQ(root.FindChild("10")->GetInt("IND", -1), 0);
}

TEST_F(KxaBuilderTest, BuildsFromTheChosenNumberUpToAFileThatDoesNotLoad) {
    WritePng("img07.png", MakeSprite(5, 5));
    WritePng("img08.png", MakeSprite(2, 1));
    WritePng("img09.png", MakeSprite(4, 12, {20, 22})); // loses its top rows
    WritePng("img10.png", MakeSprite(6, 3, {10, 8}));
    scratch.Write("img11.png", "broken");
    WritePng("img12.png", MakeSprite(0, 0));

    OnNextDialog([&](CWDlgClass& builder) {
        ChooseNextFile("img08.png");
        ExpectMessage("Error while loading image:\n\n" + scratch.Path("img11.png"));
        ASSERT_TRUE(WaitUntil([&] { return builder.GetDlgItem(kIdOk)->IsWindowEnabled(); }));
        EXPECT_EQ(builder.GetDlgItemText(CKxaBuilderDlg::kStatus), " 3 of 5 (60%)");
        AnswerNextDialog(kIdOk);
        builder.SendCommand(kIdOk);
    });
    ChooseMenu("Tools", "KXA Builder");
    const std::vector expected{MakeSprite(0, 0, {7, 5}), MakeSprite(2, 1, {7, 5}), MakeSprite(4, 2, {7, 5})};
    EXPECT_TRUE(ComposeFrames(scratch.Path("img.kxa")) == expected);
}

TEST_F(KxaBuilderTest, MarkingFramesModifiesThePage) {
    Encode({MakeSprite(0, 0), MakeSprite(1, 0), MakeSprite(2, 0), MakeSprite(3, 0)});
    const auto& animation = Add<CGfxKxa>([&](auto& added) { added.SetFile(output); });
    Page().ClearModified();
    AnswerNextDialog(kIdOk);
    Click(Control(kAnimationPage, CAnimationPage::kMark));
    EXPECT_FALSE(Page().IsDirty());

    OnNextDialog([](CWDlgClass& dialog) {
        dialog.GetDlgItem<CXMTrimmer>(CPositionsDlg::kTrimmerId)->SetOut(1);
        dialog.SendCommand(kIdOk);
    });
    Click(Control(kAnimationPage, CAnimationPage::kMark));
    EXPECT_EQ(animation.GetSettings().lastFrame, 2);
    EXPECT_TRUE(Page().IsDirty());
    EXPECT_EQ(Page().GetUndoName(), "Set Animation");
}
