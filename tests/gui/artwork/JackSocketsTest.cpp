#include "gui/artwork/JackSockets.h"

#include "gui/GuiTestSupport.h"

// Both sockets stand on the pedal's top edge, at 0.226 and 0.774 of its width, above it.
TEST (JackSockets, TwoSocketsOnThePedalsTopEdge)
{
    const juce::Rectangle<int> pedal (75, 160, 540, 514);
    const auto image = guitest::drawInto (690, 200, [&] (juce::Graphics& g) { artwork::paintJackSockets (g, pedal); });

    // Housing centres at x = 75 + 0.226 * 540 = 197.04 and 492.96; the body spans ty - 9.5 .. ty.
    for (int cx : { 197, 493 })
    {
        EXPECT_EQ (image.getPixelAt (cx, 154).getAlpha(), 255) << cx;    // the housing
        EXPECT_EQ (image.getPixelAt (cx - 40, 154).getAlpha(), 0) << cx; // beyond its ends (31 wide each way) and its shadow
    }

    EXPECT_EQ (image.getPixelAt (345, 154).getAlpha(), 0); // between them
    EXPECT_EQ (image.getPixelAt (197, 140).getAlpha(), 0); // above them
}

TEST (JackSockets, LeavesTheGraphicsStateAsItFoundIt)
{
    const auto image = guitest::drawInto (300, 60, [] (juce::Graphics& g) {
        g.setColour (juce::Colour (0xff0000ffu));
        artwork::paintJackSockets (g, { 10, 30, 280, 30 });
        g.fillRect (0, 0, 5, 5);
    });

    EXPECT_EQ (image.getPixelAt (2, 2).getARGB(), 0xff0000ffu);
}
