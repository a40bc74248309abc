#pragma once

#include "graphics/objects/GfxObject.h"
#include "graphics/objects/GfxTextItem.h"

using CGfxTimerGlyph = GfxPixels;

// One field of a timer's display: the pictures of the ten digits, or of its one punctuation mark.
struct CGfxTimerGlyphs {
    std::vector<CGfxTimerGlyph> glyphs;
    int maxWidth = 0;
    int maxHeight = 0;
    bool hidden = false;

    void Add(const CGfxTimerGlyph& glyph);
};

enum GfxTimerField {
    kTimerHours,
    kTimerHoursColon,
    kTimerMinutes,
    kTimerMinutesColon,
    kTimerSeconds,
    kTimerPoint,
    kTimerFraction,
    kTimerFieldCount
};
using GfxTimerFields = std::array<CGfxTimerGlyphs, kTimerFieldCount>;

// Calls `place`, when given, with each glyph that shows the time and its x, and returns the display's width. Hours wrap
// at 100; without them the minutes run to 999.
int ComposeTimerDisplay(const GfxTimerFields& fields, uint32_t milliseconds,
                        const std::function<void(const CGfxTimerGlyph& glyph, int x)>& place = {});

enum class GfxTimerDirection : uint8_t { Up, Down };

// A stopwatch or countdown. Its characters are rendered once, so that the compositor can show every frame's time by
// copying pixels. The object's size follows from them.
class CGfxTimer : public CGfxObject {
public:
    CGfxTimer() : CGfxObject(GfxObjectType::Timer) {}

    // Milliseconds.
    uint32_t GetStart() const { return m_start; }
    void SetStart(uint32_t milliseconds);
    GfxTimerDirection GetDirection() const { return m_direction; }
    void SetDirection(GfxTimerDirection direction) { m_direction = direction; }
    const CGfxFontStyle& GetFont() const { return m_template.GetFont(); }
    void SetFont(const CGfxFontStyle& font, uint32_t mask = kFontMaskAll);
    bool IsFieldShown(GfxTimerField field) const { return !m_fields[field].hidden; }
    void ShowField(GfxTimerField field, bool show);

    void RenderGlyphs();
    // Without glyphs until the timer was loaded, copied, styled or drawn.
    const GfxTimerFields& GetFields() const { return m_fields; }
    // Room for the widest time.
    CSize GetRenderedSize() const;

    void Draw(GfxGraphics* graphics) override;
    void CopyFrom(const CGfxObject& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

protected:
    void EditStyle(const StyleEdit& edit) override;
    const Style& GetShownStyle() const override { return ShownStyleOf(m_template); }

private:
    CGfxTimerGlyph RenderGlyph(QChar character) const;
    void FitToDisplay();
    // The start, in whole seconds.
    uint32_t GetShownTime() const;

    uint32_t m_start = 0;
    GfxTimerDirection m_direction = GfxTimerDirection::Up;
    GfxTimerFields m_fields;
    CGfxTextRun m_template;
    bool m_glyphsReady = false;
};
