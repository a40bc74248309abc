#pragma once

#include "graphics/image/RgbQuad.h"

class CRasterImage;

// Colours between the pixels of an image. Pixel (x, y) is the unit square centred on that position.

// Any other code is bilinear.
enum class Interpolation {
    Nearest = 1,
    Bilinear,
    BSpline,
    Cubic,     // convolution with a = -1
    CubicHalf, // convolution with a = -0.5
    Lanczos,
    Box,
    Hermite,
    ScaledHermite,
    Sinc,
    Blackman,
    Bessel,
    Gaussian,
    Quadratic,
    Mitchell,
    CatmullRom,
};

// What lies outside the image. Under Color, Background and Transparent, a sample of more than 2 x 2 taps that reaches
// outside takes the outside colour as a whole.
enum class EdgeRule {
    ColorPerTap, // the replacement colour
    Color,
    Background,  // the transparent colour, where the image has one
    Transparent, // alpha 0 or the transparent colour, where the image has either
    Wrap,
    Repeat,
    Mirror,
};

struct Sampling {
    Interpolation method = Interpolation::Bilinear;
    EdgeRule edge = EdgeRule::Repeat;
    RgbQuad replacement = RgbQuad::FromGrey(255);
};

// The weight of a pixel at a signed distance from the sample, along one axis.
double KernelWeight(Interpolation method, double distance);

RgbQuad SampleInterpolated(const CRasterImage& image, double x, double y, const Sampling& sampling);
// The average over a rectangle centred on (x, y).
RgbQuad SampleArea(const CRasterImage& image, double x, double y, double width, double height,
                   const Sampling& sampling);

// A weighted sum of colours, all four channels.
class CColorSum {
public:
    void Add(RgbQuad color, double weight);
    // Rounded; black when the weights cancel out.
    RgbQuad Average() const;
    // Truncated.
    RgbQuad DividedBy(double divisor) const { return Scaled(divisor, 1e-9); }

private:
    RgbQuad Scaled(double divisor, double bias) const;

    double m_blue = 0;
    double m_green = 0;
    double m_red = 0;
    double m_alpha = 0;
    double m_weight = 0;
};
