/*
 * Tests the ink drawing of VextromLookAndFeel by rendering drawInkPath and drawInkText into small
 * images through guitest::drawInto and reading single pixels. With no inkImage set, the path gets
 * a plain fill of the given colour and empty text paints nothing. Once inkImage, inkOwner and
 * inkArea point at a quadrant texture and an owner component, a child of the owner draws the texel
 * under its own place in the owner. A component outside the owner gets only litPaint of the
 * colour.
 */
#include "gui/GuiTestSupport.h"

#include "gui/lookandfeel/VextromLookAndFeel.h"

namespace
{
// A 2 x 2 texture, one colour per quadrant, laid over a 20 x 20 area of the owner.
juce::Image quadrantTexture()
{
    // Cleared 2 x 2 ARGB image; over the 20 x 20 area each texel covers 10 x 10, so a child at x
    // 10 to 20 and y 0 to 10 lands on texel (1, 0).
    juce::Image image (juce::Image::ARGB, 2, 2, true);
    image.setPixelAt (0, 0, juce::Colour (0xff0000ffu));
    image.setPixelAt (1, 0, juce::Colour (0xff00ff00u));
    image.setPixelAt (0, 1, juce::Colour (0xffff0000u));
    image.setPixelAt (1, 1, juce::Colour (0xffffff00u));
    return image;
}

// Square path at the origin, the same size as the drawInto image it is filled into, so the centre
// pixel is always inside it.
juce::Path square (float size)
{
    juce::Path p;
    p.addRectangle (0.0f, 0.0f, size, size);
    return p;
}
} // namespace

TEST (InkDrawing, PlainFillBeforeTheArtworkExistsAndNothingForEmptyText)
{
    VextromLookAndFeel lf;
    juce::Component c;
    const auto ink = juce::Colour (0xff808080u);

    // No inkImage is set yet, so the path is filled with ink as given and the centre pixel equals
    // ink exactly.
    auto image = guitest::drawInto (10, 10, [&] (juce::Graphics& g) { lf.drawInkPath (g, c, square (10.0f), ink); });
    EXPECT_EQ (image.getPixelAt (5, 5).getARGB(), ink.getARGB());

    image = guitest::drawInto (40, 20, [&] (juce::Graphics& g) {
        lf.drawInkText (g, c, {}, juce::Font (14.0f), { 0.0f, 0.0f, 40.0f, 20.0f }, juce::Justification::centred, ink, 1.0f);
    });
    // Empty text must leave every pixel the same as a freshly cleared 40 x 20 image.
    EXPECT_TRUE (guitest::samePixels (image, juce::Image (juce::Image::ARGB, 40, 20, true)));
}

TEST (InkDrawing, TextureLinesUpWithTheOwnerWhicheverChildDraws)
{
    VextromLookAndFeel lf;
    juce::Component owner, child, stranger;
    owner.setBounds (0, 0, 40, 40);
    owner.addAndMakeVisible (child);
    child.setBounds (10, 0, 10, 10); // over the texture's upper right quadrant

    const auto texture = quadrantTexture();
    // The look-and-feel holds pointers to texture and owner, so both must outlive every draw
    // below.
    lf.inkImage = &texture;
    lf.inkOwner = &owner;
    lf.inkArea = { 0.0f, 0.0f, 20.0f, 20.0f };

    const auto inside = guitest::drawInto (10, 10, [&] (juce::Graphics& g) {
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality); // whole texels, no blending
        lf.drawInkPath (g, child, square (10.0f), juce::Colours::white);
    });
    // The child sits 10 to the right inside the owner, which maps to texel column 1, row 0, the
    // colour set at (1, 0).
    EXPECT_EQ (inside.getPixelAt (5, 5).getARGB(), 0xff00ff00u);

    // Outside the owner: only the lit fill.
    const auto outside = guitest::drawInto (10, 10, [&] (juce::Graphics& g) {
        lf.drawInkPath (g, stranger, square (10.0f), juce::Colours::white);
    });
    // stranger has no parent, so it is not inside inkOwner, and the expected pixel is the lit fill
    // rather than raw white.
    EXPECT_EQ (outside.getPixelAt (5, 5).getARGB(), litPaint (juce::Colours::white).getARGB());
}
