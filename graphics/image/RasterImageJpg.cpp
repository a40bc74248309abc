// libjpeg reports errors by longjmp, so the functions that run below the reader's setjmp keep only plain locals.

#include "graphics/image/RasterImageJpg.h"

#include "graphics/image/ImageStream.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <jpeglib.h>

#include <jerror.h> // needs jpeglib.h first

namespace {

// Turns a fatal error into a jump to the recovery point, and keeps warnings off the console.
struct JpegErrorManager : jpeg_error_mgr {
    JpegErrorManager() {
        jpeg_std_error(this);
        error_exit = Exit;
        output_message = [](j_common_ptr) {};
    }

    [[noreturn]] static void Exit(j_common_ptr jpeg) {
        auto& self = *static_cast<JpegErrorManager*>(jpeg->err);
        self.format_message(jpeg, self.text);
        std::longjmp(self.recovery, 1);
    }

    std::jmp_buf recovery;
    char text[JMSG_LENGTH_MAX] = {};
};

// Feeds libjpeg from an image stream.
struct JpegStreamManager : jpeg_source_mgr {
    explicit JpegStreamManager(CImageStream& source) : jpeg_source_mgr{}, stream(source) {
        init_source = [](j_decompress_ptr jpeg) { Of(jpeg).startOfFile = true; };
        fill_input_buffer = Fill;
        skip_input_data = Skip;
        resync_to_restart = jpeg_resync_to_restart;
        term_source = [](j_decompress_ptr) {};
    }

    static JpegStreamManager& Of(j_decompress_ptr jpeg) { return *static_cast<JpegStreamManager*>(jpeg->src); }

    static boolean Fill(j_decompress_ptr jpeg) {
        static constexpr JOCTET kEndOfImage[] = {0xFF, JPEG_EOI};
        JpegStreamManager& self = Of(jpeg);
        self.next_input_byte = self.buffer;
        self.bytes_in_buffer = self.stream.Read(self.buffer, 1, sizeof self.buffer);
        if (self.bytes_in_buffer == 0) {
            if (self.startOfFile)
                ERREXIT(jpeg, JERR_INPUT_EMPTY);
            WARNMS(jpeg, JWRN_JPEG_EOF);
            self.next_input_byte = kEndOfImage;
            self.bytes_in_buffer = sizeof kEndOfImage;
        }
        self.startOfFile = false;
        return TRUE;
    }

    static void Skip(j_decompress_ptr jpeg, long count) {
        JpegStreamManager& self = Of(jpeg);
        size_t rest = std::max(count, 0L);
        while (rest > self.bytes_in_buffer) {
            rest -= self.bytes_in_buffer;
            Fill(jpeg);
        }
        self.next_input_byte += rest;
        self.bytes_in_buffer -= rest;
    }

    CImageStream& stream;
    JOCTET buffer[4096];
    bool startOfFile = true;
};

class CJpegReader {
public:
    CJpegReader(CRasterImage& image, CImageStream& stream) : m_image(image), m_source(stream) {}
    ~CJpegReader() { jpeg_destroy_decompress(&m_jpeg); }

    bool Read() {
        m_jpeg.err = &m_errors;
        if (setjmp(m_errors.recovery))
            return false;
        jpeg_create_decompress(&m_jpeg);
        m_jpeg.src = &m_source;
        jpeg_read_header(&m_jpeg, TRUE);
        return ReadPicture();
    }

    const char* ErrorText() const { return *m_errors.text ? m_errors.text : "The picture is too large"; }

private:
    bool ReadPicture() {
        // Given a denominator of 0, libjpeg-turbo doubles the picture.
        m_jpeg.scale_denom = std::max<int>(m_image.Attrs().jpegScaleDenominator, 1);
        // The size is checked before libjpeg allocates for it. A picture too large to hold is read smaller, as far
        // as the format can scale it.
        jpeg_calc_output_dimensions(&m_jpeg);
        constexpr unsigned kSmallestScale = 8;
        while (!CRasterImage::FitsDecodeLimit(m_jpeg.output_width, m_jpeg.output_height) &&
               m_jpeg.scale_denom < kSmallestScale) {
            m_jpeg.scale_denom *= 2;
            jpeg_calc_output_dimensions(&m_jpeg);
        }
        if (!m_image.CreateDecoded(m_jpeg.output_width, m_jpeg.output_height, 8 * m_jpeg.output_components, ImageFormat::Jpeg))
            return false;
        m_image.SetGreyRamp();

        jpeg_start_decompress(&m_jpeg);
        const size_t lineBytes = m_jpeg.output_width * m_jpeg.output_components;
        JSAMPARRAY line = m_jpeg.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&m_jpeg), JPOOL_IMAGE, lineBytes, 1);
        for (int y = m_image.Height() - 1; y >= 0; --y) {
            jpeg_read_scanlines(&m_jpeg, line, 1);
            StoreRow(y, {*line, lineBytes});
        }
        jpeg_finish_decompress(&m_jpeg);
        return true;
    }

    void StoreRow(int y, std::span<uint8_t> line) {
        if (m_jpeg.output_components == 4) {
            for (int x = 0; x < m_image.Width(); ++x) {
                const uint8_t* cmyk = &line[4 * x];
                const int k = cmyk[3];
                m_image.SetPixelColor(x, y, RgbQuad::FromRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255));
            }
            return;
        }
        if (m_jpeg.output_components == 3)
            m_image.SwapRedBlue(line);
        std::memcpy(m_image.RowAddress(y), line.data(), std::min<size_t>(line.size(), m_image.EffectiveWidth()));
    }

    CRasterImage& m_image;
    JpegErrorManager m_errors;
    JpegStreamManager m_source;
    jpeg_decompress_struct m_jpeg{};
};

} // namespace

bool CRasterImageJpg::Decode(CImageStream& stream) {
    BeginDecode();
    CJpegReader reader(*this, stream);
    return reader.Read() || Fail(reader.ErrorText());
}
