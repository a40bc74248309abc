#include "platform/font/Shaper.h"

#include <array>

namespace {

constexpr float kUnitsPerPixel = 64;

struct ScriptRun {
    qsizetype start = 0;
    qsizetype end = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
};

hb_script_t ScriptAt(QStringView text, qsizetype i) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const char32_t character = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    return hb_unicode_script(hb_unicode_funcs_get_default(), character);
}

// Digits, punctuation and marks belong to the script around them.
ScriptRun NextRun(QStringView text, qsizetype start) {
    ScriptRun run{start, start};
    for (; run.end < text.size(); ++run.end) {
        const hb_script_t script = ScriptAt(text, run.end);
        if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN)
            continue;
        if (run.script != HB_SCRIPT_COMMON && script != run.script)
            break;
        run.script = script;
    }
    return run;
}

QString WithControlsAsSpaces(QStringView text) {
    QString result = text.toString();
    for (QChar& character : result) {
        if (character.category() == QChar::Other_Control)
            character = u' ';
    }
    return result;
}

hb_feature_t Feature(hb_tag_t tag, bool enabled) {
    return {tag, enabled, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
}

void ShapeRun(hb_font_t* font, hb_buffer_t* buffer, QStringView text, const ScriptRun& run) {
    const QString characters = WithControlsAsSpaces(text.sliced(run.start, run.end - run.start));
    hb_buffer_reset(buffer);
    hb_buffer_add_utf16(buffer, characters.utf16(), static_cast<int>(characters.size()), 0, -1);
    hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    hb_buffer_set_script(buffer, run.script);
    // A glyph keeps its own character, so that a mark after a line feed does not count as another one.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    // Asked for left-to-right in a right-to-left script, HarfBuzz takes the text as already reversed and joins the
    // letters accordingly.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);

    const bool ligatures = hb_script_get_horizontal_direction(run.script) == HB_DIRECTION_RTL;
    const std::array features = {Feature(HB_TAG('k', 'e', 'r', 'n'), false),
                                 Feature(HB_TAG('l', 'i', 'g', 'a'), ligatures),
                                 Feature(HB_TAG('c', 'l', 'i', 'g'), ligatures)};
    hb_shape(font, buffer, features.data(), features.size());
}

} // namespace

std::vector<ShapedGlyph> ShapeInDisplayOrder(hb_font_t* font, QStringView text) {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(text.size());
    for (ScriptRun run = NextRun(text, 0); run.start < text.size(); run = NextRun(text, run.end)) {
        ShapeRun(font, buffer.get(), text, run);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
        for (unsigned i = 0; i < count; ++i) {
            glyphs.push_back({.index = infos[i].codepoint,
                              .character = text[run.start + infos[i].cluster].unicode(),
                              .advances = positions[i].x_advance != 0,
                              .offsetX = positions[i].x_offset / kUnitsPerPixel,
                              .offsetY = -positions[i].y_offset / kUnitsPerPixel});
        }
    }
    return glyphs;
}
