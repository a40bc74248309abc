#pragma once

#include "graphics/image/RasterColors.h"
#include "graphics/image/RasterImage.h"
#include "graphics/image/Resample.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <memory>
#include <span>

class CDC;

// How the rest of the system reads and writes pictures: one subclass for each format, each owning that format's
// codec image. Every format is read; only PNG is written. Used by one thread at a time.
class CImageFile {
public:
    virtual ~CImageFile();

    // A file that cannot be opened leaves the picture as it was; one that cannot be decoded leaves it as far as the
    // codec got. LoadA and SaveA take the path in the system code page.
    bool LoadW(const QString& path);
    bool LoadA(const char* path) { return LoadW(QString::fromLocal8Bit(path)); }
    // Closes the file, whatever the outcome.
    bool LoadFile(FILE* file);
    bool LoadMemory(std::span<const uint8_t> block);
    // The compiled-in file <type>/<name>.* of whichever folder has one: playout/resources/IMG/139.png is "IMG", 139.
    bool LoadResource(const QString& type, const QString& name);
    bool LoadResourceId(const QString& type, int id) { return LoadResource(type, QString::number(id & 0xFFFF)); }

    // An existing file is replaced only by a completely written one.
    bool SaveW(const QString& path);
    bool SaveA(const char* path) { return SaveW(QString::fromLocal8Bit(path)); }
    // Closes the file, whatever the outcome.
    bool SaveFile(FILE* file);
    // The file's bytes; empty on failure.
    QByteArray EncodeToMemory();

    // From 1, 4 or 8 bits (grey), 24 (BGR) or 32 (BGRA). The first source row is the top one when reverseRows is set,
    // else the bottom one.
    bool CreateFromPixels(const void* pixels, int width, int height, int bitsPerPixel, int bytesPerLine,
                          bool reverseRows);
    // Writes width x height pixels as Pixels32.h describes them.
    void CopyPixels32(uint32_t* destination) const { CopyPixels32Rect(destination, 0, 0, GetWidth(), GetHeight()); }
    // Fills a top-down buffer of width x height from the block whose lower-left corner is (x, y), with y counted from
    // the picture's BOTTOM line. A side below 1 is the picture's; what the picture does not cover is left untouched.
    void CopyPixels32Rect(uint32_t* destination, int x, int y, int width, int height) const;

    bool HasPixels() const { return m_image->HasPixels(); }
    int GetWidth() const { return m_image->Width(); }
    int GetHeight() const { return m_image->Height(); }
    int BitsPerPixel() const { return m_image->BitsPerPixel(); }
    std::span<const uint8_t> DibBlock() const { return m_image->DibBlock(); }
    size_t DibSize() const { return m_image->DibSize(); }
    const QString& LastErrorText() const { return m_image->LastError(); }
    CRasterImage& Image() { return *m_image; }
    const CRasterImage& Image() const { return *m_image; }

    // See DrawMaskedToDC.
    bool DrawKeyed(CDC& dc, int x, int y, int width = -1, int height = -1) const;

    bool Resample(int width, int height, ResampleMode mode) { return ::Resample(*m_image, width, height, mode); }
    bool WidenBitDepth(int bitCount) { return ::WidenBitDepth(*m_image, bitCount); }
    void CopyFromFile(const CImageFile& other) { m_image->CopyFrom(*other.m_image); }
    void Release() { m_image->Destroy(); }

protected:
    explicit CImageFile(std::unique_ptr<CRasterImage> image);

private:
    std::unique_ptr<CRasterImage> m_image;
};

class CBmpImageFile final : public CImageFile {
public:
    CBmpImageFile();
};

class CGifImageFile final : public CImageFile {
public:
    CGifImageFile();
};

class CJpgImageFile final : public CImageFile {
public:
    CJpgImageFile();
    void SetJpegQuality(uint8_t quality) { Image().Attrs().quality = quality; }
};

class CPngImageFile final : public CImageFile {
public:
    CPngImageFile();
};

class CTgaImageFile final : public CImageFile {
public:
    CTgaImageFile();
};

// Reads a .png, .jpg, .tga, .gif or .bmp file, by its extension in any case. Null for any other or on failure.
std::unique_ptr<CImageFile> LoadImageFile(const QString& path);
