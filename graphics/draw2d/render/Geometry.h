#pragma once

#include "graphics/draw2d/GfxMatrix.h"

#include <agg_trans_affine.h>
#include <algorithm>
#include <cmath>
#include <optional>

// Coordinates come from page files. AGG subdivides a curve through an infinite or undefined point practically for
// ever, and overflows its integers on a huge one, so they are limited wherever they enter.
constexpr double kMaxCoordinate = 1e8;

inline double Limited(double value, double limit = kMaxCoordinate) {
    return std::isnan(value) ? 0 : std::clamp(value, -limit, limit);
}

// Toward zero.
inline int Truncated(double value) {
    return static_cast<int>(Limited(value));
}

inline GfxRect Truncated(const GfxRectF& rect) {
    return {Truncated(rect.x), Truncated(rect.y), Truncated(rect.width), Truncated(rect.height)};
}

inline GfxRectF ToFloat(const GfxRect& rect) {
    return {float(rect.x), float(rect.y), float(rect.width), float(rect.height)};
}

inline agg::trans_affine ToAffine(const GfxMatrix& matrix) {
    return {matrix.m11, matrix.m12, matrix.m21, matrix.m22, matrix.dx, matrix.dy};
}

inline GfxMatrix ToMatrix(const agg::trans_affine& affine) {
    return {affine.sx, affine.shy, affine.shx, affine.sy, affine.tx, affine.ty};
}

inline agg::trans_affine Combined(const agg::trans_affine& present, const agg::trans_affine& added,
                                  GfxMatrixOrder order) {
    return order == GfxMatrixOrder::Prepend ? added * present : present * added;
}

// Nothing for a singular transform.
inline std::optional<agg::trans_affine> Inverse(const agg::trans_affine& affine) {
    if (!std::isnormal(affine.determinant()) || !std::isfinite(affine.tx + affine.ty))
        return std::nullopt;
    return ~affine;
}

// A transformer for AGG whose results stay within a limit.
struct LimitedTransform {
    agg::trans_affine affine;
    double limit = kMaxCoordinate;

    void transform(double* x, double* y) const {
        affine.transform(x, y);
        *x = Limited(*x, limit);
        *y = Limited(*y, limit);
    }
};
