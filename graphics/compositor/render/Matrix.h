#pragma once

#include "platform/gpu/GpuProgram.h"

// Transforms for row vectors: in a product the left one applies first. Angles are radians.

GpuMatrix IdentityMatrix();
GpuMatrix ScalingMatrix(float x, float y, float z);
GpuMatrix TranslationMatrix(float x, float y, float z);
// About the x, y or z axis for 0, 1 or 2.
GpuMatrix RotationMatrix(int axis, float angle);
GpuMatrix operator*(const GpuMatrix& first, const GpuMatrix& second);
