#pragma once

#include "graphics/draw2d/render/PathRecord.h"

#include <agg_trans_affine.h>
#include <array>

// The geometry of the shapes, for paths and for drawing alike. Every coordinate is limited on the way in.

struct ArcShape {
    GfxRectF bounds; // of the whole ellipse
    float start = 0; // degrees, measured on the ellipse as it is drawn
    float sweep = 0;
};

using BezierShape = std::array<GfxPointF, 4>;

void AppendVertex(GfxPath& path, double x, double y, unsigned command);
// These continue an open figure.
void AppendLine(GfxPath& path, GfxPointF from, GfxPointF to);
void AppendBezier(GfxPath& path, const BezierShape& curve);
void AppendArc(GfxPath& path, const ArcShape& arc);
// These start a new one. The pie returns to its centre but is not closed.
void AppendRectangle(GfxPath& path, const GfxRectF& rect);
void AppendEllipse(GfxPath& path, const GfxRectF& bounds);
void AppendPie(GfxPath& path, const ArcShape& arc);

// A path of one shape: ShapePath(AppendEllipse, bounds).
template <class Append, class... Arguments>
GfxPath ShapePath(Append append, const Arguments&... arguments) {
    GfxPath path;
    append(path, arguments...);
    return path;
}

// The drawable content with lines in place of curves, or mapped by a transform.
agg::path_storage Flattened(const agg::path_storage& path, double approximationScale = 1);
agg::path_storage Transformed(const agg::path_storage& path, const agg::trans_affine& transform);

// The box around all vertices, control points included; not valid when there are none.
agg::rect_d VertexBounds(const agg::path_storage& path);
