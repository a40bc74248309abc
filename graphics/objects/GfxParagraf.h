#pragma once

#include "graphics/objects/ExternalSource.h"
#include "graphics/objects/GfxObject.h"

// Plain text in one style, wrapped inside the object's rectangle.
class CGfxParagraf : public CGfxObject {
public:
    CGfxParagraf();

    const QString& GetText() const { return m_text; }
    void SetText(const QString& text);
    // Whether it still shows the sentence of a new paragraph.
    bool IsPlaceholderText() const;
    // Reads a text file or data file source anew. A file that has moved is looked for in `folder`.
    void LoadExternalText(const QString& folder = {});

    const CGfxFontStyle& GetFont() const { return m_font; }
    void SetFont(const CGfxFontStyle& font, uint32_t mask = kFontMaskAll);
    GfxTextAlign GetAlign() const { return m_align; }
    void SetAlign(GfxTextAlign align);
    bool IsRightToLeft() const { return m_rightToLeft; }
    void SetRightToLeft(bool rightToLeft) { Change(m_rightToLeft, rightToLeft); }
    const GfxTextSource& GetSource() const { return m_source; }
    void SetSource(const GfxTextSource& source) { Change(m_source, source); }

    GfxRectF GetShapeBounds() const override { return m_rect; }
    void BuildPath(GfxPath* path) const override;
    void SetTagValue(const QString& name, const QString& value) override;
    void CopyFrom(const CGfxObject& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

private:
    static void ParagraphFields(const auto& fields, auto& paragraph);

    QString m_text;
    CGfxFontStyle m_font;
    GfxTextAlign m_align = GfxTextAlign::Left;
    bool m_rightToLeft = false;
    GfxTextSource m_source;
};
