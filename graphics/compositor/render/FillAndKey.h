#pragma once

#include "media/core/VectorSet.h"
#include "platform/gpu/GpuProgram.h"

#include <cstdint>

// Turns pairs of premultiplied BGRA pixels into the fill and the key, as the bytes U, Y0, V, Y1 of each, to the same
// bytes that the card's output pass gives. `toYuv` is the pass's column-major matrix from RGBA to (Y, Cb, Cr,
// alpha). For an area of a few lines, such as a crawl's band, this costs less than the pass and its read-back. Every
// vector set gives the same bytes.
void ConvertToFillAndKey(const uint32_t* pixels, int pairs, const GpuMatrix& toYuv, uint8_t* fill, uint8_t* key,
                         VectorSet vectors = BestVectorSet());
