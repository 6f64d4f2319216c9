#include "gui/artwork/Bevel.h"

#include "gui/artwork/PremultipliedPixels.h"

#include <cmath>

namespace artwork
{
namespace
{
constexpr double kCornerRadius = 24.0;
constexpr double kBandWidth = 6.0;

// Toward the light: 0.72 times the direction opposite the shadows, 0.69 up.
constexpr double kLx = -0.435734, kLy = -0.5731804, kLz = 0.69;
// Half vectors of the main light and of its mirror to the upper right.
constexpr double kHalfNorm = 1.836981;
constexpr double kHmx = -0.435734 / kHalfNorm, kHsx = 0.435734 / kHalfNorm;
constexpr double kHy = -0.5731804 / kHalfNorm, kHz = 1.69 / kHalfNorm;
// What the glint gives on a flat face (0.92^70), so that a flat face comes out neutral.
constexpr double kFlatSpecular = 0.0029156727;
constexpr double kShininess = 70.0;

double specular (double nx, double ny, double nz, double hx)
{
    const double d = nx * hx + ny * kHy + nz * kHz;
    return (d > 0.0 ? std::pow (d, kShininess) : 0.0) - kFlatSpecular;
}

// Signed distance from the rounded outline, negative inside, with the outward normal.
double outlineDistance (double px, double py, double halfW, double halfH, double& nx, double& ny)
{
    const double qx = std::abs (px) - (halfW - kCornerRadius);
    const double qy = std::abs (py) - (halfH - kCornerRadius);
    double d;

    if (qx > 0.0 && qy > 0.0)
    {
        d = std::sqrt (qx * qx + qy * qy);
        nx = qx / d;
        ny = qy / d;
    }
    else
    {
        d = std::max (qx, qy);
        nx = qx > qy ? 1.0 : 0.0;
        ny = qx > qy ? 0.0 : 1.0;
    }

    nx = std::copysign (nx, px);
    ny = std::copysign (ny, py);
    return d - kCornerRadius;
}
} // namespace

juce::PixelARGB bevelPixel (double px, double py, float W, float H, float s)
{
    double nx, ny;
    const double sdf = outlineDistance (px, py, 0.5 * W, 0.5 * H, nx, ny);

    if (sdf < -kBandWidth || sdf > 0.0)
        return {};

    // A quarter-round profile: flat at the band's inner edge, vertical at the outline.
    const double t = (sdf + kBandWidth) / kBandWidth;
    const double nz = std::sqrt (std::max (0.0, 1.0 - t * t));
    nx *= t;
    ny *= t;

    const double diffuse = std::max (0.0, nx * kLx + ny * kLy + nz * kLz) - kLz;
    const double v = 0.6 * diffuse + 2.4 * specular (nx, ny, nz, kHmx) + 1.7 * specular (nx, ny, nz, kHsx);
    const double soften = std::min (1.0, -sdf * (double) s);

    if (v > 0.0)
        return premultipliedPixel (juce::Colour (kWarmWhite), alphaByte ((float) (std::min (v, 0.92) * soften)));

    return premultipliedPixel (juce::Colours::black, alphaByte ((float) (std::min (0.75, -1.1 * v) * soften)));
}

void applyBevel (juce::Image& paint, float W, float H, float s)
{
    const juce::Image::BitmapData data (paint, juce::Image::BitmapData::readWrite);
    const double halfW = 0.5 * W, halfH = 0.5 * H;
    const double inv = 1.0 / (double) s;

    // Inside the band the distance to the corner centre is at least 18, so one of |q| is at
    // least 18 / sqrt 2: rows nearer the middle than that only need their outer columns.
    const double reach = (kCornerRadius - kBandWidth) / std::sqrt (2.0);
    const double innerX = halfW - kCornerRadius + reach;
    const double innerY = halfH - kCornerRadius + reach;

    // Columns whose centre lies at |px| >= innerX, found from the pixel grid, one spare each side.
    const int leftEnd = juce::jlimit (0, data.width, (int) std::ceil ((halfW - innerX) * s) + 1);
    const int rightStart = juce::jlimit (leftEnd, data.width, (int) std::floor ((halfW + innerX) * s) - 1);

    auto blendRange = [&] (int y, double py, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
        {
            const auto layer = bevelPixel ((x + 0.5) * inv - halfW, py, W, H, s);

            if (layer.getAlpha() != 0)
                pixelAt (data, x, y)->blend (layer);
        }
    };

    for (int y = 0; y < data.height; ++y)
    {
        const double py = (y + 0.5) * inv - halfH;

        if (std::abs (py) >= innerY - inv)
        {
            blendRange (y, py, 0, data.width);
        }
        else
        {
            blendRange (y, py, 0, leftEnd);
            blendRange (y, py, rightStart, data.width);
        }
    }
}
} // namespace artwork
