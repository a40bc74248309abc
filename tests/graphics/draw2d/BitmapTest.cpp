#include "tests/graphics/draw2d/Canvas.h"

namespace {

std::vector<GfxColor> Drawn(const GfxBitmap* bitmap) {
    CCanvas canvas(bitmap->width, bitmap->height);
    GfxDrawImageRect(canvas, bitmap, 0, 0, bitmap->width, bitmap->height);
    return canvas.pixels;
}

TEST(Bitmap, ImpossibleTargetsAreRefused) {
    GfxColor pixels[4] = {};
    for (const GfxBitmapRef& bitmap : {GfxBitmapRef(0, 1), GfxBitmapRef(1, -1), GfxBitmapRef(1 << 20, 1 << 20),
                                       GfxBitmapRef(2, 2, pixels, 4), GfxBitmapRef(2, 2, pixels, -4)}) {
        EXPECT_FALSE(bitmap);
        EXPECT_EQ(bitmap.GetLastStatus(), GfxStatus::InvalidArgument);
    }
    EXPECT_EQ(GfxBitmapRef().Create(GfxCreateBitmapFromPixels, 1, 1, 0, 0x21808, nullptr), GfxStatus::InvalidArgument);
    const auto tooLarge = GfxGraphicsRef::FromBuffer(1 << 20, 1 << 20, 0, nullptr);
    EXPECT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.GetLastStatus(), GfxStatus::InvalidArgument);
    EXPECT_TRUE(GfxGraphicsRef::FromBuffer(0, 0, 0, nullptr));
}

TEST(Bitmap, OwnBuffersArePackedWhateverTheStride) {
    for (const int stride : {0, -12, 400, -400}) {
        const GfxBitmapRef bitmap(3, 2, nullptr, stride);
        EXPECT_EQ(bitmap->stride, 12);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(bitmap->pixels) % 16, 0u);

        const auto graphics = GfxGraphicsRef::FromBuffer(3, 2, stride, nullptr);
        GfxFillRectangle(graphics, GfxBrushRef::Solid(kRed), 0, 0, 3, 1);
        const auto* block = reinterpret_cast<const GfxColor*>(GfxGetGraphicsPixels(graphics));
        EXPECT_EQ(block[stride > 0 ? 0 : 3], kRed) << stride;
    }
}

TEST(Bitmap, PaddedAndBottomUpRowsAreReadClonedAndDrawnInto) {
    for (const bool bottomUp : {false, true}) {
        GfxColor rows[2][3] = {{kRed, kBlue, 1}, {kWhite, kBlack, 1}};
        if (bottomUp)
            std::swap(rows[0], rows[1]);
        const GfxBitmapRef bitmap(2, 2, rows[bottomUp], bottomUp ? -12 : 12);
        const GfxBitmapRef clone = bitmap.Clone();
        GfxFillRectangle(GfxGraphicsRef::FromBitmap(bitmap), GfxBrushRef::Solid(kWhite), 0, 0, 9, 1);

        EXPECT_EQ(clone->stride, bottomUp ? -8 : 8);
        EXPECT_THAT(Drawn(clone.Clone()), testing::ElementsAre(kRed, kBlue, kWhite, kBlack));
        EXPECT_THAT(Drawn(bitmap), testing::ElementsAre(kWhite, kWhite, kWhite, kBlack));
        EXPECT_EQ(rows[bottomUp][2], 1u);

        CCanvas part(1, 1);
        GfxDrawImageAtRect(part, bitmap, 0, 0, 1, 1, 1, 1);
        EXPECT_EQ(part.At(0, 0), kBlack);
    }
}

TEST(Bitmap, FileBitmapsShareTheirPixels) {
    const CScratchFolder folder;
    const QString path = WritePicture(folder, "a.png", "red");
    GfxBitmapRef first(path);
    const GfxBitmapRef clone = first.Clone();
    EXPECT_EQ(GfxBitmapRef(path)->pixels, first->pixels);
    EXPECT_EQ(clone->pixels, first->pixels);
    first.Reset();
    EXPECT_EQ(Drawn(clone), std::vector<GfxColor>(24, kRed));
    EXPECT_EQ(GfxBitmapRef(folder.Path("missing.png")).GetLastStatus(), GfxStatus::FileNotLoadable);
}

TEST(Bitmap, OneThatIsNotReadyIsRefused) {
    const GfxBitmapRef bitmap(1, 1);
    bitmap->status = GfxStatus::DeviceBitmapUnreadable;
    EXPECT_EQ(GfxGraphicsRef::FromBitmap(bitmap).GetLastStatus(), GfxStatus::WrongState);
    EXPECT_EQ(GfxDrawImageRect(CCanvas(1, 1), bitmap, 0, 0, 1, 1), GfxStatus::BitmapNotReady);
}

TEST(Bitmap, ExchangesPixelsWithADevice) {
    struct Device : IGfxDevice {
        GfxRect GetClipBox() const override { return {100, 50, 2, 2}; }
        void PutPixels(GfxPoint at, const GfxBitmap& picture) override {
            position = at;
            received = Drawn(&picture);
        }
        GfxPoint position;
        std::vector<GfxColor> received;
    } device;

    const GfxColor withoutAlpha[] = {0x00FF0000};
    GfxBitmapRef dot;
    EXPECT_EQ(dot.Create(GfxCreateBitmapFromHbitmap, GfxDeviceBitmap{2, 1, false, withoutAlpha}),
              GfxStatus::DeviceBitmapUnreadable);
    dot.Create(GfxCreateBitmapFromHbitmap, GfxDeviceBitmap{1, 1, false, withoutAlpha});

    GfxGraphicsRef graphics;
    graphics.Create(GfxCreateGraphicsFromHdc, &device);
    GfxDrawImageRect(graphics, dot, 100, 50, 1, 1);
    graphics.Reset();
    EXPECT_EQ(device.position, (GfxPoint{100, 50}));
    EXPECT_THAT(device.received, testing::ElementsAre(kRed, 0, 0, 0));
}

class ImageDrawing : public testing::Test {
protected:
    ImageDrawing() { GfxGraphicsClear(GfxGraphicsRef::FromBitmap(white), kWhite); }

    GfxBitmapRef white{10, 10};
    CCanvas canvas{24, 24};
};

TEST_F(ImageDrawing, ScaledPictureFadesAtItsBorder) {
    GfxDrawImageRect(canvas, white, 0, 0, 20, 20);
    EXPECT_EQ(canvas.Row(10), "+##################+....");
    EXPECT_EQ(canvas.Alpha(0, 10), 191);
    EXPECT_EQ(GfxDrawImageRect(canvas, white, 0, 0, 0, 20), GfxStatus::InvalidArgument);
}

TEST_F(ImageDrawing, HalfPixelOffsetTouchesOneMoreColumn) {
    GfxDrawImageRect(canvas, white, 0.5f, 0, 10, 10);
    EXPECT_EQ(canvas.Row(5), "+#########+.............");
}

TEST_F(ImageDrawing, SourceRectangleIsTruncatedAndClippedToTheBitmap) {
    GfxDrawImageAtRect(canvas, white, 1, 2, 2, 2, 4.7f, 3);
    EXPECT_EQ(canvas.Ink(), (GfxRect{1, 2, 4, 3}));

    GfxGraphicsClear(canvas, 0);
    GfxDrawImageRectRect(canvas, white, 0, 0, 20, 20, 6, -3, 10, 10);
    GfxDrawImageRectRect(canvas, white, 0, 0, 20, 20, 50, 50, 10, 10);
    EXPECT_EQ(canvas.Ink(), (GfxRect{0, 6, 8, 14}));
}

TEST_F(ImageDrawing, NegativeHeightDrawsUpsideDown) {
    GfxColor pixels[] = {kRed, kBlue};
    GfxDrawImageRect(canvas, GfxBitmapRef(1, 2, pixels), 0, 2, 1, -2);
    EXPECT_EQ(canvas.At(0, 0), kBlue);
    EXPECT_EQ(canvas.At(0, 1), kRed);
}

TEST(ImageCopy, GivesThePixelsOfTheFilteredDrawing) {
    std::vector<GfxColor> pixels(100);
    std::ranges::generate(pixels, [value = 1u]() mutable { return value = value * 1664525 + 1013904223; });
    const GfxBitmapRef bitmap(10, 10, pixels.data());
    CCanvas copied(12, 12), filtered(12, 12);
    for (CCanvas* canvas : {&copied, &filtered}) {
        GfxGraphicsClear(*canvas, 0x80336699);
        if (canvas == &filtered)
            GfxSetClipRect(filtered, {0, 0, 12, 12});
        GfxDrawImageRect(*canvas, bitmap, -3, 4, 10, 10);
    }
    EXPECT_EQ(copied.pixels, filtered.pixels);
}

} // namespace
