#include "gui/artwork/PedalArtwork.h"

#include "gui/GuiTestSupport.h"
#include "gui/lookandfeel/VextromLookAndFeel.h"

#include <map>
#include <set>

namespace
{
const juce::Rectangle<int> kPedalImageArea { 75, 160, 540, 514 };
const juce::Rectangle<int> kViewBounds { 0, 0, 690, 596 };

artwork::PedalArt render (float scale) { return artwork::renderPedalArt (kPedalImageArea, kViewBounds, scale); }

// Renderings are slow enough to share between tests; each scale is made once.
const artwork::PedalArt& rendered (float scale)
{
    static std::map<float, artwork::PedalArt> cache;
    auto it = cache.find (scale);
    return it != cache.end() ? it->second : cache.emplace (scale, render (scale)).first->second;
}

bool sameArt (const artwork::PedalArt& a, const artwork::PedalArt& b)
{
    return a.surroundArea == b.surroundArea && guitest::samePixels (a.pedalImage, b.pedalImage)
        && guitest::samePixels (a.inkTexture, b.inkTexture) && guitest::samePixels (a.logoImage, b.logoImage)
        && guitest::samePixels (a.surroundImage, b.surroundImage);
}

// Mean absolute difference of one channel (0 blue .. 3 alpha) between image and a half-size
// version of big made by averaging 2 x 2 blocks.
double differenceFromHalved (const juce::Image& image, const juce::Image& big, int channel)
{
    const juce::Image::BitmapData a (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (big, juce::Image::BitmapData::readOnly);
    double total = 0.0;

    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
        {
            double sum = 0.0;

            for (int k = 0; k < 4; ++k)
                sum += b.getPixelPointer (2 * x + (k & 1), 2 * y + (k >> 1))[channel];

            total += std::abs (a.getPixelPointer (x, y)[channel] - sum / 4.0);
        }

    return total / (a.width * a.height);
}

using PedalArtwork = guitest::ThemeGuard;
} // namespace

TEST_F (PedalArtwork, ImageSizesFollowTheScaleAndTheBloomStaysAtOnePixelPerUnit)
{
    struct Case
    {
        float scale;
        int width, height;
    };

    for (auto c : { Case { 1.0f, 540, 514 }, Case { 2.0f, 1080, 1028 }, Case { 2.5f, 1350, 1285 }, Case { 3.0f, 1620, 1542 } })
    {
        const auto& art = rendered (c.scale);

        for (auto* image : { &art.pedalImage, &art.inkTexture, &art.logoImage })
        {
            EXPECT_EQ (image->getWidth(), c.width) << c.scale;
            EXPECT_EQ (image->getHeight(), c.height) << c.scale;
            EXPECT_EQ (image->getFormat(), juce::Image::ARGB);
        }

        EXPECT_EQ (art.surroundArea, juce::Rectangle<int> (45, 130, 600, 496)) << c.scale;
        EXPECT_EQ (art.surroundImage.getBounds(), juce::Rectangle<int> (600, 496)) << c.scale;
    }
}

TEST_F (PedalArtwork, BloomAreaIsThePedalGrownBy30WithinTheGrownView)
{
    // Bottom: the pedal would reach 704, the view grown by 30 stops at 626.
    EXPECT_EQ (artwork::renderPedalArt ({ 75, 160, 540, 514 }, kViewBounds, 1.0f).surroundArea,
               juce::Rectangle<int> (45, 130, 600, 496));
    // A pedal in the view's corner: cut on the left and top at -30.
    EXPECT_EQ (artwork::renderPedalArt ({ -20, -10, 100, 80 }, kViewBounds, 1.0f).surroundArea,
               juce::Rectangle<int> (-30, -30, 140, 130));
    // A pedal far outside the view leaves no bloom at all.
    const auto away = artwork::renderPedalArt ({ 2000, 2000, 100, 80 }, kViewBounds, 1.0f);
    EXPECT_EQ (away.surroundArea, juce::Rectangle<int>());
    EXPECT_FALSE (away.surroundImage.isValid());
    EXPECT_TRUE (away.pedalImage.isValid());
}

TEST_F (PedalArtwork, NothingToRenderForAnEmptyPedalOrAScaleWithoutPixels)
{
    for (float scale : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        const auto art = render (scale);
        EXPECT_FALSE (art.pedalImage.isValid()) << scale;
        EXPECT_FALSE (art.surroundImage.isValid()) << scale;
        EXPECT_TRUE (art.surroundArea.isEmpty()) << scale;
    }

    EXPECT_FALSE (artwork::renderPedalArt ({ 75, 160, 0, 514 }, kViewBounds, 2.0f).pedalImage.isValid());
}

TEST_F (PedalArtwork, RenderingAgainGivesIdenticalPixels)
{
    EXPECT_TRUE (sameArt (rendered (2.0f), render (2.0f)));
}

TEST_F (PedalArtwork, NothingDependsOnTheTheme)
{
    gLightMode = true;
    const auto light = render (1.0f);
    gLightMode = false;
    EXPECT_TRUE (sameArt (light, rendered (1.0f)));
}

TEST_F (PedalArtwork, AnotherScaleGivesTheSameArtworkAtAnotherDensity)
{
    // Wear is placed in view units: halving the 3x rendering lands every speck, pore and chip
    // where the 1.5x rendering has it. A rendering with its wear placed in pixels would differ
    // everywhere; a shift of a single pixel already does.
    const auto fine = render (3.0f);
    const auto coarse = render (1.5f);
    constexpr int kAlpha = 3, kGreen = 1;

    const double inkDifference = differenceFromHalved (coarse.inkTexture, fine.inkTexture, kAlpha);
    const double paintDifference = differenceFromHalved (coarse.pedalImage, fine.pedalImage, kGreen);
    EXPECT_LT (inkDifference, 1.0); // about 0.2 of 255
    EXPECT_LT (paintDifference, 1.0);

    const auto shifted = coarse.inkTexture.getClippedImage (coarse.inkTexture.getBounds().withTrimmedLeft (1)).createCopy();
    const auto fineShifted = fine.inkTexture.getClippedImage (fine.inkTexture.getBounds().withTrimmedRight (2)).createCopy();
    EXPECT_GT (differenceFromHalved (shifted, fineShifted, kAlpha), 5.0 * inkDifference); // about 20 times
}

TEST_F (PedalArtwork, PrintedInkShowsTheTextureOnceTheArtworkHandsItOver)
{
    const auto& art = rendered (2.0f);

    // The view's stand-in owns the texture at the pedal's place; the label is its child on the pedal.
    juce::Component view, label;
    view.setBounds (kViewBounds);
    view.addAndMakeVisible (label);
    label.setBounds (300, 400, 120, 30);

    auto print = [&] (VextromLookAndFeel& lf) {
        return guitest::drawInto (120, 30, [&] (juce::Graphics& g) {
            lf.drawInkText (g, label, "DRIVE", juce::Font (24.0f, juce::Font::bold), { 0.0f, 0.0f, 120.0f, 30.0f },
                            juce::Justification::centred, juce::Colour (0xffe9e5dcu), 1.0f);
        });
    };

    VextromLookAndFeel plain, textured;
    textured.inkImage = &art.inkTexture;
    textured.inkOwner = &view;
    textured.inkArea = kPedalImageArea.toFloat();

    const auto withoutTexture = print (plain);
    const auto withTexture = print (textured);
    EXPECT_FALSE (guitest::samePixels (withoutTexture, withTexture));

    // Not merely lit: the pores break the ink, so its pixels vary where the plain ink is flat.
    std::set<juce::uint32> plainInk, texturedInk;

    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x)
            if (withoutTexture.getPixelAt (x, y).getAlpha() == 255)
            {
                plainInk.insert (withoutTexture.getPixelAt (x, y).getARGB());
                texturedInk.insert (withTexture.getPixelAt (x, y).getARGB());
            }

    EXPECT_EQ (plainInk.size(), 1u);
    EXPECT_GT (texturedInk.size(), 20u);
}

// The paint and ink are drawn in bands of rows on several threads: any number of bands, even
// ones whose edges fall inside shapes and mid-way through a pixel of the view, gives the pixels
// of one pass, and the main generator goes on to the screws as it would.
TEST_F (PedalArtwork, BandsGiveThePixelsOfOnePass)
{
    for (const float scale : { 1.0f, 1.5f })
    {
        const auto onePass = artwork::renderPedalArt (kPedalImageArea, kViewBounds, scale, 1);
        for (const int bands : { 2, 3, 7 })
            EXPECT_TRUE (sameArt (onePass, artwork::renderPedalArt (kPedalImageArea, kViewBounds, scale, bands)))
                << bands << " bands at scale " << scale;
    }
}
