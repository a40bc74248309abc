#pragma once

#include <cstddef>
#include <cstdint>

// Operations on rows of pixels. The caller clips; a pitch may be negative, and a size of 0 or less does nothing.

// Pitches in bytes.
void BlitRect(void* destination, ptrdiff_t destinationPitch, const void* source, ptrdiff_t sourcePitch,
              ptrdiff_t rowBytes, int rows);
// Writes each 32-bit source pixel as 2 x 2 pixels. Pitches in bytes; the size is the source's.
void Blit32Double(void* destination, ptrdiff_t destinationPitch, const void* source, ptrdiff_t sourcePitch,
                  ptrdiff_t sourceRowBytes, int rows);
// Pitch and width in pixels.
void FillRect32(uint32_t* destination, ptrdiff_t pitch, uint32_t value, int width, int rows);
