#pragma once

#include "media/core/XAVFrame.h"

// True for the packed 8-bit 4:2:2 formats.
bool CanChangeColorMatrix(AVPixelFormat format);
// Rewrites such a frame from one of the matrices of CXAVFrame::GetColorMatrix to another.
void ChangeColorMatrix(CXAVFrame& frame, AVColorSpace from, AVColorSpace to);
