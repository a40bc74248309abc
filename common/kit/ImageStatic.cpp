#include "common/kit/ImageStatic.h"

#include "common/kit/Drawing.h"
#include "graphics/image/ImageFile.h"
#include "graphics/image/Pixels32.h"

CBitmap LoadBitmapFile(const QString& path) {
    const std::unique_ptr<CImageFile> file = LoadImageFile(path);
    const Pixels32Ptr pixels(file ? AllocatePixels32(file->GetWidth(), file->GetHeight()) : nullptr);
    if (!pixels)
        return {};
    file->CopyPixels32(pixels.get());
    return CBitmap::FromPixels(pixels.get(), file->GetWidth(), file->GetHeight(), file->GetWidth() * 4,
                               CBitmap::Alpha::Straight);
}

bool CImageStatic::LoadFile(const QString& path) {
    return Take(LoadBitmapFile(path));
}

bool CImageStatic::SetPixels(std::span<const uint8_t> pixels, int width, int height, int bitsPerPixel, int bytesPerLine,
                             bool bottomUp) {
    return Take(BitmapFromRows(pixels, width, height, bitsPerPixel, bytesPerLine, bottomUp));
}

bool CImageStatic::Take(const CBitmap& picture) {
    if (!picture.IsNull())
        SetPicture(picture);
    return !picture.IsNull();
}
