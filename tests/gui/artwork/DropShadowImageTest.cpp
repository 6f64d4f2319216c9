#include "gui/artwork/DropShadowImage.h"

#include <gtest/gtest.h>

namespace
{
// The largest difference of any channel between two images of one size.
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
        }
    return largest;
}
} // namespace

// The shadow blurred once and laid down again looks as the shadow drawn directly, at the
// screen's density and at twice it (where the mask is resampled before it is coloured rather
// than after), and is cut where the direct drawing cuts it at the edge of the view.
TEST (DropShadowImage, LaidDownItMatchesTheShadowDrawnDirectly)
{
    const juce::DropShadow shadow (juce::Colours::black.withAlpha ((juce::uint8) 0x99), 26, { 7, 9 });
    const juce::Rectangle<int> view { 0, 0, 300, 200 };

    for (const auto pedal : { juce::Rectangle<float> { 60.0f, 40.0f, 180.0f, 120.0f }, juce::Rectangle<float> { 150.0f, 120.0f, 180.0f, 120.0f } })
        for (const float density : { 1.0f, 2.0f })
        {
            SCOPED_TRACE ("pedal at " + pedal.toString() + ", density " + juce::String (density));
            juce::Path outline;
            outline.addRoundedRectangle (pedal, 24.0f);

            const auto paint = [&] (auto&& drawShadow) {
                juce::Image image (juce::Image::RGB, (int) (300 * density), (int) (200 * density), false);
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale (density));
                g.fillAll (juce::Colour (0xff8a7f70u));
                drawShadow (g);
                return image;
            };
            const auto direct = paint ([&] (juce::Graphics& g) { shadow.drawForPath (g, outline); });
            const auto cached = artwork::renderDropShadow (outline, shadow, view);
            const auto laidDown = paint ([&] (juce::Graphics& g) { g.drawImageAt (cached.image, cached.origin.x, cached.origin.y); });

            EXPECT_LE (largestDifference (direct, laidDown), density == 1.0f ? 1 : 2);
            EXPECT_GT (largestDifference (direct, paint ([] (juce::Graphics&) {})), 40) << "a shadow was drawn at all";
        }
}
