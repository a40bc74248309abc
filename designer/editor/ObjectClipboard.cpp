#include "designer/editor/ObjectClipboard.h"

#include "common/foundation/Bytes.h"
#include "common/foundation/StorageNode.h"
#include "designer/base/DesignerHelpers.h"
#include "graphics/objects/GfxPainting.h"
#include "platform/window/Clipboard.h"

namespace {

// A 32-bit length, then that many bytes of stream storage.
constexpr char kObjectsFormat[] = "KTZ_Data";
constexpr char kRootNode[] = "Copy";

CBitmap DrawObjects(const std::vector<CGfxObject*>& objects) {
    GfxRectF bounds;
    for (const CGfxObject* object : objects) {
        if (HasArea(bounds))
            RectFUnion(bounds, bounds, object->GetVisualBounds());
        else
            bounds = object->GetVisualBounds();
    }
    const CRect area = HasArea(bounds) ? RectFToRect(bounds) : CRect{};
    GfxPixels pixels(area.Width(), area.Height());
    if (pixels.IsEmpty())
        return {};
    const GfxGraphicsRef graphics = BeginPicture(pixels.View(), float(-area.left), float(-area.top));
    for (CGfxObject* object : objects)
        object->DrawStatic(graphics);
    return ToBitmap(pixels, CBitmap::Alpha::Premultiplied);
}

QByteArray StoreObjects(const std::vector<CGfxObject*>& objects) {
    CStorageNode root(kRootNode);
    SaveGfxObjectsToNode(ObjectsOf(objects), root, {});
    const QByteArray tree = root.SaveToMemory();
    CByteWriter block;
    block.WriteU32(uint32_t(tree.size()));
    block.WriteBytes(tree);
    return block.GetBytes();
}

} // namespace

void CopyObjectsToClipboard(const std::vector<CGfxObject*>& objects) {
    PutClipboard({.formats = {{kObjectsFormat, StoreObjects(objects)}}, .picture = DrawObjects(objects)});
}

bool IsDesignerClipboardAvailable() {
    return IsClipboardFormatAvailable(kObjectsFormat);
}

GfxObjectList GetObjectsFromClipboard() {
    const QByteArray block = GetClipboardData(kObjectsFormat);
    CByteReader reader(block);
    CStorageNode root(kRootNode);
    GfxObjectList objects;
    if (root.LoadFromMemory(reader.ReadBytes(reader.ReadU32())))
        LoadGfxObjectsFromNode(objects, &root, {});
    return objects;
}
