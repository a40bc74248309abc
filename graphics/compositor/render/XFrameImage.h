#pragma once

#include "media/core/XAVFrame.h"
#include "platform/system/Geometry.h"

#include <array>
#include <optional>

// The layouts in which a frame goes to the card. A planar one fits a single texture: all planes have one pitch, and
// each chroma row holds U in its first half and V from its middle on.
enum class FrameFormat { Bgra, Rgba, Uyvy, Yuyv, Planar420, Planar422P10 };
constexpr int kFrameFormatCount = 6;

std::optional<FrameFormat> PixelFormatToFrameFormat(AVPixelFormat format);
AVPixelFormat FrameFormatToPixelFormat(FrameFormat format);

// In bytes. The formats that share chroma between two pixels drop an odd last column where it would not fit.
int FrameImagePitch(FrameFormat format, int width);
int FrameImageRows(FrameFormat format, int height);
size_t FrameImageSize(FrameFormat format, CSize size);

// A frame in one of those layouts, in a buffer of FrameImageSize bytes that it does not own.
class CXFrameImage {
public:
    CXFrameImage(uint8_t* buffer, FrameFormat format, CSize size);

    // From a frame of the same format, as much as both hold.
    void CopyFrom(const CXAVFrame& frame);

private:
    FrameFormat m_format;
    CSize m_size;
    int m_pitch;
    std::array<uint8_t*, 3> m_planes{};
};
