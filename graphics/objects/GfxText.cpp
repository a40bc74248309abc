#include "graphics/objects/GfxText.h"

#include "graphics/objects/GfxPainting.h"
#include "graphics/objects/TextMarkup.h"

#include <cmath>
#include <utility>

namespace {

// How far an item's ink may reach beyond its place in its line, with room to spare: its outline and its shadow, and
// glyphs that a slant, a wide line spacing or the face itself carry beyond their advance or above their line.
float GetInkReach(const CGfxTextItem& item) {
    const CGfxFontStyle& font = item.GetFont();
    const float rise = std::max(0.f, font.lineSpacing / 100 - 1);
    const float glyphs = font.size * (2 + 2 * std::abs(font.slant) + rise) * std::max(1.f, font.widthScale);
    return glyphs + std::abs(item.GetLineStyle().width) + std::abs(item.GetShadowStyle().offset) + 2;
}

bool Overlap(const GfxRectF& a, const GfxRectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

CGfxText::CGfxText(GfxObjectType type) : CGfxObject(type) {
    InitStyle(4, kGfxTextColor);
}

std::unique_ptr<CGfxTextRun> CGfxText::MakeRun(const QString& text) const {
    auto run = std::make_unique<CGfxTextRun>();
    run->CopyStyle(*this);
    run->SetFont(m_font);
    run->SetText(text);
    return run;
}

void CGfxText::SetText(const QString& text) {
    m_text = text;
    if (GetType() == GfxObjectType::TextClock)
        return;
    const std::optional<GfxRectF> area = GetItemArea();
    m_cutBelowArea = false;
    TextLineCheck goOn;
    if (area) {
        goOn = [this, stopBelow = StopBelow(*area)](auto line) mutable {
            m_cutBelowArea = !stopBelow(line);
            return !m_cutBelowArea;
        };
    }
    m_items = BuildTextItems(m_text, *MakeRun({}), m_separators, m_rightToLeft, goOn);
    if (GetType() == GfxObjectType::Crawl) {
        for (const auto& item : m_items)
            item->SetEndsLine(false);
    }
    LayoutItems();
    MarkChanged();
}

std::optional<GfxRectF> CGfxText::GetItemArea() const {
    if (!m_shownArea || GetType() != GfxObjectType::Text)
        return std::nullopt;
    return Moved(*m_shownArea, -GetOrigin().x, -GetOrigin().y);
}

TextLineCheck CGfxText::StopBelow(const GfxRectF& area) const {
    // A line's height is known without measuring its items (see LayoutLine). What lies further below the area than
    // any ink reaches up, or than the area is high, never shows.
    return [bottom = area.y + area.height, room = area.height, top = 0.f](auto line) mutable {
        float height = 0;
        for (const auto& item : line) {
            height = std::max(height, item->GetLineHeight() + item->GetVerticalOffset() - item->GetSubOffset().y);
            room = std::max(room, GetInkReach(*item));
        }
        top += height;
        return top < bottom + room;
    };
}

bool CGfxText::MayShow(const CGfxTextItem& item) const {
    const std::optional<GfxRectF> area = GetItemArea();
    if (!area)
        return true;
    const float reach = GetInkReach(item);
    const GfxRectF place = item.GetRect();
    return Overlap({place.x - reach, place.y - reach, place.width + 2 * reach, place.height + 2 * reach}, *area);
}

std::vector<const CGfxTextItem*> CGfxText::GetShownItems() const {
    std::vector<const CGfxTextItem*> shown;
    shown.reserve(m_items.size());
    for (const auto& item : m_items) {
        if (MayShow(*item))
            shown.push_back(item.get());
    }
    return shown;
}

void CGfxText::LoadExternalText(const QString& folder) {
    if (!GetItemArea()) {
        if (const auto text = m_source.Read(folder))
            SetText(*text);
        return;
    }
    // Of a file that holds more than shows, no more is read than the lines that show take.
    constexpr qsizetype kFirstRead = 64 << 10;
    for (qsizetype limit = kFirstRead;; limit *= 4) {
        bool whole = true;
        const auto text = m_source.ReadStart(folder, limit, whole);
        if (!text)
            return;
        SetText(*text);
        if (whole || m_cutBelowArea)
            return;
    }
}

void CGfxText::SetTagValue(const QString& name, const QString& value) {
    if (!HasTag(name))
        return;
    SetText(value);
    MarkChanged();
}

bool CGfxText::IsEmpty() const {
    return m_items.empty() || (m_items.size() == 1 && m_items.front()->GetTextLength() == 0);
}

CGfxTextItem* CGfxText::GetItem(int index) const {
    return index >= 0 && index < std::ssize(m_items) ? m_items[index].get() : nullptr;
}

void CGfxText::SetItems(GfxTextItems items) {
    m_items = std::move(items);
    Change(m_text, JoinItemTexts());
    LayoutItems();
}

QString CGfxText::JoinItemTexts() const {
    QString text;
    for (const auto& item : m_items)
        text += item->GetText() + (item->EndsLine() ? "\r\n" : "");
    return text;
}

void CGfxText::SetFont(const CGfxFontStyle& font, uint32_t mask) {
    m_font.AssignMasked(font, mask);
    for (const auto& item : m_items)
        item->SetFont(font, mask);
    LayoutItems();
    MarkChanged();
}

void CGfxText::SetAlign(GfxTextAlign align) {
    Change(m_align, align);
    LayoutItems();
}

void CGfxText::SetSpeed(float speed) {
    Change(m_speed, speed);
    LayoutItems();
}

void CGfxText::EditStyle(const StyleEdit& edit) {
    CGfxObject::EditStyle(edit);
    for (const auto& item : m_items)
        EditStyleOf(*item, edit);
}

float CGfxText::GetAlignFactor() const {
    return m_align == GfxTextAlign::Center ? 0.5f : m_align == GfxTextAlign::Right ? 1 : 0;
}

float CGfxText::GetLineLeft(float lineWidth) const {
    return -lineWidth * GetAlignFactor();
}

void CGfxText::LayoutItems() {
    float top = 0;
    auto first = m_items.cbegin();
    for (auto item = first; item != m_items.cend(); ++item) {
        if ((*item)->EndsLine() || item + 1 == m_items.cend()) {
            LayoutLine({first, item + 1}, top);
            first = item + 1;
        }
    }
}

// Places the items side by side and moves `top` to the next line.
void CGfxText::LayoutLine(std::span<const std::unique_ptr<CGfxTextItem>> line, float& top) {
    std::vector<GfxRectF> places; // x from the line's start, y from its base
    float pen = 0;
    float lineHeight = 0;
    float base = 0;
    // In a left-aligned line an item's place depends only on those before it, and one that begins right of the shown
    // area never shows; its height still counts for the line.
    const std::optional<GfxRectF> area = GetItemArea();
    const std::optional<float> right =
        area && !m_rightToLeft && GetAlignFactor() == 0 ? std::optional(area->x + area->width) : std::nullopt;
    for (const auto& item : line) {
        if (auto* tab = dynamic_cast<CGfxTextTab*>(item.get()))
            tab->ReachNextStop(pen);
        const bool unseen = right && pen - GetInkReach(*item) >= *right;
        const GfxItemMetrics metrics = unseen ? GfxItemMetrics{} : item->Measure();
        const GfxPointF shift = item->GetSubOffset();
        const float lead = pen == 0 ? 0 : metrics.lead + shift.x;
        const float advance = metrics.advance + shift.x;
        const float drop = item->GetVerticalOffset() - shift.y;
        const float height = item->GetLineHeight();
        places.push_back({m_rightToLeft ? lead - pen - advance : pen + lead, drop - height, advance, height});
        pen += lead + advance;
        lineHeight = std::max(lineHeight, height + drop);
        base = std::max(base, height - drop);
    }
    const float start = GetLineLeft(pen) + (m_rightToLeft ? pen : 0);
    for (size_t index = 0; index < line.size(); ++index)
        line[index]->SetPlace(Moved(places[index], start, top + base));
    top += lineHeight;
}

void CGfxText::ComputeItemRects() {
    int top = 0;
    int lineHeight = 0;
    for (const auto& item : m_items) {
        const GfxRectF place = item->GetRect();
        const int height = TruncToInt(place.y - static_cast<float>(top) + place.height);
        CRect rect{TruncToInt(std::floor(place.x)), top, TruncToInt(std::ceil(place.x + place.width)), top + height};
        lineHeight = std::max(lineHeight, height);
        if (item->EndsLine() || item == m_items.back()) {
            if (item->GetLineStyle().width != 0)
                rect.right += TruncToInt((m_style.line.width + 1) / 2) + 1;
            if (const CGfxShadowStyle shadow = item->GetShadowStyle(); shadow.type)
                rect.right += std::abs(TruncToInt(shadow.GetShift().x + 0.5));
            top = TruncToInt(top + std::exchange(lineHeight, 0));
        }
        item->SetLineRect(rect);
    }
}

std::vector<CGfxElement*> CGfxText::GetChildren() {
    return PointersTo(m_items);
}

GfxRectF CGfxText::ToPage(const GfxRectF& rect) const {
    return Moved(rect, GetOrigin().x, GetOrigin().y);
}

GfxRectF CGfxText::GetShapeBounds() const {
    GfxRectF bounds = ToPage(UnionShapeBounds(GetShownItems()));
    if (bounds.width <= 0)
        bounds.width = kEmptyExtent;
    if (bounds.height <= 0)
        bounds.height = kEmptyExtent;
    return bounds;
}

bool CGfxText::HitTest(float x, float y) const {
    const GfxPointF origin = GetOrigin();
    return std::ranges::any_of(m_items, [&](const auto& item) { return item->HitTest(x - origin.x, y - origin.y); });
}

bool CGfxText::HitItemBounds(float x, float y) const {
    return std::ranges::any_of(m_items,
                               [&](const auto& item) { return IsInside(ToPage(item->GetShapeBounds()), x, y); });
}

void CGfxText::BuildPath(GfxPath* path) const {
    for (const CGfxTextItem* item : GetShownItems())
        AppendShape(path, *item);
}

void CGfxText::PaintShadow(GfxGraphics* graphics) const {
    const CTransformScope scope(graphics, GetOrigin());
    for (const CGfxTextItem* item : GetShownItems())
        item->PaintShadow(graphics);
}

void CGfxText::PaintBody(GfxGraphics* graphics) const {
    const CTransformScope scope(graphics, GetOrigin());
    for (const CGfxTextItem* item : GetShownItems())
        item->PaintBody(graphics);
}

void CGfxText::Draw(GfxGraphics* graphics) {
    const CTransformScope scope(graphics, GetOrigin());
    for (const auto& item : m_items) {
        if (MayShow(*item))
            item->Draw(graphics);
    }
}

void CGfxText::CopyFrom(const CGfxObject& other) {
    CGfxObject::CopyFrom(other);
    const auto* text = dynamic_cast<const CGfxText*>(&other);
    if (!text)
        return;
    m_text = text->m_text;
    m_items = ClonesOf(text->m_items);
    m_font = text->m_font;
    m_align = text->m_align;
    m_rightToLeft = text->m_rightToLeft;
    m_source = text->m_source;
    m_separators = text->m_separators;
    m_speed = text->m_speed;
    m_spacing = text->m_spacing;
    m_loop = text->m_loop;
    m_shownArea = text->m_shownArea;
}
