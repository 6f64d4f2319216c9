#include "gui/artwork/DropShadowImage.h"

namespace artwork
{
DropShadowImage renderDropShadow (const juce::Path& path, const juce::DropShadow& shadow, juce::Rectangle<int> clipBounds)
{
    // The area drawForPath blurs, which it cuts to the clip grown by the radius.
    const auto area = (path.getBounds().getSmallestIntegerContainer() + shadow.offset)
                          .expanded (shadow.radius + 1)
                          .getIntersection (clipBounds.expanded (shadow.radius + 1));
    if (area.getWidth() <= 2 || area.getHeight() <= 2)
        return {};

    // Drawn a little beyond clipBounds, so that laying the image down at a higher density finds
    // the shadow's pixels past the edge of clipBounds to blend with, as the direct drawing does.
    // drawForPath then cuts its blur two units further out, a change that reaches into
    // clipBounds by less than a level.
    const auto drawn = area.getIntersection (clipBounds.expanded (2));
    DropShadowImage result { juce::Image (juce::Image::ARGB, drawn.getWidth(), drawn.getHeight(), true), drawn.getPosition() };
    juce::Graphics g (result.image);
    g.setOrigin (-drawn.getPosition());
    shadow.drawForPath (g, path);
    return result;
}
} // namespace artwork
