#include "graphics/compositor/render/XFrameImage.h"

#include "common/foundation/PixelBlocks.h"

namespace {

struct Layout {
    AVPixelFormat pixelFormat;
    int bytesPerPixel;        // of the first plane
    int lumaRowsPerChromaRow; // 0 for a packed format
};

constexpr Layout kLayouts[kFrameFormatCount] = {
    {AV_PIX_FMT_BGRA, 4, 0},    {AV_PIX_FMT_RGBA, 4, 0},    {AV_PIX_FMT_UYVY422, 2, 0},
    {AV_PIX_FMT_YUYV422, 2, 0}, {AV_PIX_FMT_YUV420P, 1, 2}, {AV_PIX_FMT_YUV422P10LE, 2, 1},
};

const Layout& GetLayout(FrameFormat format) {
    return kLayouts[static_cast<int>(format)];
}

int RoundUpTo32(int value) {
    return (value + 31) & ~31;
}

int GetChromaRows(FrameFormat format, int height) {
    const int divisor = GetLayout(format).lumaRowsPerChromaRow;
    return divisor ? height / divisor : 0;
}

} // namespace

std::optional<FrameFormat> PixelFormatToFrameFormat(AVPixelFormat format) {
    const auto* found = std::ranges::find(kLayouts, format, &Layout::pixelFormat);
    if (found == std::end(kLayouts))
        return std::nullopt;
    return static_cast<FrameFormat>(found - kLayouts);
}

AVPixelFormat FrameFormatToPixelFormat(FrameFormat format) {
    return GetLayout(format).pixelFormat;
}

int FrameImagePitch(FrameFormat format, int width) {
    switch (format) {
    case FrameFormat::Uyvy:
    case FrameFormat::Yuyv:
        return width / 2 * 4;
    case FrameFormat::Planar420:
        return 2 * RoundUpTo32(width / 2);
    case FrameFormat::Planar422P10:
        return 2 * RoundUpTo32(width);
    default:
        return width * 4;
    }
}

int FrameImageRows(FrameFormat format, int height) {
    return height + GetChromaRows(format, height);
}

size_t FrameImageSize(FrameFormat format, CSize size) {
    return static_cast<size_t>(FrameImagePitch(format, size.cx)) * FrameImageRows(format, size.cy);
}

CXFrameImage::CXFrameImage(uint8_t* buffer, FrameFormat format, CSize size)
    : m_format(format), m_size(size), m_pitch(FrameImagePitch(format, size.cx)), m_planes{buffer} {
    if (GetChromaRows(format, size.cy) > 0) {
        m_planes[1] = buffer + static_cast<size_t>(m_pitch) * size.cy;
        m_planes[2] = m_planes[1] + m_pitch / 2;
    }
}

void CXFrameImage::CopyFrom(const CXAVFrame& frame) {
    const int width = std::min(m_size.cx, frame.GetWidth());
    const int height = std::min(m_size.cy, frame.GetHeight());
    const int bytesPerPixel = GetLayout(m_format).bytesPerPixel;
    BlitRect(m_planes[0], m_pitch, frame.GetData(), frame.GetPitch(), std::min(width * bytesPerPixel, m_pitch), height);
    for (int plane = 1; plane < 3 && m_planes[plane]; ++plane) {
        BlitRect(m_planes[plane], m_pitch, frame.GetData(plane), frame.GetPitch(plane), width / 2 * bytesPerPixel,
                 GetChromaRows(m_format, height));
    }
}
