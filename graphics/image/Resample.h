#pragma once

#include "graphics/image/Interpolation.h"

// Changing an image's size. Depth, palette and transparency are kept; `output` is as in RasterTransform.h.

enum class ResampleMode {
    Bilinear, // averages areas instead when a true-colour image shrinks both ways
    Nearest,
    Bicubic,
};

// The fast engine. The alpha plane always takes the nearest pixel.
bool Resample(CRasterImage& image, int width, int height, ResampleMode mode, CRasterImage* output = nullptr);

// Through any kernel. A shrinking image is averaged over areas unless `noAveraging` is set.
bool ResampleFiltered(CRasterImage& image, int width, int height, Interpolation method, EdgeRule edge,
                      CRasterImage* output = nullptr, bool noAveraging = false);

// Every pixel, alpha included, is the average of the block it covers. False when either side would grow.
bool ShrinkAveraged(CRasterImage& image, int width, int height, CRasterImage* output = nullptr);
