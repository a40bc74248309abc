#include "graphics/draw2d/GfxStringFormat.h"

#include "graphics/draw2d/HandleAccess.h"

namespace {

constexpr GfxStringFormat kTypographicValues{.flags = 0x6004, .trimming = 0};

// One set for each thread, because lending a format also resets it.
thread_local GfxStringFormat g_genericDefault;
thread_local GfxStringFormat g_genericTypographic;

GfxStatus Lend(GfxStringFormat& shared, const GfxStringFormat& values, GfxStringFormat** format) {
    shared = values;
    return IfGiven([&] { *format = &shared; }, format);
}

} // namespace

GfxStatus GfxCreateStringFormat(uint32_t flags, uint16_t language, GfxStringFormat** format) {
    return NewHandle({.flags = flags, .language = language}, format);
}

GfxStatus GfxCloneStringFormat(const GfxStringFormat* source, GfxStringFormat** format) {
    return CopyHandle(source, format);
}

GfxStatus GfxDeleteStringFormat(GfxStringFormat* format) {
    const bool lent = format == &g_genericDefault || format == &g_genericTypographic;
    return lent ? GfxStatus::InvalidArgument : DeleteHandle(format);
}

GfxStatus GfxStringFormatGenericDefault(GfxStringFormat** format) {
    return Lend(g_genericDefault, {}, format);
}

GfxStatus GfxStringFormatGenericTypographic(GfxStringFormat** format) {
    return Lend(g_genericTypographic, kTypographicValues, format);
}

GfxStatus GfxSetStringFormatFlags(GfxStringFormat* format, uint32_t flags) {
    return WriteField(format, &GfxStringFormat::flags, flags);
}

GfxStatus GfxGetStringFormatFlags(const GfxStringFormat* format, uint32_t* flags) {
    return ReadField(format, &GfxStringFormat::flags, flags);
}

GfxStatus GfxSetStringFormatAlign(GfxStringFormat* format, GfxStringAlignment alignment) {
    return WriteField(format, &GfxStringFormat::alignment, alignment);
}

GfxStatus GfxGetStringFormatAlign(const GfxStringFormat* format, GfxStringAlignment* alignment) {
    return ReadField(format, &GfxStringFormat::alignment, alignment);
}

GfxStatus GfxSetStringFormatLineAlign(GfxStringFormat* format, GfxStringAlignment alignment) {
    return WriteField(format, &GfxStringFormat::lineAlignment, alignment);
}

GfxStatus GfxGetStringFormatLineAlign(const GfxStringFormat* format, GfxStringAlignment* alignment) {
    return ReadField(format, &GfxStringFormat::lineAlignment, alignment);
}

GfxStatus GfxSetStringFormatTrimming(GfxStringFormat* format, uint32_t trimming) {
    return WriteField(format, &GfxStringFormat::trimming, trimming);
}

GfxStatus GfxGetStringFormatTrimming(const GfxStringFormat* format, uint32_t* trimming) {
    return ReadField(format, &GfxStringFormat::trimming, trimming);
}

GfxStatus GfxSetStringFormatHotkeyPrefix(GfxStringFormat* format, uint32_t prefix) {
    return WriteField(format, &GfxStringFormat::hotkeyPrefix, prefix);
}

GfxStatus GfxGetStringFormatHotkeyPrefix(const GfxStringFormat* format, uint32_t* prefix) {
    return ReadField(format, &GfxStringFormat::hotkeyPrefix, prefix);
}

GfxStatus GfxSetStringFormatDigitSubstitution(GfxStringFormat* format, uint16_t language, uint32_t method) {
    if (!format)
        return GfxStatus::InvalidArgument;
    format->language = language;
    format->digitSubstitution = method;
    return GfxStatus::Ok;
}

GfxStatus GfxGetStringFormatDigitSubstitution(const GfxStringFormat* format, uint16_t* language, uint32_t* method) {
    if (!format)
        return GfxStatus::InvalidArgument;
    if (language)
        *language = format->language;
    if (method)
        *method = format->digitSubstitution;
    return GfxStatus::Ok;
}

GfxStatus GfxGetStringFormatLastWord(const GfxStringFormat* format, uint32_t* value) {
    return ReadField(format, &GfxStringFormat::lastWord, value);
}
