// libpng reports errors by longjmp. Whatever has a destructor is therefore a member of the reader or the writer, and
// the functions that run below their setjmp keep only plain locals.

#include "graphics/image/RasterImagePng.h"

#include "graphics/image/ImageStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <png.h>
#include <vector>

namespace {

using PngErrorText = std::array<char, 256>;

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto& text = *static_cast<PngErrorText*>(png_get_error_ptr(png));
    qstrncpy(text.data(), message, text.size());
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

CImageStream& StreamOf(png_structp png) {
    return *static_cast<CImageStream*>(png_get_io_ptr(png));
}

void OnRead(png_structp png, png_bytep data, size_t length) {
    if (!StreamOf(png).ReadAll({data, length}))
        png_error(png, "Unexpected end of file");
}

void OnWrite(png_structp png, png_bytep data, size_t length) {
    if (StreamOf(png).Write(data, 1, length) != length)
        png_error(png, "Write error");
}

void OnFlush(png_structp png) {
    if (!StreamOf(png).Flush())
        png_error(png, "Write error");
}

// From the last pixel to the first, so that no unread input is overwritten.
void WidenTwoBitRow(uint8_t* row, int width) {
    for (int x = width - 1; x >= 0; --x) {
        const int index = row[x / 4] >> (6 - 2 * (x % 4)) & 3;
        const int shift = x % 2 ? 0 : 4;
        row[x / 2] = (row[x / 2] & ~(0x0F << shift)) | index << shift;
    }
}

class CPngReader {
public:
    explicit CPngReader(CRasterImage& image)
        : m_image(image), m_png(png_create_read_struct(PNG_LIBPNG_VER_STRING, &m_error, OnError, OnWarning)),
          m_info(png_create_info_struct(m_png)) {}
    ~CPngReader() { png_destroy_read_struct(&m_png, &m_info, nullptr); }

    bool Read(CImageStream& stream) {
        if (!m_info)
            return false;
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_set_read_fn(m_png, &stream, OnRead);
        png_read_info(m_png, m_info);
        return ReadPicture();
    }

    const char* ErrorText() const { return m_error.data(); }

private:
    bool ReadPicture() {
        m_colorType = png_get_color_type(m_png, m_info);
        m_pixelDepth = png_get_bit_depth(m_png, m_info) * png_get_channels(m_png, m_info);
        CreateImage();
        ReadBackground();
        ReadResolution();
        ReadPalette();
        ReadPaletteAlpha();
        RequestStoredLayout();

        const int passes = png_set_interlace_handling(m_png);
        m_image.SetCodecOption(passes > 1 ? CRasterImagePng::kInterlaced : 0, ImageFormat::Png);
        png_read_update_info(m_png, m_info);
        m_row.resize(std::max(png_get_rowbytes(m_png, m_info), size_t(m_image.Width()) * 4));
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = m_image.Height() - 1; y >= 0; --y) {
                if (m_image.Escape())
                    return false;
                ReadRow(y, pass == 0, pass == passes - 1);
            }
        }
        png_read_end(m_png, m_info);
        return true;
    }

    void CreateImage() {
        const bool keepsAlpha =
            m_colorType == PNG_COLOR_TYPE_RGBA || (m_colorType == PNG_COLOR_TYPE_GRAY_ALPHA && m_pixelDepth == 32);
        if (!m_image.CreateDecoded(png_get_image_width(m_png, m_info), png_get_image_height(m_png, m_info),
                            m_pixelDepth == 16 ? 8 : m_pixelDepth, ImageFormat::Png) ||
            (keepsAlpha && !m_image.CreateAlpha()))
            png_error(m_png, "The picture is too large");
    }

    void ReadBackground() {
        png_color_16p background = nullptr;
        png_get_bKGD(m_png, m_info, &background);
        if (m_pixelDepth == 32) {
            if (background)
                m_image.SetTransparentColor(RgbQuad::FromRgb(background->red, background->green, background->blue));
        } else if (m_colorType != PNG_COLOR_TYPE_PALETTE) { // a palette keeps its own colours
            constexpr png_color_16 kDefault{.index = 0, .red = 192, .green = 192, .blue = 192, .gray = 0};
            if (background)
                png_set_background(m_png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
            else
                png_set_background(m_png, &kDefault, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
        }
    }

    void ReadResolution() {
        png_uint_32 x = 0;
        png_uint_32 y = 0;
        int unit = PNG_RESOLUTION_UNKNOWN;
        png_get_pHYs(m_png, m_info, &x, &y, &unit);
        if (unit != PNG_RESOLUTION_UNKNOWN && unit != PNG_RESOLUTION_METER)
            return;
        const double toDpi = unit == PNG_RESOLUTION_METER ? 0.0254 : 1.0;
        m_image.SetResolutionX(std::lround(x * toDpi));
        m_image.SetResolutionY(std::lround(y * toDpi));
    }

    void ReadPalette() {
        constexpr uint8_t kTwoBitGreys[] = {0, 85, 170, 255};
        png_colorp colors = nullptr;
        int count = 0;
        if (png_get_PLTE(m_png, m_info, &colors, &count))
            m_image.SetPaletteRgb({reinterpret_cast<const uint8_t*>(colors), count * sizeof(png_color)});
        else if (m_pixelDepth == 2)
            m_image.SetPaletteChannels(kTwoBitGreys);
        else
            m_image.SetGreyRamp();
    }

    void ReadPaletteAlpha() {
        png_bytep alphas = nullptr;
        int count = 0;
        if (m_colorType != PNG_COLOR_TYPE_PALETTE || !png_get_tRNS(m_png, m_info, &alphas, &count, nullptr) || !count)
            return;
        if (count == 1 && alphas[0] == 0) {
            m_image.SetTransparentIndex(0);
            return;
        }
        m_image.Attrs().alphaPaletteEnabled = true;
        for (int i = 0; i < m_image.ColoursUsed(); ++i)
            m_image.SetPaletteEntry(i, m_image.PaletteEntry(i).WithAlpha(i < count ? alphas[i] : 255));
    }

    void RequestStoredLayout() {
        png_set_strip_16(m_png);
        if (m_image.HasAlpha()) {
            if (m_colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
                png_set_gray_to_rgb(m_png);
            png_set_filler(m_png, 0xFF, PNG_FILLER_AFTER);
        }
        if (m_colorType & PNG_COLOR_MASK_COLOR)
            png_set_bgr(m_png);
    }

    // Each pass of an interlaced file adds pixels to what the earlier ones left in the row.
    void ReadRow(int y, bool firstPass, bool lastPass) {
        if (m_image.HasAlpha()) {
            if (!firstPass)
                m_image.GetRowBgra(y, m_row.data());
            png_read_row(m_png, m_row.data(), nullptr);
            m_image.SetRowBgra(y, m_row.data());
            return;
        }
        std::memcpy(m_row.data(), m_image.RowAddress(y), m_image.EffectiveWidth());
        png_read_row(m_png, m_row.data(), nullptr);
        if (m_pixelDepth == 2 && lastPass)
            WidenTwoBitRow(m_row.data(), m_image.Width());
        std::memcpy(m_image.RowAddress(y), m_row.data(), m_image.EffectiveWidth());
    }

    CRasterImage& m_image;
    PngErrorText m_error{};
    png_structp m_png;
    png_infop m_info;
    int m_colorType = 0;
    int m_pixelDepth = 0; // in the file
    std::vector<uint8_t> m_row;
};

class CPngWriter {
public:
    explicit CPngWriter(const CRasterImage& image)
        : m_image(image), m_png(png_create_write_struct(PNG_LIBPNG_VER_STRING, &m_error, OnError, OnWarning)),
          m_info(png_create_info_struct(m_png)),
          m_rgba(image.HasAlpha() || (image.IsTransparent() && !image.HasPalette())) {}
    ~CPngWriter() { png_destroy_write_struct(&m_png, &m_info); }

    bool Write(CImageStream& stream) {
        if (!m_info)
            return false;
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_set_write_fn(m_png, &stream, OnWrite, OnFlush);
        WriteHeader();
        WriteRows();
        png_write_end(m_png, m_info);
        return true;
    }

    const char* ErrorText() const { return m_error.data(); }

private:
    void WriteHeader() {
        const bool indexed = m_image.HasPalette() && !m_rgba;
        const int colorType = indexed ? PNG_COLOR_TYPE_PALETTE : m_rgba ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
        const bool interlaced = m_image.CodecOption(ImageFormat::Png) == CRasterImagePng::kInterlaced;
        png_set_IHDR(m_png, m_info, m_image.Width(), m_image.Height(), indexed ? m_image.BitCount() : 8, colorType,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                     PNG_FILTER_TYPE_BASE);

        const RgbQuad color = m_image.IsTransparent() ? m_image.StoredTransparentColor() : RgbQuad::FromGrey(255);
        const png_color_16 background{.index = 0, .red = color.red, .green = color.green, .blue = color.blue};
        png_set_bKGD(m_png, m_info, &background);
        png_set_pHYs(m_png, m_info, m_image.PixelsPerMetreX(), m_image.PixelsPerMetreY(), PNG_RESOLUTION_METER);
        if (indexed)
            SetPalette();
        png_write_info(m_png, m_info);
    }

    void SetPalette() {
        png_color colors[PNG_MAX_PALETTE_LENGTH];
        png_byte alphas[PNG_MAX_PALETTE_LENGTH];
        const int count = PaletteLength();
        for (int i = 0; i < count; ++i) {
            const RgbQuad entry = m_image.PaletteEntry(i);
            colors[i] = {entry.red, entry.green, entry.blue};
            alphas[i] = entry.alpha;
        }
        png_set_PLTE(m_png, m_info, colors, count);

        constexpr png_byte kTransparent = 0;
        if (m_image.Attrs().alphaPaletteEnabled)
            png_set_tRNS(m_png, m_info, alphas, count, nullptr);
        else if (m_image.TransparentIndex() == 0)
            png_set_tRNS(m_png, m_info, &kTransparent, 1, nullptr);
    }

    // Unused entries are worth leaving out only of a small picture.
    int PaletteLength() const {
        constexpr int kSmallPicture = 0x10000;
        if (m_image.ColoursUsed() <= 2 || m_image.Width() * m_image.Height() >= kSmallPicture)
            return m_image.ColoursUsed();
        uint8_t largest = 0;
        for (int y = 0; y < m_image.Height(); ++y) {
            for (int x = 0; x < m_image.Width(); ++x)
                largest = std::max(largest, m_image.PixelIndexUnchecked(x, y));
        }
        return largest + 1;
    }

    void WriteRows() {
        png_set_bgr(m_png);
        m_row.resize(m_image.Width());
        for (int passes = png_set_interlace_handling(m_png); passes > 0; --passes) {
            for (int y = m_image.Height() - 1; y >= 0; --y)
                png_write_row(m_png, m_rgba ? BgraRow(y) : m_image.RowAddress(y));
        }
    }

    const uint8_t* BgraRow(int y) {
        for (int x = 0; x < m_image.Width(); ++x) {
            const int alpha = m_image.HasAlpha() ? m_image.AlphaAtUnchecked(x, y) : 255;
            const bool keyedOut = !m_image.HasPalette() && m_image.IsKeyedOut(x, y);
            const int scaled = keyedOut ? 0 : m_image.Attrs().alphaMaximum * alpha / 255;
            m_row[x] = m_image.PixelColorUnchecked(x, y).WithAlpha(scaled);
        }
        return reinterpret_cast<const uint8_t*>(m_row.data());
    }

    const CRasterImage& m_image;
    PngErrorText m_error{};
    png_structp m_png;
    png_infop m_info;
    const bool m_rgba;
    std::vector<RgbQuad> m_row;
};

} // namespace

bool CRasterImagePng::Decode(CImageStream& stream) {
    BeginDecode();
    CPngReader reader(*this);
    return reader.Read(stream) || Fail(reader.ErrorText());
}

bool CRasterImagePng::Encode(CImageStream& stream) {
    if (!HasPixels())
        return false;
    if (HasPalette() && TransparentIndex() > 0 && TransparentIndex() < ColoursUsed())
        MoveTransparentEntryToFront();
    CPngWriter writer(*this);
    return writer.Write(stream) || Fail(writer.ErrorText());
}
