#include "graphics/objects/GfxClip.h"
#include "graphics/objects/GfxImage.h"
#include "tests/graphics/objects/PageSupport.h"
#include "tests/support/media/TestClips.h"

using testing::ElementsAre;

namespace {

CKxaFile Reload(const CStorageNode& root, bool firstFrameOnly = false) {
    const CScratchFolder folder;
    const QString path = folder.Path("a.kxa");
    CKxaFile file;
    EXPECT_TRUE(root.SaveFile(path));
    EXPECT_TRUE(firstFrameOnly ? file.LoadFirstFrame(path) : file.Load(path));
    return file;
}

TEST(Kxa, ReadsNumberedAndSharedFramesUpToABadReference) {
    CStorageNode root = MakeKxaRoot(2, 1);
    for (int index = 0; index < 17; ++index)
        AddKxaFrame(root, index, 2, index);
    root.AddChild("11")->PutDword("IND", 10);
    root.AddChild("12")->PutDword("IND", 18);
    AddKxaFrame(root, 19, 2, 19);

    const CKxaFile file = Reload(root);
    EXPECT_EQ(file.GetFrameCount(), 18);
    EXPECT_THAT(file.DecodeFrame(16).value().pixels, ElementsAre(16, 16));
    EXPECT_THAT(file.DecodeFrame(17).value().pixels, ElementsAre(10, 10));
    EXPECT_FALSE(file.DecodeFrame(18));

    const CKxaFile first = Reload(root, true);
    EXPECT_EQ(first.GetFrameCount(), 20);
    EXPECT_TRUE(first.DecodeFrame(0));
    EXPECT_FALSE(first.DecodeFrame(1));
}

TEST(Kxa, FillsTheCanvasAroundAFrameAndZeroesAShortOne) {
    CStorageNode root = MakeKxaRoot(4, 3);
    CStorageNode& frame = AddKxaFrame(root, 0, 1, 9);
    frame.PutRect("Rct", {1, 1, 3, 2});
    uint32_t color = 0;
    for (const char* side : {"ClL", "ClT", "ClR", "ClB"})
        frame.PutDword(side, ++color);
    const KxaPicture picture = Reload(root).DecodeFrame(0).value();
    GfxPixels canvas(4, 3);
    picture.Compose(canvas.View());
    EXPECT_THAT(canvas.data, ElementsAre(2, 2, 2, 2, 1, 9, 0, 3, 4, 4, 4, 4));
    GfxPixels corner(2, 2);
    picture.Compose(corner.View());
    EXPECT_THAT(corner.data, ElementsAre(2, 2, 1, 9));
}

TEST(Kxa, DamagedFramesDoNotDecode) {
    const struct {
        uint32_t version;
        uint32_t side;
        CRect rect;
        int index;
    } cases[] = {
        {2, 8, {-1, 0, 4, 4}, 0},
        {2, 8, {0, INT_MIN, 4, 4}, 0},
        {2, 8, {5, 0, 4, 4}, 0},
        {2, 8, {0, 9, 4, 99}, 0},
        {2, 8, {0, 0, 1, 1}, 0},
        {2, 0x10000, {}, 0},
        {2, UINT32_MAX, {}, 0},
        {1, 8, {}, 1},
        {0, 8, {}, 0},
    };
    for (const auto& [version, side, rect, index] : cases) {
        CStorageNode root = MakeKxaRoot(side, side, version);
        AddKxaFrame(root, 0, 16, kRed).PutRect("Rct", rect);
        EXPECT_FALSE(Reload(root).DecodeFrame(index)) << side << " " << rect.left << " " << rect.top;
    }
    const CScratchFolder folder;
    ASSERT_TRUE(MakeKxaRoot(8, 8, 3).SaveFile(folder.Path("new.kxa")));
    EXPECT_FALSE(CKxaFile().Load(folder.Path("new.kxa")));
}

TEST(MediaObjects, AreStillsInTheEditorAndNothingOnAir) {
    const CScratchFolder folder;
    CStorageNode root = MakeKxaRoot(8, 8);
    AddKxaFrame(root, 0, 64, kGreen);
    ASSERT_TRUE(root.SaveFile(folder.Path("a.kxa")));
    CGfxLayout page = PageFromXml(R"(<Obj_KXA X="10" Y="10" W="20" H="20" ClipFile="a.kxa" />
        <Obj_Live X="50" Y="10" W="100" H="50" criL="0.1" /><Obj_Clip W="9" H="9" ClipFile="absent.mov" />)",
                                  folder.Path());
    EXPECT_EQ(InkBounds(RenderOnAir(page)), CRect{});
    const GfxPixels pixels = RenderInEditor(page);
    EXPECT_EQ(pixels.At(14, 14), kGreen);
    EXPECT_EQ(pixels.At(24, 24), 0u);
    EXPECT_FALSE(page.GetObject(1)->HitTest(55, 20));
    EXPECT_TRUE(page.GetObject(1)->HitTest(65, 20));
}

TEST(Image, FindsItsPictureInAFolderOrADataFile) {
    const CScratchFolder folder;
    WritePng(folder, "art/a.png", kRed, 4);
    WritePng(folder, "art/B.PNG", kGreen, 5);
    folder.Write("art/A.txt", "notes");
    CGfxImage image;
    image.SetSourceType(GfxImageSource::Folder);
    image.SetFile(folder.Path("art"));
    EXPECT_TRUE(image.LoadPicture());
    EXPECT_EQ(image.GetPictureWidth(), 5);

    image.SetSourceType(GfxImageSource::DataFile);
    image.SetFile(folder.Write("data.xml", "<Data><Logo>" + folder.Path("art/a.png").toUtf8() + "</Logo></Data>"));
    image.SetTemplate("<Branch L='Data'>\r\n<Branch L='Logo'><Vval/></Branch></Branch>\r\n");
    EXPECT_TRUE(image.LoadPicture());
    EXPECT_EQ(image.GetPictureWidth(), 4);
}

int ShownFrame(CGfxLayout& page) {
    const GfxPixels pixels = RenderInEditor(page, 224, 126);
    std::vector<uint8_t> row;
    for (int x = 0; x < pixels.width; ++x)
        row.push_back(pixels.At(x, 60) >> 8);
    return ReadFrameNumber(row.data(), pixels.width);
}

TEST(Clip, ShowsItsStartPositionAndKeepsThePictureWhereThereIsNone) {
    const CScratchFolder folder;
    MakeTestClip(folder.Path("a.mp4"), {.audio = {}});
    CGfxLayout page = PageFromXml(R"(<Obj_Clip W="224" H="126" ClipFile="a.mp4" LopStrt="1000" />)", folder.Path());
    auto& clip = ObjectAt<CGfxClip>(page, 0);
    EXPECT_EQ(ShownFrame(page), 25);
    clip.SetSettings({});
    EXPECT_EQ(ShownFrame(page), 0);
    clip.SetSettings({.clipStart = 400, .loopStart = 1000});
    EXPECT_EQ(ShownFrame(page), 10);
    clip.SetSettings({.clipStart = 60'000});
    EXPECT_THAT(ShownFrame(page), testing::AnyOf(10, 49));
}

TEST(Clip, OnlyPlayoutDropsTheDataLinesOfA608LineFrame) {
    const CScratchFolder folder;
    const QString path = folder.Path("imx.mov");
    ASSERT_EQ(RunTool("ffmpeg", {"-f", "lavfi", "-i", "color=white:720x576,pad=720:608:0:32", "-frames:v", "1", "-c:v",
                                 "mjpeg", path})
                  .exitCode,
              0);
    for (const GfxRole role : {GfxRole::Playout, GfxRole::RenderServer, GfxRole::Designer}) {
        const CRoleScope scope(role);
        CClipSource source;
        ASSERT_TRUE(source.Open(path));
        EXPECT_EQ((source.GrabFrame().At(360, 10) & 0xFF) > 128, role == GfxRole::Playout);
        EXPECT_TRUE(source.GrabFrame().IsEmpty());
    }
}

} // namespace
