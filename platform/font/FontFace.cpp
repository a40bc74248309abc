#include "platform/font/FontFace.h"

#include "platform/font/FontCatalog.h"
#include "platform/font/Shaper.h"
#include "platform/font/TextOrder.h"

#include <cmath>
#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <freetype/ftsynth.h>
#include <hb-ft.h>
#include <map>
#include <mutex>

namespace {

constexpr float kUnitsPerPixel = 64;

int WholePixels(FT_Pos units) {
    return static_cast<int>(std::lround(units / kUnitsPerPixel));
}

using Outline = std::vector<OutlineVertex>;

int Append(void* outline, OutlineCommand command, std::initializer_list<const FT_Vector*> points) {
    for (const FT_Vector* point : points)
        static_cast<Outline*>(outline)->push_back({point->x / kUnitsPerPixel, -point->y / kUnitsPerPixel, command});
    return 0;
}

void CloseContour(Outline& outline) {
    if (!outline.empty())
        outline.push_back({.command = OutlineCommand::Close});
}

Outline Decompose(FT_Outline& source) {
    static constexpr FT_Outline_Funcs kCallbacks = {
        .move_to =
            [](const FT_Vector* to, void* outline) {
                CloseContour(*static_cast<Outline*>(outline));
                return Append(outline, OutlineCommand::Move, {to});
            },
        .line_to = [](const FT_Vector* to, void* outline) { return Append(outline, OutlineCommand::Line, {to}); },
        .conic_to =
            [](const FT_Vector* control, const FT_Vector* to, void* outline) {
                return Append(outline, OutlineCommand::Quadratic, {control, to});
            },
        .cubic_to =
            [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* outline) {
                return Append(outline, OutlineCommand::Cubic, {first, second, to});
            },
    };
    Outline outline;
    if (FT_Outline_Decompose(&source, &kCallbacks, &outline) != 0)
        return {};
    CloseContour(outline);
    return outline;
}

} // namespace

// A FreeType library of its own lets faces be opened and used on different threads without a common lock.
struct CFontFace::Engine {
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library{nullptr, FT_Done_FreeType};
    FT_Face face = nullptr; // goes with the library
    std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> font{nullptr, hb_font_destroy};
    bool synthesiseBold = false;
    bool synthesiseItalic = false;

    bool Load(const QString& family, bool bold, bool italic) {
        const std::optional<FontFile> file = FindFontFile(family, bold, italic);
        FT_Library created = nullptr;
        if (!file || FT_Init_FreeType(&created) != 0)
            return false;
        library.reset(created);
        if (FT_New_Face(created, file->path.constData(), file->index, &face) != 0 || !FT_IS_SCALABLE(face))
            return false;
        synthesiseBold = bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
        synthesiseItalic = italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
        return true;
    }
};

CFontFace::CFontFace(std::unique_ptr<Engine> engine) : m_engine(std::move(engine)) {}

CFontFace::~CFontFace() = default;

std::unique_ptr<CFontFace> CFontFace::Open(const QString& family, int pixelHeight, bool bold, bool italic) {
    if (pixelHeight < 1 || pixelHeight > kMaxPixelHeight)
        return nullptr;
    auto engine = std::make_unique<Engine>();
    if (!engine->Load(family, bold, italic) || FT_Set_Pixel_Sizes(engine->face, 0, pixelHeight) != 0)
        return nullptr;
    // Symbol fonts have no Unicode table, and FreeType then selects none.
    if (!engine->face->charmap)
        FT_Select_Charmap(engine->face, FT_ENCODING_MS_SYMBOL);
    engine->font.reset(hb_ft_font_create(engine->face, nullptr));
    return std::unique_ptr<CFontFace>(new CFontFace(std::move(engine)));
}

std::optional<FaceMetrics> CFontFace::Measure(const QString& family) {
    static std::mutex mutex;
    // Never destroyed: threads of other static objects may still lay out text while the process ends.
    static auto& known = *new std::map<QString, FaceMetrics>;
    {
        const std::lock_guard lock(mutex);
        if (const auto found = known.find(family); found != known.end())
            return found->second;
    }

    Engine engine;
    if (!engine.Load(family, false, false))
        return std::nullopt;
    const FT_FaceRec& face = *engine.face;
    FaceMetrics metrics{face.units_per_EM, std::abs(face.ascender), std::abs(face.descender)};
    metrics.lineGap = std::max(0, face.height - metrics.ascent - metrics.descent);

    const std::lock_guard lock(mutex);
    return known[family] = metrics;
}

std::optional<GlyphShape> CFontFace::LoadGlyph(uint32_t index) {
    FT_Face face = m_engine->face;
    // Hinting can fail on a faulty font program or at an extreme size.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0 &&
        FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
        return std::nullopt;
    if (m_engine->synthesiseBold)
        FT_GlyphSlot_Embolden(face->glyph);
    if (m_engine->synthesiseItalic)
        FT_GlyphSlot_Oblique(face->glyph);
    return GlyphShape{Decompose(face->glyph->outline), WholePixels(face->glyph->advance.x)};
}

int CFontFace::GetKerning(uint32_t left, uint32_t right) {
    FT_Vector kerning{};
    return FT_Get_Kerning(m_engine->face, left, right, FT_KERNING_UNFITTED, &kerning) == 0 ? WholePixels(kerning.x) : 0;
}

std::vector<ShapedGlyph> CFontFace::ShapeString(QStringView text, bool rightToLeft) {
    return ShapeStringLogical(ReorderForDisplay(text, rightToLeft));
}

std::vector<ShapedGlyph> CFontFace::ShapeStringLogical(QStringView text) {
    return ShapeInDisplayOrder(m_engine->font.get(), text);
}
