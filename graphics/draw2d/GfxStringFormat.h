#pragma once

#include "graphics/draw2d/GfxTypes.h"

enum class GfxStringAlignment : uint32_t { Near = 0, Center = 1, Far = 2 };

constexpr uint32_t kGfxStringRightToLeft = 1; // the only flag that the layout reads

// Layout options. Only the right-to-left flag and the alignment have an effect; the rest is kept for the caller.
// A plain value, so a local one serves wherever a handle is asked for.
struct GfxStringFormat {
    uint32_t flags = 0;
    GfxStringAlignment alignment = GfxStringAlignment::Near;
    GfxStringAlignment lineAlignment = GfxStringAlignment::Near;
    uint32_t trimming = 1;
    uint32_t digitSubstitution = 0;
    uint32_t hotkeyPrefix = 0;
    uint16_t language = 0;
    uint32_t lastWord = 0;
};

GfxStatus GfxCreateStringFormat(uint32_t flags, uint16_t language, GfxStringFormat** format);
GfxStatus GfxCloneStringFormat(const GfxStringFormat* source, GfxStringFormat** format);
GfxStatus GfxDeleteStringFormat(GfxStringFormat* format);

// Lend the calling thread's shared formats, reset at every call. They cannot be deleted.
GfxStatus GfxStringFormatGenericDefault(GfxStringFormat** format);
GfxStatus GfxStringFormatGenericTypographic(GfxStringFormat** format);

GfxStatus GfxSetStringFormatFlags(GfxStringFormat* format, uint32_t flags);
GfxStatus GfxGetStringFormatFlags(const GfxStringFormat* format, uint32_t* flags);
GfxStatus GfxSetStringFormatAlign(GfxStringFormat* format, GfxStringAlignment alignment);
GfxStatus GfxGetStringFormatAlign(const GfxStringFormat* format, GfxStringAlignment* alignment);
GfxStatus GfxSetStringFormatLineAlign(GfxStringFormat* format, GfxStringAlignment alignment);
GfxStatus GfxGetStringFormatLineAlign(const GfxStringFormat* format, GfxStringAlignment* alignment);
GfxStatus GfxSetStringFormatTrimming(GfxStringFormat* format, uint32_t trimming);
GfxStatus GfxGetStringFormatTrimming(const GfxStringFormat* format, uint32_t* trimming);
GfxStatus GfxSetStringFormatHotkeyPrefix(GfxStringFormat* format, uint32_t prefix);
GfxStatus GfxGetStringFormatHotkeyPrefix(const GfxStringFormat* format, uint32_t* prefix);
GfxStatus GfxSetStringFormatDigitSubstitution(GfxStringFormat* format, uint16_t language, uint32_t method);
// Either out-parameter may be null.
GfxStatus GfxGetStringFormatDigitSubstitution(const GfxStringFormat* format, uint16_t* language, uint32_t* method);
GfxStatus GfxGetStringFormatLastWord(const GfxStringFormat* format, uint32_t* value);
