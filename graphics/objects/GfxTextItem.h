#pragma once

#include "graphics/objects/GfxElement.h"

#include <memory>

// The values are stored in page files.
enum class GfxTextItemKind : uint8_t { TextRun = 0, AutoSizeRun = 1, AnimRun = 2, Command = 10, Tab = 15 };

struct GfxItemMetrics {
    float lead = 0;    // the gap before the item
    float advance = 0; // its width in the line
};

// One piece in the flow of a text object, with a style of its own. Its rectangle is relative to the object's position
// and is set by the object's layout.
class CGfxTextItem : public CGfxElement {
public:
    // Null for a code that is not assigned.
    static std::unique_ptr<CGfxTextItem> Create(GfxTextItemKind kind);

    GfxTextItemKind GetKind() const { return m_kind; }
    virtual QString GetText() const { return m_text; }
    virtual int GetTextLength() const { return static_cast<int>(GetText().size()); }
    void SetText(const QString& text) { Change(m_text, text); }

    bool EndsLine() const { return m_endsLine; }
    void SetEndsLine(bool endsLine) { m_endsLine = endsLine; }
    const CGfxFontStyle& GetFont() const { return m_font; }
    void SetFont(const CGfxFontStyle& font, uint32_t mask = kFontMaskAll) { m_font.AssignMasked(font, mask); }
    // The shift against the item's place in its line; y points up.
    GfxPointF GetSubOffset() const { return m_subOffset; }
    void SetSubOffset(GfxPointF offset) { m_subOffset = offset; }
    // Unlike SetRect, keeps a negative advance.
    void SetPlace(const GfxRectF& place) { m_rect = place; }
    // The item's whole pixels in the line grid, as CGfxText::ComputeItemRects left them.
    const CRect& GetLineRect() const { return m_lineRect; }
    void SetLineRect(const CRect& rect) { m_lineRect = rect; }

    // Font, sub-offset, fills, outline and shadow.
    void CopyStyleFrom(const CGfxTextItem& other);
    virtual void CopyFrom(const CGfxTextItem& other);
    std::unique_ptr<CGfxTextItem> Clone() const;
    virtual void Load(const CFieldReader& in);
    virtual void Save(const CFieldWriter& out) const;

    virtual GfxItemMetrics Measure() const = 0;
    virtual float GetLineHeight() const = 0;
    // How far the item reaches below the line's text.
    virtual float GetVerticalOffset() const { return 0; }
    virtual void Draw(GfxGraphics* graphics) { Paint(graphics); }

protected:
    explicit CGfxTextItem(GfxTextItemKind kind);

    QString m_text;
    CGfxFontStyle m_font;

private:
    static void ItemFields(const auto& fields, auto& item);

    GfxTextItemKind m_kind;
    bool m_endsLine = false;
    GfxPointF m_subOffset{};
    CRect m_lineRect{};
};

using GfxTextItems = std::vector<std::unique_ptr<CGfxTextItem>>;

// Characters in one style, in display order.
class CGfxTextRun : public CGfxTextItem {
public:
    CGfxTextRun() : CGfxTextItem(GfxTextItemKind::TextRun) {}

    GfxItemMetrics Measure() const override;
    float GetLineHeight() const override;
    void BuildPath(GfxPath* path) const override;
    void Draw(GfxGraphics* graphics) override;
};

// An instruction to a crawl or a roll.
class CGfxTextCmd : public CGfxTextItem {
public:
    static constexpr uint32_t kPause = 1; // the value is milliseconds

    explicit CGfxTextCmd(uint32_t command = 0, uint32_t value = 0)
        : CGfxTextItem(GfxTextItemKind::Command), m_command(command), m_value(value) {}

    uint32_t GetCommand() const { return m_command; }
    uint32_t GetValue() const { return m_value; }

    int GetTextLength() const override { return 1; }
    GfxItemMetrics Measure() const override { return {0, 1}; }
    float GetLineHeight() const override { return 0; }
    void BuildPath(GfxPath*) const override {}
    void CopyFrom(const CGfxTextItem& other) override;

private:
    uint32_t m_command;
    uint32_t m_value;
};

// The gap up to the next tab stop.
class CGfxTextTab : public CGfxTextItem {
public:
    static constexpr int kStopDistance = 50;

    CGfxTextTab() : CGfxTextItem(GfxTextItemKind::Tab) {}

    void ReachNextStop(float penX) { m_width = static_cast<float>(kStopDistance - TruncToInt(penX) % kStopDistance); }

    QString GetText() const override { return QStringLiteral("\t"); }
    GfxItemMetrics Measure() const override { return {0, m_width}; }
    float GetLineHeight() const override { return m_font.size; }
    void BuildPath(GfxPath*) const override {}
    void CopyFrom(const CGfxTextItem& other) override;

private:
    float m_width = kStopDistance;
};
