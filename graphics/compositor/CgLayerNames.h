#pragma once

#include "common/foundation/Format.h"

// Castora addresses its graphics layers by a small index: 0 to 5 are the CG layers, -1 to -3 the logo layers.
// Header only, so that the playlist model can label its items without linking the compositor.

// Bottom to top. "#Layer_006" and "#Layer_007" have no index and are reached by name.
inline constexpr const char* kCgLayerNames[] = {"#Layer_000", "#Layer_001", "#Layer_002", "#Layer_003",
                                                "#Layer_004", "#Layer_005", "#Layer_006", "#Layer_007",
                                                "#Logo_0",    "#Logo_1",    "#Logo_2"};
inline constexpr int kCgPlaneCount = 6;
inline constexpr int kLogoPlaneCount = 3;

// An index that names no layer counts as 1.
inline QString GetCgLayerName(int index) {
    constexpr int kFirstLogoName = 8;
    if (index < -kLogoPlaneCount || index >= kCgPlaneCount)
        index = 1;
    return kCgLayerNames[index >= 0 ? index : kFirstLogoName + (-1 - index)];
}

inline QString FormatCgLayerLabel(int index) {
    return index >= 0 ? Format("GRFX %d", index) : Format("LOGO %d", -1 - index);
}
