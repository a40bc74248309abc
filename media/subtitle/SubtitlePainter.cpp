#include "media/subtitle/SubtitlePainter.h"

#include "graphics/draw2d/GfxRef.h"
#include "media/core/Ffmpeg.h"
#include "media/core/XFrameScaler.h"

#include <algorithm>

namespace {

constexpr double kStyleLines = 576;
constexpr double kLargestSize = 200;
// The text keeps inside the title-safe area.
constexpr float kMargin = 0.1f;
constexpr int kBgraBytes = 4;
constexpr int kAlpha = 3;
constexpr int kBlackLuma = 16;
constexpr int kNeutralChroma = 128;

// `over` is the text over black, so only the picture's distance from black shows through.
uint8_t BlendByte(int under, int over, int black, int alpha) {
    return static_cast<uint8_t>(std::clamp(over + (under - black) * (255 - alpha) / 255, 0, 255));
}

void BlendBgraRow(uint8_t* row, const uint8_t* band, int width) {
    for (int x = 0; x < width * kBgraBytes; x += kBgraBytes) {
        if (const int alpha = band[x + kAlpha]; alpha != 0) {
            for (int i = x; i < x + kBgraBytes; ++i)
                row[i] = BlendByte(row[i], band[i], 0, alpha);
        }
    }
}

// `luma` is the offset of a pixel's luma in its two bytes. Two pixels share their chroma.
void BlendYuvRow(uint8_t* row, const uint8_t* converted, const uint8_t* band, int width, int luma) {
    for (int x = 0; x + 1 < width; x += 2) {
        const int alphas[] = {band[x * kBgraBytes + kAlpha], band[(x + 1) * kBgraBytes + kAlpha]};
        if (alphas[0] == 0 && alphas[1] == 0)
            continue;
        for (int pixel = 0; pixel < 2; ++pixel) {
            const int y = 2 * (x + pixel) + luma;
            const int chroma = y ^ 1;
            row[y] = BlendByte(row[y], converted[y], kBlackLuma, alphas[pixel]);
            row[chroma] = BlendByte(row[chroma], converted[chroma], kNeutralChroma, (alphas[0] + alphas[1]) / 2);
        }
    }
}

} // namespace

CXAVFrame CSubtitlePainter::Paint(const CXAVFrame& picture, const QString& text, const CSubtitleStyle& style) {
    const Subject subject = {
        text, style, picture.GetWidth(), picture.GetHeight(), picture.GetFormat(), picture.GetSampleAspect()};
    CXAVFrame result = m_pool.Get(subject.width, subject.height, subject.format);
    if (result.IsEmpty() || av_frame_copy(result.Get(), picture.Get()) < 0)
        return picture;
    av_frame_copy_props(result.Get(), picture.Get());
    if (subject != m_subject) {
        m_subject = subject;
        DrawBand();
        ConvertBand(picture.GetColorMatrix());
    }
    Blend(result);
    return result;
}

// The text is laid out in square pixels, and stretched to the picture's.
void CSubtitlePainter::DrawBand() {
    const CSubtitleStyle& style = m_subject.style;
    const auto toPixels = [this](double size) {
        return static_cast<float>(std::clamp(size, 0.0, kLargestSize) * m_subject.height / kStyleLines);
    };
    const auto aspect = static_cast<float>(m_subject.sampleAspect.ToDouble());
    const float width = m_subject.width * aspect;
    const float outline = toPixels(style.outlineWidth);
    const GfxFontRef font(style.font, toPixels(style.fontSize));
    const GfxStringFormat format = {.alignment = GfxStringAlignment::Center};
    const GfxRectF layout = {width * kMargin, 0, width * (1 - 2 * kMargin), 0};
    GfxRectF bounds{};
    GfxMeasureText(m_subject.text, font, layout, &format, &bounds);
    const GfxPathRef path(GfxPathFillMode::Winding);
    GfxAddPathString(path, m_subject.text, font, layout, &format);

    const float textBottom = m_subject.height * (1 - kMargin);
    const float textTop = textBottom - bounds.height;
    // Accents and tails may reach beyond the lines.
    const float overhang = outline + GfxFontScaledSize(font);
    m_top = static_cast<int>(std::max(textTop - overhang, 0.0f));
    m_band = CXAVFrame(m_subject.width, std::min<int>(textBottom + overhang + 1, m_subject.height) - m_top);
    if (m_band.IsEmpty())
        return;
    m_band.FillTransparent();

    const GfxMatrixRef placement;
    GfxScaleMatrix(placement, 1 / aspect, 1);
    GfxTranslateMatrix(placement, 0, textTop - m_top);
    GfxTransformPath(path, placement);
    const auto graphics =
        GfxGraphicsRef::FromBuffer(m_band.GetWidth(), m_band.GetHeight(), m_band.GetPitch(), m_band.GetData());
    GfxDrawPath(graphics, GfxPenRef(style.outlineColor, outline), path);
    GfxFillPath(graphics, GfxBrushRef::Solid(style.textColor), path);
}

void CSubtitlePainter::ConvertBand(AVColorSpace matrix) {
    if (m_band.IsEmpty() || m_subject.format == AV_PIX_FMT_BGRA)
        return;
    m_converted = CXAVFrame(m_band.GetWidth(), m_band.GetHeight(), m_subject.format);
    m_converted.Get()->colorspace = matrix;
    if (!CXFrameScaler().Convert(m_converted, m_band, {.keepBlanking = true}))
        m_band.Reset();
}

void CSubtitlePainter::Blend(CXAVFrame& target) const {
    const int luma = m_subject.format == AV_PIX_FMT_UYVY422 ? 1 : 0;
    for (int y = 0; y < m_band.GetHeight(); ++y) {
        uint8_t* row = target.GetData() + (m_top + y) * target.GetPitch();
        const uint8_t* band = m_band.GetData() + y * m_band.GetPitch();
        if (m_subject.format == AV_PIX_FMT_BGRA)
            BlendBgraRow(row, band, m_subject.width);
        else
            BlendYuvRow(row, m_converted.GetData() + y * m_converted.GetPitch(), band, m_subject.width, luma);
    }
}
