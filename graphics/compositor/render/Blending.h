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

// A row of samples to key as above.
struct KeyedRow {
    uint8_t* video;
    const uint8_t* fill;
    const uint8_t* key;
    // Where not null, each sample is copied here as it was, in the same pass.
    uint8_t* kept = nullptr;
    // The next row's, where not null, fetched into the cache as this one is keyed: the rows of an area of a frame lie
    // apart, and the processor's own fetching ahead stops at the end of each page of memory.
    const uint8_t* nextVideo = nullptr;
    const uint8_t* nextFill = nullptr;
    const uint8_t* nextKey = nullptr;
};
void KeyOverVideo(const KeyedRow& row, int samples, VectorSet vectors = BestVectorSet());
