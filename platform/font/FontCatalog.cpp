#include "platform/font/FontCatalog.h"

#include <fontconfig/fontconfig.h>
#include <memory>
#include <mutex>

namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// The configuration is loaded by whichever thread asks first; the others wait instead of loading it too.
std::mutex g_catalogMutex;

Pattern OutlineFonts() {
    Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    return pattern;
}

const char* TextOf(const FcPattern* font, const char* property) {
    FcChar8* text = nullptr;
    return FcPatternGetString(font, property, 0, &text) == FcResultMatch ? reinterpret_cast<char*>(text) : nullptr;
}

} // namespace

std::optional<FontFile> FindFontFile(const QString& family, bool bold, bool italic) {
    const std::lock_guard lock(g_catalogMutex);
    const Pattern request = OutlineFonts();
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcPatternAddInteger(request.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());

    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, request.get(), &result), FcPatternDestroy);
    const char* path = match ? TextOf(match.get(), FC_FILE) : nullptr;
    if (!path)
        return std::nullopt;

    FontFile file{path};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
    return file;
}
