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

#include <cmath>

namespace {

using Kind = GfxRenderItemKind;
using ItemPtr = std::shared_ptr<CGRFXPlane>;

// A run of still objects is drawn into the rectangle that they say they cover, with this much room around it, rather
// than into the whole layer, which for a full HD layer took most of a page's load, and so of the time that a page shown
// by command takes to reach the air. Ink that reaches the edge of the room may go on beyond it: the whole layer is
// then drawn after all.
constexpr int kStillRoom = 8;

// A clip, live or animation window shows its pictures pixel for pixel where the object lies. The item's bounds are
// widened by the half pixel that drawn edges may reach beyond their shape, which would stretch a picture by two pixels
// and move it one up and to the left.
CRect GetWindowRect(const CGfxObject& object) {
    const GfxRectF rect = Normalized(object.GetRect());
    const auto round = [](double value) { return TruncToInt(std::floor(value + 0.5)); };
    return {round(rect.x), round(rect.y), round(rect.x + rect.width), round(rect.y + rect.height)};
}

CRect GetTargetRect(const CGfxLayout& page, const GfxRenderItem& piece, const PlaneSite& site) {
    switch (piece.kind) {
    case Kind::Static:
        return site.Place(piece.bounds.Inflated(kStillRoom, kStillRoom));
    case Kind::Live:
    case Kind::Kxa:
    case Kind::Clip:
        if (const CGfxObject* object = page.GetObject(piece.first))
            return GetWindowRect(*object);
        return piece.bounds;
    default:
        return site.Place(piece.bounds);
    }
}

GfxPixels DrawPiece(CGfxLayout& page, const GfxRenderItem& piece, const PlaneSite& site, const CRect& rect) {
    GfxPixels drawn(rect.Width(), rect.Height());
    const CPoint offset = site.layer.TopLeft() - rect.TopLeft();
    page.RenderToBuffer(site.layer.Width(), site.layer.Height(), drawn.View(), static_cast<float>(offset.x),
                        static_cast<float>(offset.y), piece.first, piece.end);
    return drawn;
}

// Whether ink, in the rectangle's own pixels, touches a side of it that the layer goes on beyond.
bool ReachesOpenSide(const CRect& ink, const CRect& rect, const CRect& layer) {
    return !ink.IsEmpty() && ((ink.left == 0 && rect.left > layer.left) || (ink.top == 0 && rect.top > layer.top) ||
                              (ink.right == rect.Width() && rect.right < layer.right) ||
                              (ink.bottom == rect.Height() && rect.bottom < layer.bottom));
}

// The item keeps only the part of its rectangle that has something on it.
ItemPtr CreateStill(CGfxLayout& page, const GfxRenderItem& piece, const PlaneSite& site, CRect rect) {
    GfxPixels drawn = DrawPiece(page, piece, site, rect);
    CRect ink = CAreaSet::OfInk(drawn).GetBounds();
    if (piece.kind == Kind::Static && ReachesOpenSide(ink, rect, site.layer)) {
        if (!GfxPixels::IsValidSize(site.layer.Width(), site.layer.Height()))
            return nullptr;
        rect = site.layer;
        drawn = DrawPiece(page, piece, site, rect);
        ink = CAreaSet::OfInk(drawn).GetBounds();
    }

    // The transparent border is what the card's filter blends the edges with.
    const CRect used = ink.Inflated(1, 1).Intersected(CRect::FromSize({}, rect.Size()));
    GfxPixels pixels(used.Width(), used.Height());
    CopyRect32(pixels.View(), -used.TopLeft(), drawn);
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
    const CRect rect = GetTargetRect(page, piece, site);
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
