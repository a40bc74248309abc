#pragma once

#include "graphics/draw2d/GfxTypes.h"

#include <array>
#include <span>

// An affine transform: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy. A plain value, so a local one serves
// wherever a handle is asked for.
struct GfxMatrix {
    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
    double dx = 0;
    double dy = 0;
};

GfxStatus GfxCreateMatrix(GfxMatrix** matrix);
GfxStatus GfxCreateMatrixElements(float m11, float m12, float m21, float m22, float dx, float dy, GfxMatrix** matrix);
GfxStatus GfxCloneMatrix(const GfxMatrix* source, GfxMatrix** matrix);
GfxStatus GfxDeleteMatrix(GfxMatrix* matrix);

GfxStatus GfxSetMatrixElements(GfxMatrix* matrix, float m11, float m12, float m21, float m22, float dx, float dy);
GfxStatus GfxGetMatrixElements(const GfxMatrix* matrix, std::array<float, 6>* elements);
GfxMatrix* GfxResetMatrix(GfxMatrix* matrix);

// Without an order, the new transformation applies first.
GfxStatus GfxPrependMatrix(GfxMatrix* matrix, const GfxMatrix* other);
GfxStatus GfxTranslateMatrix(GfxMatrix* matrix, float dx, float dy);
GfxStatus GfxScaleMatrix(GfxMatrix* matrix, float sx, float sy);
GfxStatus GfxRotateMatrix(GfxMatrix* matrix, float degrees);
GfxStatus GfxSkewMatrix(GfxMatrix* matrix, float radiansX, float radiansY);

GfxStatus GfxMultiplyMatrix(GfxMatrix* matrix, const GfxMatrix* other, GfxMatrixOrder order);
GfxStatus GfxTranslateMatrixOrder(GfxMatrix* matrix, float dx, float dy, GfxMatrixOrder order);
GfxStatus GfxScaleMatrixOrder(GfxMatrix* matrix, float sx, float sy, GfxMatrixOrder order);
GfxStatus GfxRotateMatrixOrder(GfxMatrix* matrix, float degrees, GfxMatrixOrder order);
GfxStatus GfxShearMatrixOrder(GfxMatrix* matrix, float radiansX, float radiansY, GfxMatrixOrder order);

// A singular matrix is refused and left as it is.
GfxStatus GfxInvertMatrix(GfxMatrix* matrix);

// Map in place; vectors ignore the translation; integers are truncated toward zero.
GfxStatus GfxTransformMatrixCoords(const GfxMatrix* matrix, std::span<GfxPointF> points);
GfxStatus GfxTransformMatrixCoordsI(const GfxMatrix* matrix, std::span<GfxPoint> points);
GfxStatus GfxTransformMatrixVectors(const GfxMatrix* matrix, std::span<GfxPointF> vectors);
GfxStatus GfxTransformMatrixVectorsI(const GfxMatrix* matrix, std::span<GfxPoint> vectors);

// Within 1e-14 on every element.
GfxStatus GfxIsMatrixIdentity(const GfxMatrix* matrix, bool* identity);
GfxStatus GfxIsMatrixEqual(const GfxMatrix* matrix, const GfxMatrix* other, bool* equal);

// The scale factors once the rotation is taken out; 0 for a null matrix.
double GfxGetMatrixScaleX(const GfxMatrix* matrix);
double GfxGetMatrixScaleY(const GfxMatrix* matrix);
