#include "graphics/objects/GfxPictureRuns.h"

#include "graphics/draw2d/GfxRef.h"
#include "graphics/objects/Fields.h"

namespace {

// The room that a picture leaves beside it, as a fraction of the font size.
constexpr float kPictureGap = 0.1f;
constexpr FieldKey kSizeMode{.node = "SizMod"};

} // namespace

GfxItemMetrics CGfxPictureRun::Measure() const {
    return {0, static_cast<float>(m_pictureWidth) + m_font.size * kPictureGap};
}

float CGfxPictureRun::GetVerticalOffset() const {
    const float excess = static_cast<float>(m_pictureHeight) - m_font.size;
    if (m_position == GfxPicturePosition::Top)
        return 0;
    return m_position == GfxPicturePosition::Bottom ? excess : excess / 2;
}

void CGfxPictureRun::BuildPath(GfxPath* path) const {
    GfxAddPathRectangle(path, m_rect.x, m_rect.y, Measure().advance, GetLineHeight());
}

void CGfxPictureRun::CopyFrom(const CGfxTextItem& other) {
    CGfxTextItem::CopyFrom(other);
    if (const auto* run = dynamic_cast<const CGfxPictureRun*>(&other)) {
        m_pictureWidth = run->m_pictureWidth;
        m_pictureHeight = run->m_pictureHeight;
        m_position = run->m_position;
    }
}

void CGfxPictureRun::PictureFields(const auto& fields, auto& run) {
    fields.Optional({.node = "LastAnW"}, run.m_pictureWidth);
    fields.Optional({.node = "LastAnH"}, run.m_pictureHeight);
    fields.Optional({.node = "PosBas"}, run.m_position);
}

void CGfxPictureRun::Load(const CFieldReader& in) {
    CGfxTextItem::Load(in);
    PictureFields(in, *this);
}

void CGfxPictureRun::Save(const CFieldWriter& out) const {
    CGfxTextItem::Save(out);
    PictureFields(out, *this);
}

void CGfxAutoSizeRun::SetPicture(const QString& file, GfxPictureSize size, GfxPicturePosition position) {
    m_style.faceFill.SetImageFile(file, true);
    m_style.faceFill.mode = GfxFillMode::Pattern;
    m_size = size;
    m_position = position;
    const GfxBitmapRef picture(file);
    m_pictureWidth = picture.GetWidth();
    m_pictureHeight = picture.GetHeight();
    MarkChanged();
}

GfxItemMetrics CGfxAutoSizeRun::Measure() const {
    if (!HasFontSize())
        return CGfxPictureRun::Measure();
    return {0, static_cast<float>(m_text.size()) * m_font.size * (1 + kPictureGap) * m_font.widthScale};
}

float CGfxAutoSizeRun::GetLineHeight() const {
    return HasFontSize() ? m_font.size : CGfxPictureRun::GetLineHeight();
}

float CGfxAutoSizeRun::GetVerticalOffset() const {
    return HasFontSize() ? 0 : CGfxPictureRun::GetVerticalOffset();
}

void CGfxAutoSizeRun::BuildPath(GfxPath* path) const {
    if (!HasFontSize())
        return CGfxPictureRun::BuildPath(path);
    const float side = m_font.size;
    GfxAddPathRectangle(path, side * kPictureGap / 2, (1 - m_font.lineSpacing / 100) * side, side, side);
    const GfxMatrix matrix = m_font.GetShapeTransform(GetPosition());
    GfxTransformPath(path, &matrix);
}

void CGfxAutoSizeRun::CopyFrom(const CGfxTextItem& other) {
    CGfxPictureRun::CopyFrom(other);
    if (const auto* run = dynamic_cast<const CGfxAutoSizeRun*>(&other))
        m_size = run->m_size;
}

void CGfxAutoSizeRun::Load(const CFieldReader& in) {
    CGfxPictureRun::Load(in);
    in.Optional(kSizeMode, m_size);
}

void CGfxAutoSizeRun::Save(const CFieldWriter& out) const {
    CGfxPictureRun::Save(out);
    out.Optional(kSizeMode, m_size);
}

void CGfxAnimRun::SetAnimation(const QString& file, GfxPicturePosition position) {
    m_still.Close();
    m_file = file;
    LoadAnimation();
    Change(m_position, position);
}

bool CGfxAnimRun::LoadAnimation() {
    if (m_still.IsOpen() || !m_still.Open(m_file))
        return false;
    m_pictureWidth = m_still.GetWidth();
    m_pictureHeight = m_still.GetHeight();
    return true;
}

void CGfxAnimRun::Draw(GfxGraphics* graphics) {
    LoadAnimation();
    m_still.Draw(graphics,
                 {m_rect.x, m_rect.y, static_cast<float>(m_pictureWidth), static_cast<float>(m_pictureHeight)});
}

void CGfxAnimRun::CopyFrom(const CGfxTextItem& other) {
    CGfxPictureRun::CopyFrom(other);
    if (const auto* run = dynamic_cast<const CGfxAnimRun*>(&other)) {
        m_still.Close();
        m_file = run->m_file;
        m_playback = run->m_playback;
    }
}

void CGfxAnimRun::AnimationFields(const auto& fields, auto& run) {
    fields.Path({.node = "AnmFile"}, run.m_file);
    fields.Optional({.node = "FrmStrt"}, run.m_playback.firstFrame);
    fields.Optional({.node = "FrmEnd"}, run.m_playback.lastFrame);
    fields.Optional({.node = "AnimSpd"}, run.m_playback.speed);
    fields.Optional({.node = "LoopFlg"}, run.m_playback.loop);
}

void CGfxAnimRun::Load(const CFieldReader& in) {
    CGfxPictureRun::Load(in);
    AnimationFields(in, *this);
    m_still.Close();
    LoadAnimation();
}

void CGfxAnimRun::Save(const CFieldWriter& out) const {
    CGfxPictureRun::Save(out);
    AnimationFields(out, *this);
}
