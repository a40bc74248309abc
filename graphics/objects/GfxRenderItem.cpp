// How CGfxLayout cuts a page into render items.

#include "graphics/objects/GfxRenderItem.h"

#include "graphics/objects/GfxImage.h"
#include "graphics/objects/GfxLayout.h"
#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxText.h"
#include "graphics/objects/GfxTimer.h"

namespace {

using Kind = GfxRenderItemKind;
using Type = GfxObjectType;

int CountKeys(const CGfxTimeline* timeline) {
    return timeline ? timeline->GetKeyCount() : 0;
}

Kind ChooseKind(const CGfxObject& object) {
    constexpr std::pair<Type, Kind> kAlwaysChanging[] = {
        {Type::Live, Kind::Live},   {Type::TextClock, Kind::Clock}, {Type::Clock, Kind::Clock},
        {Type::Timer, Kind::Timer}, {Type::Crawl, Kind::Crawl},     {Type::Roll, Kind::Roll},
        {Type::Kxa, Kind::Kxa},     {Type::Clip, Kind::Clip},
    };
    for (const auto& [type, kind] : kAlwaysChanging) {
        if (object.GetType() == type)
            return kind;
    }
    if (const auto* text = dynamic_cast<const CGfxText*>(&object); text && text->GetSource().IsExternal())
        return Kind::ExternalText;
    if (const auto* paragraph = dynamic_cast<const CGfxParagraf*>(&object);
        paragraph && paragraph->GetSource().IsExternal())
        return Kind::ExternalText;
    if (const auto* image = dynamic_cast<const CGfxImage*>(&object);
        image && image->GetSourceType() != GfxImageSource::File)
        return Kind::PictureSequence;
    return CountKeys(object.GetEntryTimeline()) || CountKeys(object.GetExitTimeline()) ? Kind::Keyed : Kind::Static;
}

GfxRectF GetItemBounds(const CGfxObject& object) {
    GfxRectF bounds = object.GetDrawBounds();
    if ((bounds.width == 0 || bounds.height == 0) && dynamic_cast<const CGfxText*>(&object))
        bounds.width = bounds.height = CGfxText::kEmptyExtent;
    return bounds;
}

GfxRenderItem MakeObjectItem(const CGfxObject& object, int index, Kind kind, GfxRectF drawn) {
    if (kind == Kind::Timer) {
        const CSize size = static_cast<const CGfxTimer&>(object).GetRenderedSize();
        drawn.width = std::max(drawn.width, static_cast<float>(size.cx));
        drawn.height = std::max(drawn.height, static_cast<float>(size.cy));
    }
    const int entryKeys = CountKeys(object.GetEntryTimeline());
    GfxRenderItem item{RectFToRect(drawn),
                       RectFToRect(drawn),
                       index,
                       index + 1,
                       kind,
                       entryKeys ? entryKeys + 2 : 0,
                       CountKeys(object.GetExitTimeline())};
    if (kind == Kind::Clock)
        item.outline.right += item.outline.Width() / 2;
    else if (kind == Kind::Crawl || kind == Kind::Roll)
        item.bounds = RectFToRect(object.GetShapeBounds());
    else if (kind == Kind::Live || kind == Kind::Timer || kind == Kind::ExternalText || kind == Kind::PictureSequence)
        item.outline = RectFToRect(object.GetShapeBounds());
    return item;
}

CRect Truncated(const GfxRectF& rect) {
    return {TruncToInt(rect.x), TruncToInt(rect.y), TruncToInt(rect.x + rect.width), TruncToInt(rect.y + rect.height)};
}

// An entry is the timeline played backwards, delayed so that all objects arrive together.
void AppendEntryKeys(std::vector<GfxRenderKey>& keys, const CGfxTimeline& timeline, uint32_t longestEntry) {
    keys.push_back({timeline.keys.back().transform, 0});
    uint32_t duration = longestEntry - timeline.GetTotalDuration();
    for (auto key = timeline.keys.rbegin(); key != timeline.keys.rend(); ++key) {
        keys.push_back({key->transform, duration});
        duration = key->duration;
    }
    keys.push_back({{}, duration});
}

void AppendKeys(std::vector<GfxRenderKey>& keys, const CGfxObject& object, uint32_t longestEntry) {
    if (CountKeys(object.GetEntryTimeline()))
        AppendEntryKeys(keys, *object.GetEntryTimeline(), longestEntry);
    if (const CGfxTimeline* exit = object.GetExitTimeline()) {
        for (const GfxTimelineKey& key : exit->keys)
            keys.push_back({key.transform, key.duration});
    }
}

uint32_t GetLongestEntry(const GfxObjectList& objects) {
    uint32_t longest = 0;
    for (const CGfxObject* object : ObjectsOf(objects)) {
        if (const CGfxTimeline* entry = object->GetEntryTimeline())
            longest = std::max(longest, entry->GetTotalDuration());
    }
    return longest;
}

} // namespace

int CGfxLayout::BuildItemList(std::vector<GfxRenderItem>& items, std::vector<GfxRenderKey>& keys) const {
    const uint32_t longestEntry = GetLongestEntry(m_objects);
    int runStart = HasVisibleBackground() ? -1 : 0;
    GfxRectF run = HasVisibleBackground() ? m_background->GetRect() : GfxRectF{};
    const auto endRun = [&](int end, const CRect& bounds) {
        if (HasArea(run))
            items.push_back({bounds, bounds, runStart, end});
        run = {};
        runStart = end + 1;
    };

    for (int index = 0; index < GetObjectCount(); ++index) {
        const CGfxObject* object = GetObject(index);
        if (!object)
            continue;
        const GfxRectF drawn = GetItemBounds(*object);
        const Kind kind = ChooseKind(*object);
        if (kind == Kind::Static) {
            RectFUnion(run, HasArea(run) ? run : drawn, drawn);
            continue;
        }
        endRun(index, runStart < 0 ? Truncated(run) : RectFToRect(run));
        if (HasArea(drawn)) {
            items.push_back(MakeObjectItem(*object, index, kind, drawn));
            AppendKeys(keys, *object, longestEntry);
        }
    }
    endRun(GetObjectCount(), RectFToRect(run));
    return static_cast<int>(items.size());
}
