#pragma once

#include "graphics/image/Interpolation.h"
#include "platform/system/Geometry.h"

// Turning, shearing, cropping and framing an image. The alpha plane follows; `output` is as in RasterTransform.h.

bool TurnLeft(CRasterImage& image, CRasterImage* output = nullptr);
bool TurnRight(CRasterImage& image, CRasterImage* output = nullptr);
bool TurnHalf(CRasterImage& image, CRasterImage* output = nullptr);

// Clockwise, onto a canvas that holds the turned corners. The new area is what PixelColor gives outside the image.
bool RotateByAngle(CRasterImage& image, double degrees, CRasterImage* output = nullptr);
// With `exactRightAngles` a multiple of 90 degrees moves the pixels without filtering; `keepSize` cuts the corners off.
bool RotateInterpolated(CRasterImage& image, double degrees, CRasterImage* output, const Sampling& sampling,
                        bool exactRightAngles = true, bool keepSize = false);

// Moves each row right by xGain, and each column up by yGain, for every pixel of its distance from the pivot.
bool Shear(CRasterImage& image, double xGain, double yGain, int xPivot, int yPivot, bool interpolate);

enum class RadialEffect { Pinch, Punch, Twirl };
// Distorts the circle of that radius about the centre, by a strength of 0 to 100.
bool RadialTransform(CRasterImage& image, RadialEffect effect, int radius, int strength);

// Rectangles and margins count from the picture's top line. Right and bottom are excluded, and are cut to the image.
bool CropTo(CRasterImage& image, int left, int top, int right, int bottom, CRasterImage* output = nullptr);
bool CropTo(CRasterImage& image, const CRect& area, CRasterImage* output = nullptr);

// The colour's fourth byte goes into the alpha plane, if there is one. False for a negative margin.
bool ExpandCanvas(CRasterImage& image, int left, int top, int right, int bottom, RgbQuad color,
                  CRasterImage* output = nullptr);
// Centres the image on a canvas of that size, which must not be smaller.
bool ExpandCanvas(CRasterImage& image, int width, int height, RgbQuad color, CRasterImage* output = nullptr);
// The same, after shrinking an image that is too large, in proportion.
bool FitOnCanvas(CRasterImage& image, int width, int height, RgbQuad color, CRasterImage* output = nullptr);
