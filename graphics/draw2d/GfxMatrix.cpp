#include "graphics/draw2d/GfxMatrix.h"

#include "graphics/draw2d/HandleAccess.h"
#include "graphics/draw2d/render/Geometry.h"

namespace {

GfxStatus Combine(GfxMatrix* matrix, const agg::trans_affine& added, GfxMatrixOrder order) {
    return IfGiven([&] { *matrix = ToMatrix(Combined(ToAffine(*matrix), added, order)); }, matrix);
}

enum class Translation { Apply, Ignore };

template <class Point>
GfxStatus MapPoints(const GfxMatrix* matrix, std::span<Point> points, Translation translation) {
    if (!matrix)
        return GfxStatus::InvalidArgument;
    agg::trans_affine affine = ToAffine(*matrix);
    if (translation == Translation::Ignore)
        affine.tx = affine.ty = 0;
    for (Point& point : points) {
        double x = point.x, y = point.y;
        affine.transform(&x, &y);
        if constexpr (std::is_same_v<Point, GfxPoint>)
            point = {Truncated(x), Truncated(y)};
        else
            point = {float(x), float(y)};
    }
    return GfxStatus::Ok;
}

agg::point_d ScaleOf(const GfxMatrix* matrix) {
    agg::point_d scale(0, 0);
    if (matrix)
        ToAffine(*matrix).scaling(&scale.x, &scale.y);
    return scale;
}

} // namespace

GfxStatus GfxCreateMatrix(GfxMatrix** matrix) {
    return NewHandle({}, matrix);
}

GfxStatus GfxCreateMatrixElements(float m11, float m12, float m21, float m22, float dx, float dy, GfxMatrix** matrix) {
    return NewHandle({m11, m12, m21, m22, dx, dy}, matrix);
}

GfxStatus GfxCloneMatrix(const GfxMatrix* source, GfxMatrix** matrix) {
    return CopyHandle(source, matrix);
}

GfxStatus GfxDeleteMatrix(GfxMatrix* matrix) {
    return DeleteHandle(matrix);
}

GfxStatus GfxSetMatrixElements(GfxMatrix* matrix, float m11, float m12, float m21, float m22, float dx, float dy) {
    return IfGiven([&] { *matrix = {m11, m12, m21, m22, dx, dy}; }, matrix);
}

GfxStatus GfxGetMatrixElements(const GfxMatrix* matrix, std::array<float, 6>* elements) {
    if (!matrix || !elements)
        return GfxStatus::InvalidArgument;
    const auto& [m11, m12, m21, m22, dx, dy] = *matrix;
    *elements = {float(m11), float(m12), float(m21), float(m22), float(dx), float(dy)};
    return GfxStatus::Ok;
}

GfxMatrix* GfxResetMatrix(GfxMatrix* matrix) {
    if (matrix)
        *matrix = {};
    return matrix;
}

GfxStatus GfxPrependMatrix(GfxMatrix* matrix, const GfxMatrix* other) {
    return GfxMultiplyMatrix(matrix, other, GfxMatrixOrder::Prepend);
}

GfxStatus GfxTranslateMatrix(GfxMatrix* matrix, float dx, float dy) {
    return GfxTranslateMatrixOrder(matrix, dx, dy, GfxMatrixOrder::Prepend);
}

GfxStatus GfxScaleMatrix(GfxMatrix* matrix, float sx, float sy) {
    return GfxScaleMatrixOrder(matrix, sx, sy, GfxMatrixOrder::Prepend);
}

GfxStatus GfxRotateMatrix(GfxMatrix* matrix, float degrees) {
    return GfxRotateMatrixOrder(matrix, degrees, GfxMatrixOrder::Prepend);
}

GfxStatus GfxSkewMatrix(GfxMatrix* matrix, float radiansX, float radiansY) {
    return GfxShearMatrixOrder(matrix, radiansX, radiansY, GfxMatrixOrder::Prepend);
}

GfxStatus GfxMultiplyMatrix(GfxMatrix* matrix, const GfxMatrix* other, GfxMatrixOrder order) {
    return other ? Combine(matrix, ToAffine(*other), order) : GfxStatus::InvalidArgument;
}

GfxStatus GfxTranslateMatrixOrder(GfxMatrix* matrix, float dx, float dy, GfxMatrixOrder order) {
    return Combine(matrix, agg::trans_affine_translation(dx, dy), order);
}

GfxStatus GfxScaleMatrixOrder(GfxMatrix* matrix, float sx, float sy, GfxMatrixOrder order) {
    return Combine(matrix, agg::trans_affine_scaling(sx, sy), order);
}

GfxStatus GfxRotateMatrixOrder(GfxMatrix* matrix, float degrees, GfxMatrixOrder order) {
    return Combine(matrix, agg::trans_affine_rotation(agg::deg2rad(degrees)), order);
}

GfxStatus GfxShearMatrixOrder(GfxMatrix* matrix, float radiansX, float radiansY, GfxMatrixOrder order) {
    return Combine(matrix, agg::trans_affine_skewing(radiansX, radiansY), order);
}

GfxStatus GfxInvertMatrix(GfxMatrix* matrix) {
    const auto inverse = matrix ? Inverse(ToAffine(*matrix)) : std::nullopt;
    if (!inverse)
        return GfxStatus::InvalidArgument;
    *matrix = ToMatrix(*inverse);
    return GfxStatus::Ok;
}

GfxStatus GfxTransformMatrixCoords(const GfxMatrix* matrix, std::span<GfxPointF> points) {
    return MapPoints(matrix, points, Translation::Apply);
}

GfxStatus GfxTransformMatrixCoordsI(const GfxMatrix* matrix, std::span<GfxPoint> points) {
    return MapPoints(matrix, points, Translation::Apply);
}

GfxStatus GfxTransformMatrixVectors(const GfxMatrix* matrix, std::span<GfxPointF> vectors) {
    return MapPoints(matrix, vectors, Translation::Ignore);
}

GfxStatus GfxTransformMatrixVectorsI(const GfxMatrix* matrix, std::span<GfxPoint> vectors) {
    return MapPoints(matrix, vectors, Translation::Ignore);
}

GfxStatus GfxIsMatrixIdentity(const GfxMatrix* matrix, bool* identity) {
    return IfGiven([&] { *identity = ToAffine(*matrix).is_identity(); }, matrix, identity);
}

GfxStatus GfxIsMatrixEqual(const GfxMatrix* matrix, const GfxMatrix* other, bool* equal) {
    return IfGiven([&] { *equal = ToAffine(*matrix).is_equal(ToAffine(*other)); }, matrix, other, equal);
}

double GfxGetMatrixScaleX(const GfxMatrix* matrix) {
    return ScaleOf(matrix).x;
}

double GfxGetMatrixScaleY(const GfxMatrix* matrix) {
    return ScaleOf(matrix).y;
}
