#pragma once

#include "common/foundation/StorageNode.h"
#include "graphics/objects/GfxLayout.h"
#include "graphics/objects/GfxRole.h"
#include "graphics/objects/KxaFile.h"
#include "tests/support/TestSupport.h"

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

class CRoleScope {
public:
    explicit CRoleScope(GfxRole role) { SetGfxRole(role); }
    ~CRoleScope() { SetGfxRole(GfxRole::Playout); }
};

// The page whose "Layout" element holds this.
CGfxLayout PageFromXml(const QString& content, const QString& folder = {});
QString XmlOf(const CGfxLayout& page);

template <class Object>
Object& ObjectAt(const CGfxLayout& page, int index) {
    return dynamic_cast<Object&>(*page.GetObject(index));
}

GfxPixels RenderOnAir(CGfxLayout& page, int width = 200, int height = 100);
GfxPixels RenderInEditor(CGfxLayout& page, int width = 200, int height = 100);
// The box around the pixels that are not transparent.
CRect InkBounds(const GfxPixels& pixels);

// Transparent but for `area`.
GfxPixels MakePicture(int width, int height, uint32_t color, const CRect& area);
// Both make the file's folder and return its path.
QString WritePng(const CScratchFolder& folder, const QString& name, const GfxPixels& pixels);
QString WritePng(const CScratchFolder& folder, const QString& name, uint32_t color, int side = 16);

CStorageNode MakeKxaRoot(uint32_t width, uint32_t height, uint32_t version = 2);
// Appends a frame of so many pixels of one colour.
CStorageNode& AddKxaFrame(CStorageNode& root, int index, int pixelCount, uint32_t color);

// A page of 720 x 576 with every kind of object but no stream-storage-only setting. Its files are written to the
// folder.
CGfxLayout MakePageOfEveryKind(const CScratchFolder& folder);

inline void PrintTo(const GfxRectF& rect, std::ostream* out) {
    *out << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height;
}
