#include "ViewTestSupport.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/panels/SettingsPanel.h"

namespace
{
int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()));
}

// Where two images differ, as the smallest rectangle holding every differing pixel.
juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
{
    juce::Rectangle<int> area;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });
    return area;
}
} // namespace

using ViewPainting = viewtest::ViewTest;

TEST_F (ViewPainting, LogoAndRowSeparatorOnlyWithTheTunerOff)
{
    auto& v = makeView();
    guitest::snapshot (v);
    const auto withoutTuner = v.underlayImage.createCopy();

    v.tunerButton.setToggleState (true, juce::dontSendNotification);
    v.setTunerVisible (true);
    guitest::snapshot (v);
    const auto withTuner = v.underlayImage.createCopy();

    // The layers under the read-out differ by the mark (centred on x 345 from y 183 in the
    // pedal, so 343 in the view) and by the separator at y 406, and nowhere else.
    const auto differs = differingArea (withoutTuner, withTuner);
    const juce::Rectangle<int> markAndSeparator (135, 330, 420, 77);
    EXPECT_FALSE (differs.isEmpty());
    EXPECT_TRUE (markAndSeparator.contains (differs)) << differs.toString();
    EXPECT_NE (withoutTuner.getPixelAt (345, 406), withTuner.getPixelAt (345, 406)) << "the separator";
    EXPECT_GT (withoutTuner.getPixelAt (345, 406).getBrightness(), withTuner.getPixelAt (345, 406).getBrightness());
}

TEST_F (ViewPainting, ThemeChangeBuildsANewBackdropAtTheNextPaint)
{
    auto& v = makeView();
    const auto dark = guitest::snapshot (v).getPixelAt (2, 300);
    ASSERT_TRUE (v.backdropImage.isValid());

    gLightMode = true;
    v.refreshTheme();
    EXPECT_TRUE (v.backdropImage.isNull());
    const auto light = guitest::snapshot (v).getPixelAt (2, 300);
    EXPECT_TRUE (v.backdropImage.isValid());
    EXPECT_GT (light.getBrightness(), dark.getBrightness() + 0.5f);
}

TEST_F (ViewPainting, PedalShadeLeavesAnOpenPanelAlone)
{
    gLightMode = true; // on the light card a shade shows plainly
    auto& v = makeView();
    v.showSettingsPanel();
    ASSERT_NE (v.settingsPanel, nullptr);

    // Two points on the settings card (400 x 360, centred: 145..545 x 118..478), one in the
    // upper left, one in the lower right where the pedal's shade is darkest. Only the grain,
    // a few levels either way, may move them off the card's fill.
    const auto image = guitest::snapshot (v);
    const auto fill = Theme::windowFill();
    for (auto at : { juce::Point<int> (160, 280), juce::Point<int> (535, 410) })
        EXPECT_LE (channelDistance (image.getPixelAt (at.x, at.y), fill), 8) << at.toString();
}

TEST_F (ViewPainting, HeldNoteIsPrintedInTheReadOut)
{
    auto& v = makeView();
    v.tunerButton.setToggleState (true, juce::dontSendNotification);
    v.setTunerVisible (true);
    for (int i = 0; i < 3; ++i)
        v.tuner.step (41.2f); // a low E, as the detector would report it

    const auto image = guitest::snapshot (v);

    // The note box: block (115, 233, 460, 290); "E" in Jost Bold 150, centred in a box
    // int (width) + 10 wide and 190 high. Its ink must be where an E drawn there has ink.
    const auto font = Fonts::bold (150.0f);
    const int noteW = (int) font.getStringWidthFloat ("E") + 10;
    const juce::Rectangle<int> box (115 + (460 - noteW) / 2, 233, noteW, 190);
    const auto expected = guitest::drawInto (690, 596, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawText ("E", box, juce::Justification::centred, true);
    });

    int inked = 0, matching = 0;
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
            if (expected.getPixelAt (x, y).getAlpha() == 255)
            {
                ++inked;
                matching += channelDistance (image.getPixelAt (x, y), Colours_::good) <= 24 ? 1 : 0;
            }

    ASSERT_GT (inked, 1000);
    EXPECT_GT (matching, inked * 95 / 100) << "in tune (within 3 cents): the E is green";
    EXPECT_EQ (v.tuner.noteName(), "E");
}

// The cached layers are copied only under the repaint region, by one of two ways chosen by the
// size of the region's bounds: a small region, scattered rectangles with wide bounds, and a
// corner of the view each get exactly the pixels of a whole paint, at the screen's density
// and at twice it. (Regions clear of the knobs: a knob's image is resampled along each span of
// the region, so a region cutting through one can move its pixels by a level or two.)
TEST_F (ViewPainting, ARepaintedRegionGetsThePixelsOfAWholePaint)
{
    auto& v = makeView();
    const juce::RectangleList<int> regions[] = {
        juce::RectangleList<int> ({ 14, 46, 12, 66 }), // one meter
        [] { juce::RectangleList<int> r ({ 14, 46, 12, 66 }); r.add ({ 640, 540, 41, 50 }); return r; }(),                                      // far apart
        juce::RectangleList<int> ({ 683, 590, 7, 6 }), // the last pixels
    };

    for (const float scale : { 1.0f, 2.0f })
    {
        const auto paint = [&] (const juce::RectangleList<int>* region) {
            juce::Image image (juce::Image::ARGB, juce::roundToInt (690 * scale), juce::roundToInt (596 * scale), true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            if (region != nullptr)
                g.reduceClipRegion (*region);
            v.paintEntireComponent (g, true);
            return image;
        };
        const auto whole = paint (nullptr);

        for (const auto& region : regions)
        {
            SCOPED_TRACE ("region " + region.getBounds().toString() + " at scale " + juce::String (scale));
            const auto part = paint (&region);
            int differing = 0, inside = 0;
            for (int y = 0; y < whole.getHeight(); ++y)
                for (int x = 0; x < whole.getWidth(); ++x)
                    if (region.containsPoint ((int) ((float) x / scale), (int) ((float) y / scale)))
                    {
                        ++inside;
                        differing += whole.getPixelAt (x, y) != part.getPixelAt (x, y) ? 1 : 0;
                    }
            EXPECT_GT (inside, 0);
            EXPECT_EQ (differing, 0) << "of " << inside;
        }
    }
}
