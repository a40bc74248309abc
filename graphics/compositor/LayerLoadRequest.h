#pragma once

#include "graphics/objects/GfxGeometry.h"
#include "graphics/objects/GfxPixels.h"

#include <QString>

class CXmlNode;

// What a layer is asked to show. Only a template file and an inline layout show anything; every other kind empties it.
struct LayerLoadRequest {
    // The values travel in render commands.
    enum class Kind : uint32_t { Empty = 0, TemplateFile = 1, RawPicture = 2, InlineLayout = 4, Crop = 10 };

    Kind kind = Kind::Empty;
    QString path;                     // TemplateFile: a ".kly" or ".kmy" page
    const CXmlNode* layout = nullptr; // InlineLayout: read during the load only
    GfxPixelView picture;             // RawPicture
    GfxCrop crop;                     // Crop
    uint32_t clearColor = 0;

    static LayerLoadRequest File(const QString& path) { return {.kind = Kind::TemplateFile, .path = path}; }
    static LayerLoadRequest Inline(const CXmlNode& layout) { return {.kind = Kind::InlineLayout, .layout = &layout}; }
};
