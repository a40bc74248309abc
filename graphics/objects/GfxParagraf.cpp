#include "graphics/objects/GfxParagraf.h"

#include "graphics/draw2d/GfxRef.h"
#include "graphics/objects/Fields.h"

namespace {

constexpr char kPlaceholder[] = "The quick red fox jumps over a lazy dog";
constexpr char kText[] = "TEXT";
constexpr FieldKey kFont{.node = "TxtStyl"};

} // namespace

CGfxParagraf::CGfxParagraf() : CGfxObject(GfxObjectType::Paragraf), m_text(kPlaceholder) {
    InitStyle(6, kGfxTextColor);
}

void CGfxParagraf::SetText(const QString& text) {
    if (text != m_text)
        Change(m_text, text);
}

bool CGfxParagraf::IsPlaceholderText() const {
    return m_text == kPlaceholder;
}

void CGfxParagraf::LoadExternalText(const QString& folder) {
    if (const auto text = m_source.Read(folder))
        SetText(*text);
}

void CGfxParagraf::SetFont(const CGfxFontStyle& font, uint32_t mask) {
    m_font.AssignMasked(font, mask);
    MarkChanged();
}

void CGfxParagraf::SetAlign(GfxTextAlign align) {
    if (align != m_align)
        Change(m_align, align);
}

void CGfxParagraf::SetTagValue(const QString& name, const QString& value) {
    if (HasTag(name))
        Change(m_text, value);
}

void CGfxParagraf::BuildPath(GfxPath* path) const {
    const GfxRectF layout{0, 0, m_font.widthScale > 0 ? m_rect.width / m_font.widthScale : m_rect.width, m_rect.height};
    if (m_text.isEmpty() || !HasArea(layout))
        return;
    const GfxStringFormat format{.alignment = static_cast<GfxStringAlignment>(m_align)};
    GfxAddPathString(path, m_text, GfxFontRef(m_font.face, m_font.size, m_font.style), layout, &format);
    GfxClosePathFigure(path);
    const GfxMatrix matrix = m_font.GetShapeTransform(GetPosition());
    GfxTransformPath(path, &matrix);
}

void CGfxParagraf::CopyFrom(const CGfxObject& other) {
    CGfxObject::CopyFrom(other);
    if (const auto* paragraph = SameKind<CGfxParagraf>(other)) {
        m_text = paragraph->m_text;
        m_font = paragraph->m_font;
        m_align = paragraph->m_align;
        m_rightToLeft = paragraph->m_rightToLeft;
        m_source = paragraph->m_source;
    }
}

void CGfxParagraf::ParagraphFields(const auto& fields, auto& paragraph) {
    fields.Optional({"StrAlgn", "TAlign"}, paragraph.m_align);
    fields.Optional({"RLo", "TxtRLOrder"}, paragraph.m_rightToLeft);
    fields.Nested({}, paragraph.m_source);
}

void CGfxParagraf::Load(const CFieldReader& in) {
    CGfxObject::Load(in);
    in.Nested(kFont, m_font);
    in.Content(kText, m_text, kPlaceholder);
    ParagraphFields(in, *this);
    m_text = m_source.ReadAfterLoad(in.Folder()).value_or(m_text);
    ClearDirty();
}

void CGfxParagraf::Save(const CFieldWriter& out) const {
    CGfxObject::Save(out);
    out.Nested(kFont, m_font);
    if (!m_source.IsExternal())
        out.Content(kText, m_text, kPlaceholder);
    ParagraphFields(out, *this);
}
