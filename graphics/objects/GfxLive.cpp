#include "graphics/objects/GfxLive.h"

#include "common/foundation/Format.h"
#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxPainting.h"

namespace {

constexpr FieldKey kInput{"InpNo", "InpNo"};

void SourceCropFields(const auto& fields, auto& crop) {
    fields.Optional({"CrL", "CrL"}, crop.left);
    fields.Optional({"CrT", "CrT"}, crop.top);
    fields.Optional({"CrR", "CrR"}, crop.right);
    fields.Optional({"CrB", "CrB"}, crop.bottom);
}

} // namespace

void CGfxLive::Draw(GfxGraphics* graphics) {
    const GfxRectF window = GetWindow();
    DrawEditorFrame(graphics, window, kFrameColor);
    const GfxFontRef font("Arial", 12, kGfxFontBold | kGfxFontItalic, GfxUnit::Point);
    GfxDrawString(graphics, Format("Live %d", int64_t{m_input} + 1), font, {window.x, window.y, 0, 0}, nullptr,
                  GfxBrushRef::Solid(kFrameColor));
}

void CGfxLive::CopyFrom(const CGfxObject& other) {
    CGfxVideoWindow::CopyFrom(other);
    if (const auto* live = SameKind<CGfxLive>(other)) {
        m_input = live->m_input;
        m_sourceCrop = live->m_sourceCrop;
    }
}

void CGfxLive::LoadStyle(const CFieldReader& in) {
    in.Optional(kInput, ShortNumber{m_input});
    SourceCropFields(in, m_sourceCrop);
    LoadWindow(in);
}

void CGfxLive::SaveStyle(const CFieldWriter& out) const {
    if (out.IsXml() || m_input > 0)
        out.Optional(kInput, ShortNumber{m_input});
    SourceCropFields(out, m_sourceCrop);
    SaveWindow(out);
}
