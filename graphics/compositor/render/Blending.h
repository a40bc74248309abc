#pragma once

#include "media/core/VectorSet.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Each of blue, green and red becomes value x alpha / 255, rounded.
void Premultiply32(std::span<uint32_t> pixels);

// Every channel becomes source + destination x (255 - source alpha) / 255, rounded and at most 255, so a
// destination under alpha 0 stays exactly as it is. Pitches are bytes. Every vector set gives the same bytes, here and
// below.
void BlendPremultiplied32(uint8_t* destination, ptrdiff_t destinationPitch, const uint8_t* source,
                          ptrdiff_t sourcePitch, int width, int rows, VectorSet vectors = BestVectorSet());

// Every sample becomes fill + sample x (255 - key) / 255, so one whose key is 0 stays exactly as it is.
void KeyOverVideo(uint8_t* video, const uint8_t* fill, const uint8_t* key, int samples,
                  VectorSet vectors = BestVectorSet());
