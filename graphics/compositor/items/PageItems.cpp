#include "graphics/compositor/items/PageItems.h"

#include "graphics/compositor/items/KxaItem.h"
#include "graphics/compositor/items/PictureSequenceItem.h"
#include "graphics/compositor/items/RedrawnItems.h"
#include "graphics/compositor/items/ScrollItem.h"
#include "graphics/compositor/items/TimerItem.h"
#include "graphics/compositor/items/VideoItems.h"
#include "graphics/compositor/render/PixelViews.h"
#include "graphics/objects/GfxLayout.h"
#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxText.h"

namespace {

using Kind = GfxRenderItemKind;
using ItemPtr = std::shared_ptr<CGRFXPlane>;

CRect GetTargetRect(const GfxRenderItem& piece, const PlaneSite& site) {
    switch (piece.kind) {
    case Kind::Static:
        return site.layer;
    case Kind::Live:
    case Kind::Kxa:
    case Kind::Clip:
        return piece.bounds;
    default:
        return site.Place(piece.bounds);
    }
}

// The item keeps only the part of its rectangle that has something on it.
ItemPtr CreateStill(CGfxLayout& page, const GfxRenderItem& piece, const PlaneSite& site, const CRect& rect) {
    GfxPixels whole(rect.Width(), rect.Height());
    const CPoint offset = site.layer.TopLeft() - rect.TopLeft();
    page.RenderToBuffer(site.layer.Width(), site.layer.Height(), whole.View(), static_cast<float>(offset.x),
                        static_cast<float>(offset.y), piece.first, piece.end);

    // The transparent border is what the card's filter blends the edges with.
    const CRect used = CAreaSet::OfInk(whole).GetBounds().Inflated(1, 1).Intersected(CRect::FromSize({}, rect.Size()));
    GfxPixels pixels(used.Width(), used.Height());
    CopyRect32(pixels.View(), -used.TopLeft(), whole);
    const auto item = std::make_shared<CGRFXPlane>(site, used.Translated(rect.TopLeft()));
    item->SetPixels(std::move(pixels));
    return item;
}

template <class Item, class Object>
ItemPtr Create(const PlaneSite& site, const CRect& rect, const CGfxObject* object) {
    const auto* source = dynamic_cast<const Object*>(object);
    return source ? std::make_shared<Item>(site, rect, *source) : nullptr;
}

ItemPtr CreatePlaneItem(CGfxLayout& page, const GfxRenderItem& piece, const PlaneSite& site, const CRect& rect) {
    const CGfxObject* object = page.GetObject(piece.first);
    switch (piece.kind) {
    case Kind::Static:
    case Kind::Keyed:
        return CreateStill(page, piece, site, rect);
    case Kind::Clock:
        return Create<CGRFXClockItem, CGfxObject>(site, rect, object);
    case Kind::ExternalText:
        if (dynamic_cast<const CGfxParagraf*>(object))
            return Create<CGRFXExternalTextItem, CGfxParagraf>(site, rect, object);
        return Create<CGRFXExternalTextItem, CGfxText>(site, rect, object);
    case Kind::Crawl:
    case Kind::Roll:
        return Create<CGRFXScrollItem, CGfxText>(site, rect, object);
    case Kind::Timer:
        return Create<CGRFXTimerItem, CGfxTimer>(site, rect, object);
    case Kind::Kxa:
        return Create<CGRFXKxaItem, CGfxKxa>(site, rect, object);
    case Kind::PictureSequence:
        return Create<CGRFXPictureSequenceItem, CGfxImage>(site, rect, object);
    case Kind::Clip:
        return Create<CGRFXClipItem, CGfxClip>(site, rect, object);
    case Kind::Live:
        return Create<CGRFXLiveItem, CGfxLive>(site, rect, object);
    }
    return nullptr;
}

ItemPtr CreateIfShown(CGfxLayout& page, const GfxRenderItem& piece, const PlaneSite& site) {
    const bool moves = piece.inKeys + piece.outKeys > 0;
    const CRect rect = GetTargetRect(piece, site);
    if ((!moves && site.Place(piece.bounds).IsEmpty()) || !GfxPixels::IsValidSize(rect.Width(), rect.Height()))
        return nullptr;
    try {
        return CreatePlaneItem(page, piece, site, rect);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

void ApplyTags(CGfxLayout& page, const LayerTags& tags) {
    for (auto tag = tags.values.rbegin(); tag != tags.values.rend(); ++tag)
        page.SetTagValue(tag->first, tag->second);
    for (auto command = tags.commands.rbegin(); command != tags.commands.rend(); ++command) {
        if (!command->first.isEmpty())
            page.ApplyTagProperties(command->first, command->second);
    }
}

std::vector<ItemPtr> BuildItems(CGfxLayout& page, const PlaneSite& site, const CGRFXEffectList& effects) {
    std::vector<GfxRenderItem> pieces;
    std::vector<GfxRenderKey> allKeys;
    page.BuildItemList(pieces, allKeys);

    std::vector<ItemPtr> items;
    std::span<const GfxRenderKey> keys = allKeys;
    for (const GfxRenderItem& piece : pieces) {
        const auto inKeys = keys.first(piece.inKeys);
        const auto outKeys = keys.subspan(piece.inKeys, piece.outKeys);
        keys = keys.subspan(piece.inKeys + piece.outKeys);
        ItemPtr item = CreateIfShown(page, piece, site);
        if (!item)
            continue;
        if (uint64_t id = 0; piece.end - piece.first == 1 && page.GetObjectId(piece.first, id))
            item->SetObjectId(id);
        item->Setup(effects, inKeys, outKeys);
        items.push_back(std::move(item));
    }
    return items;
}
