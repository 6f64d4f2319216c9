/*
 * Draws a button's icon (a tuning fork, a speaker cabinet, a gear or a power sign, each a path in
 * a 16-unit box) with an optional bold caption beside it, the two centred as one. The colour
 * follows the toggle state, the theme and the ink style. The mouse and key handlers send a
 * right-click, Shift+F10 and, on X11, the Menu key to onContextMenu instead of the button, passing
 * false for a click and true for a key.
 */
#include "gui/widgets/IconButton.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/Theme.h"
#include "gui/lookandfeel/VextromLookAndFeel.h"

#include <cmath>
#include <utility>

namespace
{
constexpr float kIconBox = 16.0f;
constexpr float kCaptionGap = 7.0f;

// The menu key (X11's Menu keysym, 0xff67): JUCE makes no key press of it, only a key-state
// change, so it is asked for by code, in JUCE's way of coding such keys (as F1's).
[[maybe_unused]] int menuKeyCode()
{
    return (juce::KeyPress::F1Key & ~0xff) | 0x67;
}

juce::Path tuningForkPath()
{
    juce::Path p;
    p.startNewSubPath (4.5f, 0.5f);
    p.lineTo (4.5f, 7.0f);

    // The fork's bend: the lower half of a circle, as short straight segments.
    for (float a = 1.5f * juce::MathConstants<float>::pi; a > juce::MathConstants<float>::halfPi; a -= 0.05f)
        p.lineTo (8.0f + 3.5f * std::sin (a), 7.0f - 3.5f * std::cos (a));

    // The bend's arc runs from the left prong at (4.5, 7) through its lowest point (8, 10.5) and
    // stops just short of (11.5, 7); this line closes it, and the stem below starts at that lowest
    // point.
    p.lineTo (11.5f, 7.0f);
    p.lineTo (11.5f, 0.5f);
    p.startNewSubPath (8.0f, 10.5f);
    p.lineTo (8.0f, 15.5f);
    return p;
}

juce::Path cabinetPath()
{
    juce::Path p;
    p.addRoundedRectangle (1.5f, 0.5f, 13.0f, 15.0f, 1.8f);
    p.addEllipse (3.6f, 3.6f, 8.8f, 8.8f);
    return p;
}

juce::Path gearPath()
{
    juce::Path p;
    bool first = true;

    for (int k = 0; k < 8; ++k)
    {
        // Angles from the positive x axis with y down: tooth 0 points up.
        const float centre = -juce::MathConstants<float>::halfPi + (float) k * juce::MathConstants<float>::pi / 4.0f;
        // Each tooth has four corners: two on the root circle (radius 5.4, ±0.36 rad) and two on
        // the tip circle (radius 7.3, ±0.2 rad); one tooth's last corner joins the next one's
        // first, and closeSubPath joins tooth 7 back to tooth 0.
        const std::pair<float, float> corners[] = { { 5.4f, -0.36f }, { 7.3f, -0.2f }, { 7.3f, 0.2f }, { 5.4f, 0.36f } };

        for (auto [r, offset] : corners)
        {
            const juce::Point<float> pt (8.0f + r * std::cos (centre + offset), 8.0f + r * std::sin (centre + offset));

            if (first)
                p.startNewSubPath (pt);
            else
                p.lineTo (pt);

            first = false;
        }
    }

    p.closeSubPath();
    p.addEllipse (8.0f - 2.3f, 8.0f - 2.3f, 4.6f, 4.6f);
    return p;
}

juce::Path powerPath()
{
    juce::Path p;
    // JUCE's arc angles run clockwise from twelve o'clock, so the 0.75 rad cut on each side leaves
    // a gap at the top for the stroke; the scale about (8, 8) then fits the sign inside the box.
    p.addCentredArc (8.0f, 8.8f, 6.3f, 6.3f, 0.0f, 0.75f, juce::MathConstants<float>::twoPi - 0.75f, true);
    p.startNewSubPath (8.0f, 0.8f);
    p.lineTo (8.0f, 7.6f);
    p.applyTransform (juce::AffineTransform::scale (0.8f, 0.8f, 8.0f, 8.0f));
    return p;
}
} // namespace

IconButton::IconButton (const juce::String& name, int iconNumber) : juce::Button (name), icon (iconNumber) {}

IconButton::~IconButton() = default;

juce::Path IconButton::createIconPath (int iconNumber)
{
    switch (iconNumber)
    {
        case tuningFork: return tuningForkPath();
        case speakerCabinet: return cabinetPath();
        case gear: return gearPath();
        case power: return powerPath();
        // An unknown number gives an empty path: no icon is drawn, but the caption still is.
        default: return {};
    }
}

juce::Colour IconButton::iconColour (bool highlighted) const
{
    const bool on = getToggleState();
    const auto onColour = findColour (juce::TextButton::buttonOnColourId);

    if (! inkStyle)
    {
        if (on)
            return gLightMode ? darkenedForLight (onColour) : juce::Colours::white;

        return Theme::text();
    }

    auto c = on ? onColour : Colours_::faint;

    if (highlighted)
    {
        // Hover lifts the printed mark: its distance to white divided by 1.3.
        auto lift = [] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * 0.7692308f); };
        c = juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
    }

    return c;
}

void IconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    if (! inkStyle)
        getLookAndFeel().drawButtonBackground (g, *this, juce::Colours::transparentBlack, highlighted, down);

    const auto font = Fonts::bold (12.0f);
    const float tw = caption.isEmpty() ? 0.0f : font.getStringWidthFloat (caption);
    // With a caption 30 px wide, cw = 16 + 7 + 30 = 53, so in a 100 px wide button the icon starts
    // at x = 50 - 26.5 = 23.5.
    const float cw = caption.isEmpty() ? kIconBox : kIconBox + kCaptionGap + tw;
    const float ox = (float) getWidth() * 0.5f - cw * 0.5f;
    const float oy = (float) getHeight() * 0.5f - kIconBox * 0.5f;

    auto path = createIconPath (icon);
    path.applyTransform (juce::AffineTransform::translation (ox, oy));

    const auto colour = iconColour (highlighted);
    const juce::PathStrokeType stroke (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    // The ink drawing needs VextromLookAndFeel; under any other look-and-feel an ink-style icon is
    // stroked plainly.
    auto* vextrom = dynamic_cast<VextromLookAndFeel*> (&getLookAndFeel());

    if (inkStyle && vextrom != nullptr)
    {
        juce::Path outline;
        // The stroke is turned into an outline shape because drawInkPath is given the area to ink,
        // not a line to stroke.
        stroke.createStrokedPath (outline, path);
        vextrom->drawInkPath (g, *this, outline, colour);
    }
    else
    {
        g.setColour (colour);
        g.strokePath (path, stroke);
    }

    if (caption.isNotEmpty())
    {
        g.setColour (colour);
        g.setFont (font);
        g.drawText (caption, juce::Rectangle<float> (ox + kIconBox + kCaptionGap, 0.0f, tw + 4.0f, (float) getHeight()),
                    juce::Justification::centredLeft);
    }
}

//==============================================================================
void IconButton::mouseDown (const juce::MouseEvent& e)
{
    // A right-click would otherwise press the button too (JUCE's buttons take any mouse button).
    menuClick = onContextMenu != nullptr && e.mods.isPopupMenu();
    // menuClick holds for the whole press, so the drag and the release skip the button as well.
    if (! menuClick)
        juce::Button::mouseDown (e);
}

void IconButton::mouseUp (const juce::MouseEvent& e)
{
    // The menu opens on the release: opened while the button is held, JUCE's menu closes again
    // at once on X11.
    if (! std::exchange (menuClick, false))
        juce::Button::mouseUp (e);
    else if (onContextMenu != nullptr)
        onContextMenu (false);
}

void IconButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! menuClick)
        juce::Button::mouseDrag (e);
}

bool IconButton::keyPressed (const juce::KeyPress& key)
{
    // Shift+F10 is taken only when there is a menu to open; otherwise it goes to the button.
    if (onContextMenu != nullptr && key == juce::KeyPress (juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0))
    {
        onContextMenu (true);
        return true;
    }
    return juce::Button::keyPressed (key);
}

bool IconButton::keyStateChanged (bool keyDown)
{
#if JUCE_LINUX || JUCE_BSD
    const bool menuKey = onContextMenu != nullptr && juce::KeyPress::isKeyCurrentlyDown (menuKeyCode());
#else
    const bool menuKey = false; // the code above is X11's
#endif
    // Opens on the key's down edge only: menuKeyDown stays true while the key is held, so one
    // press opens the menu once, and it clears on release.
    if (menuKey && ! menuKeyDown)
    {
        menuKeyDown = true;
        onContextMenu (true);
        return true;
    }
    menuKeyDown = menuKey;
    return juce::Button::keyStateChanged (keyDown);
}
