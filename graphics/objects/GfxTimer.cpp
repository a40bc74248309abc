#include "graphics/objects/GfxTimer.h"

#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxPainting.h"

namespace {

constexpr FieldKey kDisplay{"Tmf", "TFrmt"};
constexpr FieldKey kHidden{"Hide", "Hide"}; // a bit for each field

// Each field's characters.
constexpr QStringView kDigits = u"0123456789";
constexpr QStringView kCharacters[kTimerFieldCount] = {kDigits, u":", kDigits, u":", kDigits, u".", kDigits};

// A timer keeps 43 pictures, so a damaged font size must not make them as large as a canvas may be.
constexpr int kMaxGlyphSide = 2160;

void CountFields(const auto& fields, auto& start, auto& direction) {
    fields.Optional({"TST", "Start"}, start);
    fields.Optional({"TDR", "Dir"}, direction);
}

} // namespace

void CGfxTimerGlyphs::Add(const CGfxTimerGlyph& glyph) {
    glyphs.push_back(glyph);
    maxWidth = std::max(maxWidth, glyph.width);
    maxHeight = std::max(maxHeight, glyph.height);
}

int ComposeTimerDisplay(const GfxTimerFields& fields, uint32_t milliseconds,
                        const std::function<void(const CGfxTimerGlyph&, int)>& place) {
    int x = 0;
    const auto show = [&](GfxTimerField field, size_t index = 0) {
        if (fields[field].hidden || index >= fields[field].glyphs.size())
            return;
        const CGfxTimerGlyph& glyph = fields[field].glyphs[index];
        if (place && !glyph.IsEmpty())
            place(glyph, x);
        x += glyph.width;
    };
    const auto showTwoDigits = [&](GfxTimerField field, uint32_t value) {
        show(field, value / 10 % 10);
        show(field, value % 10);
    };

    const uint32_t seconds = milliseconds / 1000;
    const uint32_t minutes = seconds / 60;
    showTwoDigits(kTimerHours, minutes / 60);
    show(kTimerHoursColon);
    if (!fields[kTimerHours].hidden) {
        showTwoDigits(kTimerMinutes, minutes % 60);
    } else if (!fields[kTimerMinutes].hidden) {
        if (const uint32_t hundreds = minutes / 100 % 10)
            show(kTimerMinutes, hundreds);
        else
            x += fields[kTimerMinutes].maxWidth;
        showTwoDigits(kTimerMinutes, minutes);
    }
    show(kTimerMinutesColon);
    showTwoDigits(kTimerSeconds, seconds % 60);
    show(kTimerPoint);
    showTwoDigits(kTimerFraction, milliseconds / 10);
    return x;
}

uint32_t CGfxTimer::GetShownTime() const {
    return m_start - m_start % 1000;
}

void CGfxTimer::SetStart(uint32_t milliseconds) {
    Change(m_start, milliseconds);
    if (m_glyphsReady)
        FitToDisplay();
}

void CGfxTimer::SetFont(const CGfxFontStyle& font, uint32_t mask) {
    m_template.SetFont(font, mask);
    RenderGlyphs();
    MarkChanged();
}

void CGfxTimer::EditStyle(const StyleEdit& edit) {
    EditStyleOf(m_template, edit);
    RenderGlyphs();
    MarkChanged();
}

void CGfxTimer::ShowField(GfxTimerField field, bool show) {
    Change(m_fields[field].hidden, !show);
    RenderGlyphs();
}

CGfxTimerGlyph CGfxTimer::RenderGlyph(QChar character) const {
    CGfxTextRun run;
    run.CopyStyleFrom(m_template);
    run.SetText(character);
    const GfxRectF shape = run.GetShapeBounds();
    const GfxRectF visual = run.GetVisualBounds();
    const int width = TruncToInt(visual.width + 0.9);
    const int height = TruncToInt(visual.height - shape.height + run.GetLineHeight());
    if (std::max(width, height) > kMaxGlyphSide)
        return {};
    CGfxTimerGlyph glyph(width, height);
    run.Draw(BeginPicture(glyph.View(), -visual.x, shape.y - visual.y));
    return glyph;
}

void CGfxTimer::RenderGlyphs() {
    for (int index = 0; index < kTimerFieldCount; ++index) {
        // The hours come first, and the other fields of digits are copies of them.
        const bool isCopy = index != kTimerHours && kCharacters[index] == kDigits;
        CGfxTimerGlyphs field = isCopy ? m_fields[kTimerHours] : CGfxTimerGlyphs{};
        for (const QChar character : isCopy ? QStringView() : kCharacters[index])
            field.Add(RenderGlyph(character));
        field.hidden = m_fields[index].hidden;
        m_fields[index] = std::move(field);
    }
    m_glyphsReady = true;
    FitToDisplay();
}

void CGfxTimer::FitToDisplay() {
    const auto tallest = std::ranges::max_element(m_fields, {}, &CGfxTimerGlyphs::maxHeight);
    m_rect.width = static_cast<float>(ComposeTimerDisplay(m_fields, GetShownTime()));
    m_rect.height = static_cast<float>(tallest->maxHeight);
}

CSize CGfxTimer::GetRenderedSize() const {
    CSize size;
    for (int index = 0; index < kTimerFieldCount; ++index) {
        const CGfxTimerGlyphs& field = m_fields[index];
        if (field.hidden)
            continue;
        const bool hasHundreds = index == kTimerMinutes && m_fields[kTimerHours].hidden;
        size.cx += field.maxWidth * (hasHundreds ? 3 : kCharacters[index] == kDigits ? 2 : 1);
        size.cy = std::max(size.cy, field.maxHeight);
    }
    return size;
}

void CGfxTimer::Draw(GfxGraphics* graphics) {
    if (!m_glyphsReady)
        RenderGlyphs();
    ComposeTimerDisplay(m_fields, GetShownTime(), [&](const CGfxTimerGlyph& glyph, int x) {
        GfxDrawImageAtRect(graphics, WrapPixels(glyph), m_rect.x + static_cast<float>(x), m_rect.y, 0, 0,
                           static_cast<float>(glyph.width), static_cast<float>(glyph.height));
    });
}

void CGfxTimer::CopyFrom(const CGfxObject& other) {
    CGfxObject::CopyFrom(other);
    if (const auto* timer = SameKind<CGfxTimer>(other)) {
        m_start = timer->m_start;
        m_direction = timer->m_direction;
        m_template.CopyFrom(timer->m_template);
        m_fields = timer->m_fields;
        m_glyphsReady = timer->m_glyphsReady;
    }
    if (m_glyphsReady)
        FitToDisplay();
    else
        RenderGlyphs();
}

void CGfxTimer::Load(const CFieldReader& in) {
    CGfxObject::Load(in);
    if (const CFieldReader display = in.Child(kDisplay); display.Exists()) {
        CountFields(display, m_start, m_direction);
        m_template.Load(display);
        const uint32_t hidden = display.Get(kHidden, uint32_t{0});
        for (int index = 0; index < kTimerFieldCount; ++index)
            m_fields[index].hidden = hidden >> index & 1;
    }
    RenderGlyphs();
}

void CGfxTimer::Save(const CFieldWriter& out) const {
    CGfxObject::Save(out);
    const CFieldWriter display = out.Child(kDisplay);
    CountFields(display, m_start, m_direction);
    m_template.Save(display);
    uint32_t hidden = 0;
    for (int index = 0; index < kTimerFieldCount; ++index)
        hidden |= m_fields[index].hidden << index;
    display.Optional(kHidden, hidden);
}
