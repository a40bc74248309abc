#pragma once

#include "media/core/VectorSet.h"
#include "media/core/XAVFrame.h"

// True for the packed 8-bit 4:2:2 formats.
bool CanChangeColorMatrix(AVPixelFormat format);
// Rewrites such a frame from one of the matrices of CXAVFrame::GetColorMatrix to another.
void ChangeColorMatrix(CXAVFrame& frame, AVColorSpace from, AVColorSpace to);

// Lines of packed 4:2:2 in memory that the caller owns; width in pixels, pitch in bytes.
struct PackedLines {
    uint8_t* data;
    ptrdiff_t pitch;
    int width;
    int height;
    AVPixelFormat format;
};
// The same for lines that are no frame of their own, such as the one a scaler has just made; UYVY's loop runs in the
// vector set given where the processor has it, with the same bytes.
void ChangeColorMatrix(const PackedLines& lines, AVColorSpace from, AVColorSpace to,
                       VectorSet vectors = BestVectorSet());
