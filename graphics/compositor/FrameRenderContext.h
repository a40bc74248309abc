#pragma once

#include "graphics/compositor/render/Sprite.h"
#include "media/core/MediaTypes.h"

// What a compose pass tells the layers and their items about the frame or field, and what they draw on it.
struct FrameRenderContext {
    CSize displaySize; // the space of the items' rectangles
    FieldMode fieldMode = FieldMode::Progressive;
    int fieldIndex = 0;     // 1 for the second field in time
    double pixelAspect = 1; // of a display pixel

    std::vector<Sprite> sprites; // bottom to top
};
