#pragma once

#include "common/foundation/Bytes.h"
#include "graphics/image/ImageFile.h"
#include "tests/support/TestSupport.h"

#include <vector>

using Pixels = std::vector<uint32_t>;

inline void PrintTo(RgbQuad color, std::ostream* out) {
    *out << std::hex << color.ToArgb();
}

inline Pixels PixelsOf(const CImageFile& file) {
    Pixels pixels(size_t(file.GetWidth()) * file.GetHeight());
    file.CopyPixels32(pixels.data());
    return pixels;
}

// The picture as 0xAARRGGBB words, top row first.
inline Pixels PixelsOf(const CRasterImage& image) {
    CPngImageFile file;
    file.Image().CopyFrom(image);
    return PixelsOf(file);
}

// A true-colour image with an alpha plane, from the same words.
inline CRasterImage ImageOf(int width, const Pixels& pixels) {
    CPngImageFile file;
    file.CreateFromPixels(pixels.data(), width, pixels.size() / width, 32, width * 4, true);
    return file.Image();
}

// Runs ImageMagick with blank-separated arguments and returns what it writes.
inline QByteArray Magick(const QString& arguments, const QByteArray& input = {}) {
    const ToolResult result = RunTool("convert", arguments.split(' ', Qt::SkipEmptyParts), input);
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    return result.output;
}

// The pictures of a file, one after the other, as ImageMagick reads them.
inline Pixels MagickPixels(const QString& format, const QByteArray& file) {
    const QByteArray bgra = Magick(format + ":- -alpha set -auto-orient -depth 8 bgra:-", file);
    const auto* words = reinterpret_cast<const uint32_t*>(bgra.data());
    return Pixels(words, words + bgra.size() / 4);
}
