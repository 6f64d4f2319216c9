#include "gui/artwork/PixelBlend.h"

#include <gtest/gtest.h>

// The four-at-a-time blend must equal the framework's one-pixel blend for every pairing of
// source alpha and destination, including the sums that must be capped at 255.
TEST (PixelBlend, SameAsTheFrameworksBlendForEveryAlpha)
{
    juce::Random r (3);
    constexpr int n = 4 * 256 + 3; // a tail that the four-wide loop leaves over
    std::vector<juce::PixelARGB> dest (n), src (n), expected (n);

    for (int i = 0; i < n; ++i)
    {
        // Premultiplied sources of every alpha; destinations anything, even out of range for
        // premultiplied data, so the cap is exercised.
        const auto alpha = (juce::uint8) (i & 0xff);
        src[(size_t) i] = juce::Colour ((juce::uint8) r.nextInt (256), (juce::uint8) r.nextInt (256),
                                        (juce::uint8) r.nextInt (256), alpha).getPixelARGB();
        dest[(size_t) i] = juce::PixelARGB ((juce::uint8) r.nextInt (256), (juce::uint8) r.nextInt (256),
                                            (juce::uint8) r.nextInt (256), (juce::uint8) r.nextInt (256));
        expected[(size_t) i] = dest[(size_t) i];
        expected[(size_t) i].blend (src[(size_t) i]);
    }

    artwork::blendPixels (dest.data(), src.data(), n);

    for (int i = 0; i < n; ++i)
        ASSERT_EQ (dest[(size_t) i].getNativeARGB(), expected[(size_t) i].getNativeARGB()) << i;

    // Worked by hand: source 0x80404040 over opaque 0xffc0c0c0 gives 0x40 + (0xc0 * 128 >> 8)
    // = 0xa0 per colour and 0x80 + (0xff * 128 >> 8) = 0xff for alpha; five pixels take both paths.
    std::vector<juce::PixelARGB> d (5, juce::PixelARGB (0xff, 0xc0, 0xc0, 0xc0));
    const std::vector<juce::PixelARGB> s (5, juce::PixelARGB (0x80, 0x40, 0x40, 0x40));
    artwork::blendPixels (d.data(), s.data(), 5);

    for (auto p : d)
        EXPECT_EQ (p.getNativeARGB(), 0xffa0a0a0u);
}
