#include "tests/graphics/compositor/Stage.h"

#include "common/foundation/Format.h"
#include "common/foundation/PixelBlocks.h"
#include "common/foundation/StorageNode.h"
#include "common/foundation/XmlNode.h"
#include "media/core/Ffmpeg.h"

QString Box(const CRect& rect, uint32_t color, const QString& children) {
    return Format(R"(<Obj_Rect X="%d" Y="%d" W="%d" H="%d">%s<Line Width="0" /><Face Color="%08X" /></Obj_Rect>)",
                  rect.left, rect.top, rect.Width(), rect.Height(), children, color);
}

QString WritePage(const CScratchFolder& folder, const QString& name, const QString& objects) {
    return folder.Write(name, ("<Layout>" + objects + "</Layout>").toUtf8());
}

CGRFXEffectList Effect(GfxTransitionType type, uint32_t duration, float angle) {
    CGRFXEffectList effects;
    effects.Add(type, duration, angle);
    return effects;
}

QString WriteKxa(const CScratchFolder& folder, const QString& name, int frames) {
    constexpr int kSide = 16;
    CStorageNode root("KXA");
    root.PutDword("Ver", 2);
    root.PutDword("W", kSide);
    root.PutDword("H", kSide);
    for (int index = 0; index < frames; ++index) {
        const std::vector<uint32_t> pixels(kSide * kSide, 0xFF000000 | index * 4 << 8);
        const QByteArray packed = qCompress(reinterpret_cast<const uchar*>(pixels.data()), kSide * kSide * 4);
        root.AddChild(QString::number(index, 16))->PutBlob("BIT", packed.mid(4)); // without the length in front
    }
    EXPECT_TRUE(root.SaveFile(folder.Path(name)));
    return folder.Path(name);
}

GfxPixels PixelsOf(const CXAVFrame& frame) {
    GfxPixels pixels(frame.GetWidth(), frame.GetHeight());
    BlitRect(pixels.data.data(), pixels.width * 4, frame.GetData(), frame.GetPitch(), pixels.width * 4, pixels.height);
    return pixels;
}

int GetLargestDifference(const CXAVFrame& a, const CXAVFrame& b) {
    const int rowBytes = av_image_get_linesize(a.GetFormat(), a.GetWidth(), 0);
    int largest = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        const uint8_t* rowA = a.GetData() + y * a.GetPitch();
        const uint8_t* rowB = b.GetData() + y * b.GetPitch();
        for (int x = 0; x < rowBytes; ++x)
            largest = std::max(largest, std::abs(rowA[x] - rowB[x]));
    }
    return largest;
}

CRect SolidBounds(const GfxPixels& pixels) {
    CRect bounds;
    for (const CRect& band : CAreaSet::OfInk(pixels)) {
        for (int y = band.top; y < band.bottom; ++y) {
            for (int x = band.left; x < band.right; ++x) {
                if (pixels.At(x, y) >> 31)
                    bounds = bounds.United({x, y, x + 1, y + 1});
            }
        }
    }
    return bounds;
}

CStage::CStage(const CompositorFormat& format, bool threaded) : engine(format) {
    EXPECT_TRUE(engine.Initialize(0, threaded)) << engine.GetLastError().toStdString();
    engine.SetDecoderWait(std::chrono::seconds(30));
    layer = engine.AddLayer("Stage", CRect::FromSize({}, engine.GetFormat().displaySize));
}

void CStage::Load(const QString& objects, const CGRFXEffectList& effects) {
    CXmlNode document;
    ASSERT_TRUE(document.Parse("<Layout>" + objects + "</Layout>"));
    ASSERT_EQ(layer->Load(effects, LayerLoadRequest::Inline(*document.GetChild(0))), LayerLoadResult::Loaded);
}

void CStage::Show(const QString& objects, const CGRFXEffectList& effects) {
    Load(objects, effects);
    layer->Play();
}

CXAVFrame CStage::FrameAt(RefTime time) {
    CXAVFrame frame(engine.GetFormat().frameSize.cx, engine.GetFormat().frameSize.cy);
    EXPECT_TRUE(engine.Compose(time, frame, CGRFXEngine::kComposeClear));
    return frame;
}
