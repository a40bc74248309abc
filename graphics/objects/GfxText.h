#pragma once

#include "graphics/objects/ExternalSource.h"
#include "graphics/objects/GfxObject.h"
#include "graphics/objects/GfxSeparatorList.h"
#include "graphics/objects/GfxTextItem.h"
#include "graphics/objects/TextMarkup.h"

#include <span>

// Lines of styled text, anchored at the object's position. The object keeps its text with the markup, and the items
// that it makes of it. Also the base of crawls, rolls and text clocks.
class CGfxText : public CGfxObject {
public:
    static constexpr float kDefaultSpeed = 5;
    // The width and height that a text without glyphs is given, so that it can be found and selected.
    static constexpr float kEmptyExtent = 8;

    CGfxText() : CGfxText(GfxObjectType::Text) {}

    const QString& GetText() const { return m_text; }
    // Rebuilds the items, except in a text clock.
    void SetText(const QString& text);
    // Reads a text file or data file source anew. A file that has moved is looked for in `folder`.
    void LoadExternalText(const QString& folder = {});
    // The part of the page, such as its layer, beyond which a text that stands still can never show, however long.
    // The lines that begin further below it than it is high, or than the ink of the lines before reaches above
    // theirs, are then not made; the items of a left-aligned line that begin right of it are not measured; and the
    // items that lie wholly outside it are neither drawn nor counted in the bounds. So a text of any length costs what
    // shows of it, and what the area holds comes out as it would without it; LoadExternalText then reads no more of a
    // text file than those lines take. Takes effect with the next SetText or LoadExternalText.
    void SetShownArea(const GfxRectF& area) { m_shownArea = area; }
    // No items, or one without text.
    bool IsEmpty() const;

    const GfxTextItems& GetItems() const { return m_items; }
    // Null outside the list.
    CGfxTextItem* GetItem(int index) const;
    // Takes ready-made items; the text becomes theirs.
    void SetItems(GfxTextItems items);

    const CGfxFontStyle& GetFont() const { return m_font; }
    void SetFont(const CGfxFontStyle& font, uint32_t mask = kFontMaskAll);
    virtual GfxTextAlign GetAlign() const { return m_align; }
    virtual void SetAlign(GfxTextAlign align);

    // These three take effect with the next SetText or LoadExternalText.
    bool IsRightToLeft() const { return m_rightToLeft; }
    void SetRightToLeft(bool rightToLeft) { Change(m_rightToLeft, rightToLeft); }
    const GfxTextSource& GetSource() const { return m_source; }
    void SetSource(const GfxTextSource& source) { Change(m_source, source); }
    const CGfxSeparatorList& GetSeparators() const { return m_separators; }
    void SetSeparators(const CGfxSeparatorList& separators) { Change(m_separators, separators); }

    // For crawls and rolls. The speed is in pixels per 40 ms and its sign is the direction.
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed);
    // Not 0: each text is followed by a gap as long as the window.
    uint8_t GetSpacing() const { return m_spacing; }
    void SetSpacing(uint8_t spacing) { Change(m_spacing, spacing); }
    // Not 0: the last text repeats.
    uint8_t GetLoop() const { return m_loop; }
    void SetLoop(uint8_t loop) { Change(m_loop, loop); }
    // Subtracted from the items' places when they are drawn.
    GfxPointF GetScroll() const { return m_scroll; }
    void SetScroll(GfxPointF scroll) { m_scroll = scroll; }

    void LayoutItems();
    // Gives every item its line rectangle, for drawing the items one by one.
    void ComputeItemRects();
    // Whether the point lies in an item's box; HitTest wants it on a glyph.
    virtual bool HitItemBounds(float x, float y) const;

    std::vector<CGfxElement*> GetChildren() override;
    GfxRectF GetShapeBounds() const override;
    GfxRectF GetOutlineBounds() const override { return ToPage(UnionOutlineBounds(GetShownItems())); }
    GfxRectF GetVisualBounds() const override { return ToPage(UnionVisualBounds(GetShownItems())); }
    bool HitTest(float x, float y) const override;
    void BuildPath(GfxPath* path) const override;
    void PaintShadow(GfxGraphics* graphics) const override;
    void PaintBody(GfxGraphics* graphics) const override;
    void Draw(GfxGraphics* graphics) override;
    void SetTagValue(const QString& name, const QString& value) override;
    // Copies the text's fields from any of the four text kinds.
    void CopyFrom(const CGfxObject& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

protected:
    explicit CGfxText(GfxObjectType type);

    void EditStyle(const StyleEdit& edit) override;
    // Where a line of this width has its left end, from the object's position.
    virtual float GetLineLeft(float lineWidth) const;
    // The share of a line's spare room that its alignment leaves to the left of it.
    float GetAlignFactor() const;
    // A run in the object's own style.
    std::unique_ptr<CGfxTextRun> MakeRun(const QString& text) const;

    GfxTextItems m_items;

private:
    // Where the items' origin lies on the page.
    GfxPointF GetOrigin() const { return {m_rect.x - m_scroll.x, m_rect.y - m_scroll.y}; }
    GfxRectF ToPage(const GfxRectF& rect) const;
    // The shown area in the items' own coordinates, for a text that stands still and has one.
    std::optional<GfxRectF> GetItemArea() const;
    // Stops the parse behind the line that its area ends above, as SetShownArea tells.
    TextLineCheck StopBelow(const GfxRectF& area) const;
    // Whether the item's ink may reach into the shown area.
    bool MayShow(const CGfxTextItem& item) const;
    // All items, or those that may show.
    std::vector<const CGfxTextItem*> GetShownItems() const;
    static void TextFields(const auto& fields, auto& text);
    static void ScrollFields(const auto& fields, auto& text);
    void LayoutLine(std::span<const std::unique_ptr<CGfxTextItem>> line, float& top);
    void LoadOldItems(const CFieldReader& in);
    void AdoptStyleOfFirstRun();
    void LimitRunsForEditor();
    QString JoinItemTexts() const;

    QString m_text;
    CGfxFontStyle m_font;
    GfxTextAlign m_align = GfxTextAlign::Left;
    bool m_rightToLeft = false;
    GfxTextSource m_source;
    CGfxSeparatorList m_separators;
    float m_speed = kDefaultSpeed;
    uint8_t m_spacing = 1;
    uint8_t m_loop = 0;
    GfxPointF m_scroll{};
    std::optional<GfxRectF> m_shownArea;
    bool m_cutBelowArea = false; // the last SetText left lines below the shown area out
};
