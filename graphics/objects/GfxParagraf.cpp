#include "graphics/objects/GfxParagraf.h"

#include "graphics/draw2d/GfxGraphics.h"
#include "graphics/draw2d/GfxRef.h"
#include "graphics/objects/Fields.h"

namespace {

constexpr char kPlaceholder[] = "The quick red fox jumps over a lazy dog";
constexpr char kText[] = "TEXT";
constexpr FieldKey kFont{.node = "TxtStyl"};

// The text up to the end of a line behind which nothing fits in the box, so that a text of any length costs what
// shows of it. Lines are laid out and shaped each on its own, so that prefix shows as the whole text would.
QStringView GetFittingPart(QStringView text, const GfxFontRef& font, const GfxRectF& layout,
                           const GfxStringFormat& format) {
    constexpr qsizetype kFirstLines = 64;
    qsizetype end = 0;
    for (qsizetype lines = kFirstLines;; lines *= 2) {
        for (qsizetype count = 0; count < lines && end < text.size(); ++count) {
            end = text.indexOf(u'\n', end);
            end = end < 0 ? text.size() : end + 1;
        }
        if (end == text.size())
            return text;
        int fitted = 0;
        GfxMeasureText(text.first(end), font, layout, &format, nullptr, &fitted, nullptr);
        if (fitted < end)
            return text.first(end);
    }
}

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
    const GfxFontRef font(m_font.face, m_font.size, m_font.style);
    GfxAddPathString(path, GetFittingPart(m_text, font, layout, format), font, layout, &format);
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
