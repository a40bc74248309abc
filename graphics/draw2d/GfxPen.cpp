#include "graphics/draw2d/GfxPen.h"

#include "graphics/draw2d/HandleAccess.h"
#include "graphics/draw2d/render/PaintRecords.h"

GfxStatus GfxCreatePen(GfxColor color, float width, GfxUnit unit, GfxPen** pen) {
    return NewHandle({.width = width, .unit = unit, .brush = GfxBrushRef::Solid(color)}, pen);
}

GfxStatus GfxCreatePenFromBrush(const GfxBrush* brush, float width, GfxUnit unit, GfxPen** pen) {
    if (!brush)
        return GfxStatus::InvalidArgument;
    GfxPen created{width, unit};
    created.brush.Create(GfxCloneBrush, brush);
    return NewHandle(std::move(created), pen);
}

GfxStatus GfxClonePen(const GfxPen* source, GfxPen** pen) {
    if (!source || !pen)
        return GfxStatus::InvalidArgument;
    *pen = nullptr;
    GfxPen copy{source->width, source->unit, source->join, source->dashStyle, source->brush.Clone()};
    const GfxStatus status = copy.brush.GetLastStatus();
    return status == GfxStatus::Ok ? NewHandle(std::move(copy), pen) : status;
}

GfxStatus GfxDeletePen(GfxPen* pen) {
    return DeleteHandle(pen);
}

GfxStatus GfxSetPenWidth(GfxPen* pen, float width) {
    return WriteField(pen, &GfxPen::width, width);
}

GfxStatus GfxGetPenWidth(const GfxPen* pen, float* width) {
    return ReadField(pen, &GfxPen::width, width);
}

GfxStatus GfxSetPenUnit(GfxPen* pen, GfxUnit unit) {
    return WriteField(pen, &GfxPen::unit, unit);
}

GfxStatus GfxGetPenUnit(const GfxPen* pen, GfxUnit* unit) {
    return ReadField(pen, &GfxPen::unit, unit);
}

GfxStatus GfxSetPenLineJoin(GfxPen* pen, GfxLineJoin join) {
    return WriteField(pen, &GfxPen::join, join <= GfxLineJoin::MiterRevert ? join : GfxLineJoin::Miter);
}

GfxStatus GfxGetPenLineJoin(const GfxPen* pen, GfxLineJoin* join) {
    return ReadField(pen, &GfxPen::join, join);
}

GfxStatus GfxSetPenDashStyle(GfxPen* pen, GfxDashStyle style) {
    return WriteField(pen, &GfxPen::dashStyle, style);
}

GfxStatus GfxGetPenDashStyle(const GfxPen* pen, GfxDashStyle* style) {
    return ReadField(pen, &GfxPen::dashStyle, style);
}

GfxStatus GfxSetPenColor(GfxPen* pen, GfxColor color) {
    if (!pen)
        return GfxStatus::InvalidArgument;
    if (GfxSetSolidFillColor(pen->brush, color) != GfxStatus::Ok)
        pen->brush = GfxBrushRef::Solid(color);
    return GfxStatus::Ok;
}

GfxStatus GfxGetPenColor(const GfxPen* pen, GfxColor* color) {
    if (!pen || !pen->brush || !color)
        return GfxStatus::InvalidArgument;
    return GfxGetSolidFillColor(pen->brush, color) == GfxStatus::Ok ? GfxStatus::Ok : GfxStatus::WrongState;
}

GfxStatus GfxSetPenBrushFill(GfxPen* pen, const GfxBrush* brush) {
    if (!pen || !pen->brush)
        return GfxStatus::InvalidArgument;
    // Cloned first: the brush may be the pen's own, lent by GfxGetPenBrushFill.
    GfxBrushRef clone;
    const GfxStatus status = clone.Create(GfxCloneBrush, brush);
    if (status == GfxStatus::Ok)
        pen->brush = std::move(clone);
    return status;
}

GfxStatus GfxGetPenBrushFill(const GfxPen* pen, GfxBrush** brush) {
    return IfGiven([&] { *brush = pen->brush; }, pen, brush);
}

GfxStatus GfxGetPenFillType(const GfxPen* pen, GfxBrushKind* kind) {
    return pen ? GfxGetBrushType(pen->brush, kind) : GfxStatus::InvalidArgument;
}
