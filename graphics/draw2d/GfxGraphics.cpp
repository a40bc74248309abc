#include "graphics/draw2d/GfxGraphics.h"

#include "graphics/draw2d/GfxDevice.h"
#include "graphics/draw2d/HandleAccess.h"
#include "graphics/draw2d/render/Render2D.h"
#include "graphics/draw2d/text/TextLayout.h"

struct GfxGraphics {
    uint32_t option1 = 0;
    uint32_t option2 = 0;
    uint32_t option3 = 0;
    uint32_t option4 = 0;
    IGfxDevice* device = nullptr; // gets the pixels when the context is deleted
    GfxPoint origin;              // of the pixels on the device
    CRender2D renderer;
};

namespace {

GfxStatus CheckImage(const GfxGraphics* graphics, const GfxBitmap* bitmap, float width, float height) {
    if (!graphics || !bitmap)
        return GfxStatus::InvalidArgument;
    if (bitmap->status != GfxStatus::Ok)
        return GfxStatus::BitmapNotReady;
    return width == 0 || height == 0 ? GfxStatus::InvalidArgument : GfxStatus::Ok;
}

GfxStatus Report(const TextLayoutResult& result, GfxRectF* bounds, int* fitted, int* lines) {
    if (bounds)
        *bounds = result.bounds;
    if (fitted)
        *fitted = result.fitted;
    if (lines)
        *lines = result.lines;
    return result.status;
}

} // namespace

GfxStatus GfxCreateGraphicsFromBitmap(GfxBitmap* bitmap, GfxGraphics** graphics) {
    if (graphics)
        *graphics = nullptr;
    if (!bitmap)
        return GfxStatus::InvalidArgument;
    if (bitmap->status != GfxStatus::Ok)
        return GfxStatus::WrongState;
    return GfxCreateGraphicsFromBuffer(graphics, bitmap->width, bitmap->height, bitmap->stride, bitmap->pixels);
}

GfxStatus GfxCreateGraphicsFromBuffer(GfxGraphics** graphics, int width, int height, int stride, void* pixels) {
    if (!graphics)
        return GfxStatus::InvalidArgument;
    *graphics = nullptr;
    auto created = std::make_unique<GfxGraphics>();
    if (!created->renderer.Attach(width == 0 ? 1 : width, height == 0 ? 1 : height, stride, pixels))
        return GfxStatus::InvalidArgument;
    *graphics = created.release();
    return GfxStatus::Ok;
}

GfxStatus GfxCreateGraphicsFromHdc(IGfxDevice* device, GfxGraphics** graphics) {
    return device ? GfxCreateGraphicsFromHdcRect(device, graphics, device->GetClipBox()) : GfxStatus::InvalidArgument;
}

GfxStatus GfxCreateGraphicsFromHdcRect(IGfxDevice* device, GfxGraphics** graphics, const GfxRect& rect) {
    if (!device)
        return GfxStatus::InvalidArgument;
    const GfxStatus status = GfxCreateGraphicsFromBuffer(graphics, rect.width, rect.height, 0, nullptr);
    if (status != GfxStatus::Ok)
        return status;
    (*graphics)->device = device;
    (*graphics)->origin = {rect.x, rect.y};
    return GfxTranslateWorldTransform(*graphics, -float(rect.x), -float(rect.y), GfxMatrixOrder::Prepend);
}

GfxStatus GfxDeleteGraphics(GfxGraphics* graphics) {
    if (graphics && graphics->device)
        graphics->renderer.CopyToDevice(*graphics->device, graphics->origin);
    return DeleteHandle(graphics);
}

uint8_t* GfxGetGraphicsPixels(const GfxGraphics* graphics) {
    return graphics ? graphics->renderer.GetPixels() : nullptr;
}

GfxStatus GfxSetGraphicsOption1(GfxGraphics* graphics, uint32_t value) {
    return WriteField(graphics, &GfxGraphics::option1, value);
}

GfxStatus GfxSetGraphicsOption2(GfxGraphics* graphics, uint32_t value) {
    return WriteField(graphics, &GfxGraphics::option2, value);
}

GfxStatus GfxSetGraphicsOption3(GfxGraphics* graphics, uint32_t value) {
    return WriteField(graphics, &GfxGraphics::option3, value);
}

GfxStatus GfxSetGraphicsOption4(GfxGraphics* graphics, uint32_t value) {
    return WriteField(graphics, &GfxGraphics::option4, value);
}

GfxStatus GfxGetGraphicsOption1(const GfxGraphics* graphics, uint32_t* value) {
    return ReadField(graphics, &GfxGraphics::option1, value);
}

GfxStatus GfxGetGraphicsOption2(const GfxGraphics* graphics, uint32_t* value) {
    return ReadField(graphics, &GfxGraphics::option2, value);
}

GfxStatus GfxGetGraphicsOption3(const GfxGraphics* graphics, uint32_t* value) {
    return ReadField(graphics, &GfxGraphics::option3, value);
}

GfxStatus GfxGetGraphicsOption4(const GfxGraphics* graphics, uint32_t* value) {
    return ReadField(graphics, &GfxGraphics::option4, value);
}

GfxStatus GfxSetWorldTransform(GfxGraphics* graphics, const GfxMatrix* matrix) {
    return IfGiven([&] { graphics->renderer.SetTransform(ToAffine(*matrix)); }, graphics, matrix);
}

GfxStatus GfxGetWorldTransform(const GfxGraphics* graphics, GfxMatrix* matrix) {
    return IfGiven([&] { *matrix = ToMatrix(graphics->renderer.GetTransform()); }, graphics, matrix);
}

GfxStatus GfxResetWorldTransform(GfxGraphics* graphics) {
    return IfGiven([&] { graphics->renderer.ResetTransform(); }, graphics);
}

GfxStatus GfxTranslateWorldTransform(GfxGraphics* graphics, float dx, float dy, GfxMatrixOrder order) {
    return IfGiven([&] { graphics->renderer.TranslateTransform(dx, dy, order); }, graphics);
}

GfxStatus GfxScaleWorldTransform(GfxGraphics* graphics, float sx, float sy, GfxMatrixOrder order) {
    return IfGiven([&] { graphics->renderer.ScaleTransform(sx, sy, order); }, graphics);
}

GfxStatus GfxRotateWorldTransform(GfxGraphics* graphics, float degrees, GfxMatrixOrder order) {
    return IfGiven([&] { graphics->renderer.RotateTransform(degrees, order); }, graphics);
}

GfxStatus GfxSetClipRect(GfxGraphics* graphics, const GfxRectF& rect) {
    return IfGiven([&] { graphics->renderer.SetClipRect(rect); }, graphics);
}

GfxStatus GfxGetClipRect(const GfxGraphics* graphics, GfxRectF* rect) {
    return IfGiven([&] { *rect = graphics->renderer.GetClipRect(); }, graphics, rect);
}

void GfxClearClipRectRecord(GfxGraphics* graphics) {
    if (graphics)
        graphics->renderer.ForgetClipRect();
}

GfxStatus GfxGraphicsClear(GfxGraphics* graphics, GfxColor color) {
    return IfGiven([&] { graphics->renderer.Clear(color); }, graphics);
}

GfxStatus GfxFillPath(GfxGraphics* graphics, const GfxBrush* brush, const GfxPath* path) {
    return IfGiven([&] { graphics->renderer.FillPath(*brush, *path); }, graphics, brush, path);
}

GfxStatus GfxFillRectangle(GfxGraphics* graphics, const GfxBrush* brush, float x, float y, float width, float height) {
    return IfGiven([&] { graphics->renderer.FillRect(*brush, {x, y, width, height}); }, graphics, brush);
}

GfxStatus GfxFillRectangleI(GfxGraphics* graphics, const GfxBrush* brush, int x, int y, int width, int height) {
    return GfxFillRectangle(graphics, brush, x, y, width, height);
}

GfxStatus GfxFillPie(GfxGraphics* graphics, const GfxBrush* brush, float x, float y, float width, float height,
                     float start, float sweep) {
    return IfGiven([&] { graphics->renderer.FillPie(*brush, {{x, y, width, height}, start, sweep}); }, graphics, brush);
}

GfxStatus GfxFillPieI(GfxGraphics* graphics, const GfxBrush* brush, int x, int y, int width, int height, float start,
                      float sweep) {
    return GfxFillPie(graphics, brush, x, y, width, height, start, sweep);
}

GfxStatus GfxFillEllipseColor(GfxGraphics* graphics, GfxColor color, float x, float y, float width, float height) {
    return IfGiven([&] { graphics->renderer.FillEllipseSolid(color, {x, y, width, height}); }, graphics);
}

GfxStatus GfxFillPieColor(GfxGraphics* graphics, GfxColor color, float x, float y, float width, float height,
                          float start, float sweep) {
    return IfGiven([&] { graphics->renderer.FillPieSolid(color, {{x, y, width, height}, start, sweep}); }, graphics);
}

GfxStatus GfxDrawPath(GfxGraphics* graphics, const GfxPen* pen, const GfxPath* path) {
    return IfGiven([&] { graphics->renderer.DrawPath(*pen, *path); }, graphics, pen, path);
}

GfxStatus GfxDrawLine(GfxGraphics* graphics, const GfxPen* pen, float x1, float y1, float x2, float y2) {
    return IfGiven([&] { graphics->renderer.DrawLine(*pen, {x1, y1}, {x2, y2}); }, graphics, pen);
}

GfxStatus GfxDrawLineI(GfxGraphics* graphics, const GfxPen* pen, int x1, int y1, int x2, int y2) {
    return GfxDrawLine(graphics, pen, x1, y1, x2, y2);
}

GfxStatus GfxDrawRectangle(GfxGraphics* graphics, const GfxPen* pen, float x, float y, float width, float height) {
    return IfGiven([&] { graphics->renderer.DrawRect(*pen, {x, y, width, height}); }, graphics, pen);
}

GfxStatus GfxDrawRectangleI(GfxGraphics* graphics, const GfxPen* pen, int x, int y, int width, int height) {
    return GfxDrawRectangle(graphics, pen, x, y, width, height);
}

GfxStatus GfxDrawEllipse(GfxGraphics* graphics, const GfxPen* pen, float x, float y, float width, float height) {
    return IfGiven([&] { graphics->renderer.DrawEllipse(*pen, {x, y, width, height}); }, graphics, pen);
}

GfxStatus GfxDrawEllipseI(GfxGraphics* graphics, const GfxPen* pen, int x, int y, int width, int height) {
    return GfxDrawEllipse(graphics, pen, x, y, width, height);
}

GfxStatus GfxDrawArc(GfxGraphics* graphics, const GfxPen* pen, float x, float y, float width, float height, float start,
                     float sweep) {
    return IfGiven([&] { graphics->renderer.DrawArc(*pen, {{x, y, width, height}, start, sweep}); }, graphics, pen);
}

GfxStatus GfxDrawArcI(GfxGraphics* graphics, const GfxPen* pen, int x, int y, int width, int height, float start,
                      float sweep) {
    return GfxDrawArc(graphics, pen, x, y, width, height, start, sweep);
}

GfxStatus GfxDrawPie(GfxGraphics* graphics, const GfxPen* pen, float x, float y, float width, float height, float start,
                     float sweep) {
    return IfGiven([&] { graphics->renderer.DrawPie(*pen, {{x, y, width, height}, start, sweep}); }, graphics, pen);
}

GfxStatus GfxDrawBezier(GfxGraphics* graphics, const GfxPen* pen, float x1, float y1, float x2, float y2, float x3,
                        float y3, float x4, float y4) {
    const BezierShape curve{{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}};
    return IfGiven([&] { graphics->renderer.DrawBezier(*pen, curve); }, graphics, pen);
}

GfxStatus GfxDrawBezierI(GfxGraphics* graphics, const GfxPen* pen, int x1, int y1, int x2, int y2, int x3, int y3,
                         int x4, int y4) {
    return GfxDrawBezier(graphics, pen, x1, y1, x2, y2, x3, y3, x4, y4);
}

GfxStatus GfxDrawEllipseColor(GfxGraphics* graphics, GfxColor color, float penWidth, float x, float y, float width,
                              float height) {
    return IfGiven([&] { graphics->renderer.DrawEllipseSolid(color, penWidth, {x, y, width, height}); }, graphics);
}

GfxStatus GfxDrawArcColor(GfxGraphics* graphics, GfxColor color, float penWidth, float x, float y, float width,
                          float height, float start, float sweep) {
    const ArcShape arc{{x, y, width, height}, start, sweep};
    return IfGiven([&] { graphics->renderer.DrawArcSolid(color, penWidth, arc); }, graphics);
}

GfxStatus GfxDrawPieColor(GfxGraphics* graphics, GfxColor color, float penWidth, float x, float y, float width,
                          float height, float start, float sweep) {
    const ArcShape arc{{x, y, width, height}, start, sweep};
    return IfGiven([&] { graphics->renderer.DrawPieSolid(color, penWidth, arc); }, graphics);
}

GfxStatus GfxDrawImageRect(GfxGraphics* graphics, const GfxBitmap* bitmap, float x, float y, float width,
                           float height) {
    const GfxStatus status = CheckImage(graphics, bitmap, width, height);
    if (status == GfxStatus::Ok)
        graphics->renderer.DrawImageRect(*bitmap, {x, y, width, height});
    return status;
}

GfxStatus GfxDrawImageAtRect(GfxGraphics* graphics, const GfxBitmap* bitmap, float x, float y, float sourceX,
                             float sourceY, float sourceWidth, float sourceHeight) {
    const GfxStatus status = CheckImage(graphics, bitmap, sourceWidth, sourceHeight);
    if (status == GfxStatus::Ok)
        graphics->renderer.DrawImageAtRect(*bitmap, {x, y}, {sourceX, sourceY, sourceWidth, sourceHeight});
    return status;
}

GfxStatus GfxDrawImageRectRect(GfxGraphics* graphics, const GfxBitmap* bitmap, float x, float y, float width,
                               float height, float sourceX, float sourceY, float sourceWidth, float sourceHeight) {
    const GfxStatus status = CheckImage(graphics, bitmap, sourceWidth, sourceHeight);
    if (status == GfxStatus::Ok)
        graphics->renderer.DrawImageRectRect(*bitmap, {x, y, width, height},
                                             {sourceX, sourceY, sourceWidth, sourceHeight});
    return status;
}

GfxStatus GfxDrawString(GfxGraphics* graphics, QStringView text, const GfxFont* font, const GfxRectF& layout,
                        const GfxStringFormat* format, const GfxBrush* brush) {
    if (!graphics || !font || !brush)
        return GfxStatus::InvalidArgument;
    return graphics->renderer.DrawString(text, *font, layout, format, *brush);
}

GfxStatus GfxMeasureString(const GfxGraphics* graphics, QStringView text, const GfxFont* font, const GfxRectF& layout,
                           const GfxStringFormat* format, GfxRectF* bounds, int* fitted, int* lines) {
    return graphics ? GfxMeasureText(text, font, layout, format, bounds, fitted, lines) : GfxStatus::InvalidArgument;
}

GfxStatus GfxMeasureText(QStringView text, const GfxFont* font, const GfxRectF& layout, const GfxStringFormat* format,
                         GfxRectF* bounds, int* fitted, int* lines) {
    if (!font)
        return GfxStatus::InvalidArgument;
    return Report(LayoutText(nullptr, text, *font, layout, format), bounds, fitted, lines);
}

GfxStatus GfxMeasureTextAt(QStringView text, const GfxFont* font, const GfxRectF& layout, const GfxStringFormat* format,
                           GfxRectF* bounds, int* fitted, int* lines) {
    if (!font)
        return GfxStatus::InvalidArgument;
    return Report(LayoutTextLogical(nullptr, text, *font, layout, format), bounds, fitted, lines);
}
