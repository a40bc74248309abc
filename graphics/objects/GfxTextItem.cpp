#include "graphics/objects/GfxTextItem.h"

#include "graphics/draw2d/GfxRef.h"
#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxPictureRuns.h"

namespace {

GfxFontRef OpenFont(const CGfxFontStyle& font) {
    return {font.face, font.size, font.style};
}

} // namespace

CGfxTextItem::CGfxTextItem(GfxTextItemKind kind) : m_kind(kind) {
    InitStyle(6, kGfxTextColor);
}

std::unique_ptr<CGfxTextItem> CGfxTextItem::Create(GfxTextItemKind kind) {
    switch (kind) {
    case GfxTextItemKind::TextRun:
        return std::make_unique<CGfxTextRun>();
    case GfxTextItemKind::AutoSizeRun:
        return std::make_unique<CGfxAutoSizeRun>();
    case GfxTextItemKind::AnimRun:
        return std::make_unique<CGfxAnimRun>();
    case GfxTextItemKind::Command:
        return std::make_unique<CGfxTextCmd>();
    case GfxTextItemKind::Tab:
        return std::make_unique<CGfxTextTab>();
    }
    return nullptr;
}

void CGfxTextItem::CopyStyleFrom(const CGfxTextItem& other) {
    m_subOffset = other.m_subOffset;
    m_font = other.m_font;
    CopyStyle(other);
}

void CGfxTextItem::CopyFrom(const CGfxTextItem& other) {
    CopyStyleFrom(other);
    m_endsLine = other.m_endsLine;
    m_rect = other.m_rect;
    if (other.m_kind == m_kind)
        m_text = other.m_text;
}

std::unique_ptr<CGfxTextItem> CGfxTextItem::Clone() const {
    std::unique_ptr<CGfxTextItem> copy = Create(m_kind);
    copy->CopyFrom(*this);
    return copy;
}

void CGfxTextItem::ItemFields(const auto& fields, auto& item) {
    fields.Optional({"subX", "subX"}, item.m_subOffset.x);
    fields.Optional({"subY", "subY"}, item.m_subOffset.y);
    fields.Optional({"NLN", "NLN"}, item.m_endsLine);
    fields.Nested({"TxtStyl", "TxtStyle"}, item.m_font);
    fields.Optional({"TEXT", "TEXT"}, item.m_text);
}

void CGfxTextItem::Load(const CFieldReader& in) {
    LoadStyle(in);
    ItemFields(in, *this);
}

void CGfxTextItem::Save(const CFieldWriter& out) const {
    SaveStyle(out);
    out.Optional({"TIP", "TIP"}, m_kind);
    ItemFields(out, *this);
}

GfxItemMetrics CGfxTextRun::Measure() const {
    GfxRectF box;
    if (!m_text.isEmpty())
        GfxMeasureTextAt(m_text, OpenFont(m_font), {}, nullptr, &box);
    return {0, (box.x + box.width) * m_font.widthScale};
}

float CGfxTextRun::GetLineHeight() const {
    const GfxFontRef font = OpenFont(m_font);
    const float emHeight = GfxFontEmHeight(font);
    return emHeight > 0 ? m_font.size / emHeight * GfxFontLineSpacing(font) * m_font.lineSpacing / 100 : 0;
}

void CGfxTextRun::BuildPath(GfxPath* path) const {
    if (m_text.isEmpty())
        return;
    GfxAddPathStringAt(path, m_text, OpenFont(m_font), {}, nullptr);
    GfxClosePathFigure(path);
    const GfxMatrix matrix = m_font.GetShapeTransform(GetPosition());
    GfxTransformPath(path, &matrix);
}

void CGfxTextRun::Draw(GfxGraphics* graphics) {
    if (!m_text.isEmpty())
        Paint(graphics);
}

void CGfxTextCmd::CopyFrom(const CGfxTextItem& other) {
    CGfxTextItem::CopyFrom(other);
    if (const auto* command = dynamic_cast<const CGfxTextCmd*>(&other)) {
        m_command = command->m_command;
        m_value = command->m_value;
    }
}

void CGfxTextTab::CopyFrom(const CGfxTextItem& other) {
    CGfxTextItem::CopyFrom(other);
    if (const auto* tab = dynamic_cast<const CGfxTextTab*>(&other))
        m_width = tab->m_width;
}
