#pragma once

#include "graphics/draw2d/GfxTypes.h"

#include <QStringView>
#include <span>

// Kept with the path, but fills and hit tests always use the non-zero winding rule.
enum class GfxPathFillMode : uint32_t { Alternate = 0, Winding = 1 };

GfxStatus GfxCreatePath(GfxPathFillMode fillMode, GfxPath** path);
GfxStatus GfxClonePath(const GfxPath* source, GfxPath** path);
GfxStatus GfxDeletePath(GfxPath* path);
GfxStatus GfxResetPath(GfxPath* path);

GfxStatus GfxSetPathFillMode(GfxPath* path, GfxPathFillMode fillMode);
GfxStatus GfxGetPathFillMode(const GfxPath* path, GfxPathFillMode* fillMode);

// Vertices include the control points of curves. As many as fit are copied.
GfxStatus GfxGetVertexCount(const GfxPath* path, int* count);
GfxStatus GfxGetPathVertices(const GfxPath* path, std::span<GfxPointF> vertices);
GfxStatus GfxGetPathVerticesI(const GfxPath* path, std::span<GfxPoint> vertices);
// The box around the vertices; all zero for an empty path.
GfxStatus GfxGetPathBounds(const GfxPath* path, GfxRectF* bounds);
GfxStatus GfxGetPathBoundsI(const GfxPath* path, GfxRect* bounds);
// Whether filling the path would touch the pixel at the position.
GfxStatus GfxIsVisiblePathAt(const GfxPath* path, float x, float y, bool* visible);
GfxStatus GfxIsVisiblePathAtI(const GfxPath* path, int x, int y, bool* visible);

// On a path that already has vertices this ENDS the drawable content: what is added later is never drawn.
GfxStatus GfxStartPathFigure(GfxPath* path);
GfxStatus GfxClosePathFigure(GfxPath* path);
void GfxPathMoveTo(GfxPath* path, float x, float y);
void GfxPathLineTo(GfxPath* path, float x, float y);

// These continue an open figure.
GfxStatus GfxAddPathLine(GfxPath* path, float x1, float y1, float x2, float y2);
GfxStatus GfxAddPathLineI(GfxPath* path, int x1, int y1, int x2, int y2);
GfxStatus GfxAddPathBezier(GfxPath* path, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                           float y4);
GfxStatus GfxAddPathBezierI(GfxPath* path, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
GfxStatus GfxAddPathArc(GfxPath* path, float x, float y, float width, float height, float start, float sweep);
GfxStatus GfxAddPathArcI(GfxPath* path, int x, int y, int width, int height, float start, float sweep);

// Appends all figures of another path.
GfxStatus GfxAddPathPath(GfxPath* path, const GfxPath* other);

// These add closed figures.
GfxStatus GfxAddPathRectangle(GfxPath* path, float x, float y, float width, float height);
GfxStatus GfxAddPathRectangleI(GfxPath* path, int x, int y, int width, int height);
GfxStatus GfxAddPathEllipse(GfxPath* path, float x, float y, float width, float height);
GfxStatus GfxAddPathEllipseI(GfxPath* path, int x, int y, int width, int height);

// Glyph outlines, laid out as by GfxDrawString. The format may be null.
GfxStatus GfxAddPathString(GfxPath* path, QStringView text, const GfxFont* font, const GfxRectF& layout,
                           const GfxStringFormat* format);
GfxStatus GfxAddPathStringWithFamily(GfxPath* path, QStringView text, const GfxFontFamily* family, uint32_t style,
                                     float emSize, const GfxRectF& layout, const GfxStringFormat* format);
GfxStatus GfxAddPathStringWithFamilyI(GfxPath* path, QStringView text, const GfxFontFamily* family, uint32_t style,
                                      float emSize, const GfxRect& layout, const GfxStringFormat* format);
// Never reorders: for text that is already in display order (ReorderForDisplay). The outlines are flattened.
GfxStatus GfxAddPathStringAt(GfxPath* path, QStringView text, const GfxFont* font, const GfxRectF& layout,
                             const GfxStringFormat* format);

// Replaces curves by lines; a larger `flatness` gives more of them.
GfxStatus GfxFlattenPath(GfxPath* path, float flatness);
// Replaces the path by the outline of its stroke. Only the pen's width and join count.
GfxStatus GfxWidenPath(GfxPath* path, const GfxPen* pen);
// Replaces the path by its contour at half the pen's width: a single line becomes a bar with round ends.
void GfxContourPath(GfxPath* path, const GfxPen* pen);
// A null matrix changes nothing.
GfxStatus GfxTransformPath(GfxPath* path, const GfxMatrix* matrix);
