#pragma once

#include "media/core/VectorSet.h"

#include <cstdint>

// Interleaves a line of 8-bit planes into UYVY: `pairs` pairs of pixels, each from two luma samples and one of blue
// and red. The vector sets give the same bytes as the portable loop.
void PackUyvy(uint8_t* destination, const uint8_t* luma, const uint8_t* blue, const uint8_t* red, int pairs,
              VectorSet vectors = BestVectorSet());
