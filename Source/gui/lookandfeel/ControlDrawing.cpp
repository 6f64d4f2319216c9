// Drawing of the stock controls: labels, buttons, switches, combo boxes, menus, tooltips,
// the corner resizer and the device selector's level meter.
#include "gui/lookandfeel/VextromLookAndFeel.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/CardMarks.h"
#include "gui/lookandfeel/Theme.h"

namespace
{
// Corner radius shared by buttons, combo boxes and the popup menu's background.
constexpr float kCorner = 6.0f;
// Stroke width for tick marks, submenu arrows and resizer grips, all drawn through strokePolyline.
constexpr float kGlyphStroke = 1.6f;

// One-pixel outlines sit on half-pixel-inset bounds so they land on whole pixels.
juce::Rectangle<float> insetBounds (int width, int height)
{
    // Example: 100x30 gives a 99x29 rectangle at (0.5, 0.5); jmax keeps a zero-sized component
    // from producing a negative size.
    return { 0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1) };
}

juce::Colour hoverOutline() { return Theme::pick (palette::controls::hoverOutline); }

juce::Colour withScaledAlpha (juce::Colour c, float factor)
{
    // Example: alpha 200 times 0.5 gives 100; the jmin cap at 255 guards factors above 1.
    return c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) c.getAlpha() * factor)));
}

const juce::PathStrokeType& glyphStroke()
{
    // Built once on first use and shared by every glyph stroke.
    static const juce::PathStrokeType stroke (kGlyphStroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    return stroke;
}

void strokePolyline (juce::Graphics& g, std::initializer_list<juce::Point<float>> points)
{
    juce::Path p;
    bool first = true;

    for (auto pt : points)
    {
        // The first point opens the subpath and every later one extends it; an empty list strokes
        // an empty path.
        if (first)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
        first = false;
    }

    g.strokePath (p, glyphStroke());
}

bool isInPedalOrPanel (const juce::Component& c, const juce::Component* pedalView)
{
    auto* parent = c.getParentComponent();
    // Three routes count: a direct child of the pedal view (deeper descendants do not), anything
    // under a card-marked ancestor, or anything inside a file chooser dialog. A null pedalView
    // never matches the first test.
    return (parent != nullptr && parent == pedalView)
        || markedAncestor (c, kCardId) != nullptr
        // JUCE's file chooser opens inside the pedal on the card's paper: its buttons as the card's.
        || c.findParentComponentOfClass<juce::FileChooserDialogBox>() != nullptr;
}

juce::Path textPath (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    // Laid out at the origin, so the path's y is relative to the baseline (negative above it),
    // which the baseline translation below relies on.
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path p;
    glyphs.createPath (p);
    return p;
}
} // namespace

//==============================================================================
void VextromLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const bool editing = label.isBeingEdited();
    auto* box = dynamic_cast<juce::ComboBox*> (label.getParentComponent());

    // Only a combo box's own label, with the box's "modified" property set and no edit in
    // progress; while editing, the stock drawing keeps the text editor readable.
    if (box != nullptr && (bool) box->getProperties()["modified"] && ! editing)
    {
        // Edited preset: the name slanted like italics, with a bold star after it.
        const auto font = getLabelFont (label);
        auto path = textPath (font, label.getText());
        // Shear x' = x - 0.2y: points above the baseline have negative y, so the glyph tops lean
        // right.
        path.applyTransform (juce::AffineTransform (1.0f, -0.2f, 0.0f, 0.0f, 1.0f, 0.0f));
        const auto textBounds = path.getBounds();

        auto star = textPath (Fonts::bold (font.getHeight() * 0.72f), "*");
        const auto starBounds = star.getBounds();
        // Puts the star's left edge 1.5 past the slanted text's right edge and its top 1 above the
        // text's top.
        star.applyTransform (juce::AffineTransform::translation (textBounds.getRight() + 1.5f - starBounds.getX(),
                                                                 textBounds.getY() - 1.0f - starBounds.getY()));
        path.addPath (star);

        const auto all = path.getBounds();
        // Centres the text and star together horizontally in the label.
        const float dx = ((float) label.getWidth() - all.getWidth()) * 0.5f - all.getX();
        // Half the height plus half of ascent minus descent centres the glyphs vertically; e.g.
        // height 24, ascent 10, descent 3 give a baseline at 12 + 3.5 = 15.5.
        const float baseline = (float) label.getHeight() * 0.5f + (font.getAscent() - font.getDescent()) * 0.5f;

        g.setColour (label.findColour (juce::Label::textColourId));
        g.fillPath (path, juce::AffineTransform::translation (dx, baseline));
        return;
    }

    // Labels marked "ink" are drawn by drawInkText inside their border, again only while not being
    // edited.
    if ((bool) label.getProperties()["ink"] && ! editing)
    {
        auto colour = label.findColour (juce::Label::textColourId);

        // A disabled ink label keeps its colour at half alpha.
        if (! label.isEnabled())
            colour = withScaledAlpha (colour, 0.5f);

        drawInkText (g, label, label.getText(), getLabelFont (label),
                     label.getBorderSize().subtractedFrom (label.getLocalBounds()).toFloat(),
                     label.getJustificationType(), colour, label.getMinimumHorizontalScale());
        return;
    }

    LookAndFeel_V4::drawLabel (g, label);
}

//==============================================================================
void VextromLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool isMouseOver, bool isButtonDown)
{
    const auto bounds = insetBounds (button.getWidth(), button.getHeight());
    // Decides between the pedal's themed field colours and the fixed card-button colours below.
    const bool inPedal = isInPedalOrPanel (button, inkOwner);
    juce::Colour fill, outline;

    if (button.getToggleState())
    {
        const auto onColour = button.findColour (juce::TextButton::buttonOnColourId);
        // A toggled-on button gets a tint of its on colour: alpha 0x29 inside the pedal when
        // gLightMode is set, 0x38 otherwise, with the full colour as outline.
        fill = onColour.withAlpha ((juce::uint8) (inPedal && gLightMode ? 0x29 : 0x38));
        outline = onColour;
    }
    else if (inPedal)
    {
        fill = Theme::fieldFill();
        outline = isMouseOver ? hoverOutline() : Theme::fieldOutline();
    }
    else
    {
        fill = juce::Colour (palette::controls::cardButtonFill);
        outline = juce::Colour (isMouseOver ? palette::controls::cardButtonHoverOutline : palette::controls::cardButtonOutline);
    }

    g.setColour (fill);
    g.fillRoundedRectangle (bounds, kCorner);
    g.setColour (outline);
    g.drawRoundedRectangle (bounds, kCorner, 1.0f);

    // A pressed button darkens with a translucent black layer over both fill and outline.
    if (isButtonDown)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x33));
        g.fillRoundedRectangle (bounds, kCorner);
    }
}

void VextromLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const bool on = button.getToggleState();
    // The colour follows the toggle state: the on text colour when toggled, the off one otherwise.
    auto colour = button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);

    // An off button outside the pedal and its panels (a dialog's) keeps its fixed dark fill in
    // both themes, so unless it has a text colour of its own its text stays light too.
    if (! on && ! button.isColourSpecified (juce::TextButton::textColourOffId) && ! isInPedalOrPanel (button, inkOwner))
        colour = Colours_::text;

    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    // A disabled button's text is drawn at half alpha.
    g.setColour (colour.withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    // The stock indents: clear of the rounded ends, scaled with the font.
    const int yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    // Example: a 100x24 button with a 15-high font gives cornerSize 12, fontHeight 9, leftIndent
    // min(9, 8) = 8, yIndent 4 and textWidth 84.
    const int cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const int fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    // A side connected to a neighbour has a flatter end, so only a quarter of the corner is kept
    // clear instead of half.
    const int leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const int textWidth = button.getWidth() - leftIndent - rightIndent;

    // Indents that consume the whole width leave the text undrawn.
    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, button.getHeight() - yIndent * 2,
                          juce::Justification::centred, 2);
}

void VextromLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool)
{
    constexpr float kTrackW = 28.0f, kTrackH = 15.0f, kRadius = 7.5f, kThumb = 10.0f;

    // The switch takes the rightmost 30 pixels, or the whole button when it is narrower; the text
    // goes to its left.
    const int switchSpace = juce::jmin (button.getWidth(), 30);
    const int textWidth = button.getWidth() - switchSpace;
    // Centres the 28x15 track in the switch space and vertically in the button.
    const juce::Rectangle<float> track ((float) textWidth + (float) (switchSpace - 28) * 0.5f,
                                        (float) (button.getHeight() - 15) * 0.5f, kTrackW, kTrackH);
    const bool on = button.getToggleState();
    const auto tick = button.findColour (juce::ToggleButton::tickColourId);

    g.setColour (on ? tick : juce::Colour (palette::controls::switchTrackOff));
    g.fillRoundedRectangle (track, kRadius);
    g.setColour (on ? tick.brighter (0.2f) : juce::Colour (palette::controls::switchTrackOutlineOff));
    g.drawRoundedRectangle (track.reduced (0.5f), kRadius, 1.0f);

    g.setColour (on ? juce::Colours::white : juce::Colour (palette::controls::switchThumbOff));
    // The thumb is inset 2.5 from the track's left when off, and at 15.5 when on, which leaves the
    // same 2.5 before the track's 28-wide right end.
    g.fillEllipse (track.getX() + (on ? 15.5f : 2.5f), track.getY() + 2.5f, kThumb, kThumb);

    if (isHighlighted)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0f));
        g.fillRoundedRectangle (track, kRadius);
    }

    // Text sits right-aligned, ending 6 before the switch; jmax keeps the width at zero or more.
    if (button.getButtonText().isNotEmpty())
    {
        g.setColour (Colours_::dim);
        g.setFont (Fonts::bold (12.5f));
        g.drawText (button.getButtonText(), juce::Rectangle<int> (0, 0, juce::jmax (0, textWidth - 6), button.getHeight()),
                    juce::Justification::centredRight, true);
    }
}

//==============================================================================
void VextromLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                       juce::ComboBox& box)
{
    const auto bounds = insetBounds (width, height);
    g.setColour (Theme::fieldFill());
    g.fillRoundedRectangle (bounds, kCorner);
    // isMouseOver(true) counts children too, so hovering the box's label also lights the outline.
    g.setColour (box.isMouseOver (true) ? hoverOutline() : Theme::fieldOutline());
    g.drawRoundedRectangle (bounds, kCorner, 1.0f);

    const float w = (float) width, midY = (float) height * 0.5f;
    juce::Path arrow;
    // A triangle 8 wide and 5 tall, centred 16 from the right edge and on the box's middle.
    arrow.addTriangle (w - 20.0f, midY - 2.0f, w - 12.0f, midY - 2.0f, w - 16.0f, midY + 3.0f);
    g.setColour (Colours_::dim);
    g.fillPath (arrow);
}

void VextromLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Equal 24-unit margins keep the name centred clear of the arrow.
    label.setBounds (24, 0, juce::jmax (box.getWidth(), 48) - 48, box.getHeight());
    // Example: a 200-wide box puts the label at x 24 with width 152; boxes narrower than 48 get a
    // zero-width label.
    label.setJustificationType (juce::Justification::centred);

    const auto font = getComboBoxFont (box);

    // Setting the font only when it differs avoids a repaint on every layout pass.
    if (label.getFont() != font)
    {
        label.setFont (font);
        label.repaint();
    }
}

//==============================================================================
int VextromLookAndFeel::getPopupMenuBorderSize() { return 6; }

void VextromLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto bounds = insetBounds (width, height);
    // Without a menu background colour the menu falls back to black; the fills below always force
    // full alpha.
    const auto base = isColourSpecified (juce::PopupMenu::backgroundColourId)
        ? findColour (juce::PopupMenu::backgroundColourId)
        : juce::Colours::black;
    const auto outline = Theme::pick (palette::controls::menuOutline);

    // Without a compositor the menu's window is opaque: corners left unpainted show white.
    if (desktopShowsTransparency != nullptr && ! desktopShowsTransparency())
    {
        // Square fill of the whole window with a one-pixel outline; when desktopShowsTransparency
        // is null, the rounded path below is used.
        g.fillAll (base.withAlpha ((juce::uint8) 0xff));
        g.setColour (outline);
        g.drawRect (0, 0, width, height, 1);
        return;
    }

    g.setColour (base.withAlpha ((juce::uint8) 0xff));
    g.fillRoundedRectangle (bounds, kCorner);
    g.setColour (outline);
    g.drawRoundedRectangle (bounds, kCorner, 1.0f);
}

void VextromLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                            bool hasSubMenu, const juce::String& text, const juce::String&,
                                            const juce::Drawable*, const juce::Colour* textColour)
{
    const auto a = area.toFloat();

    if (isSeparator)
    {
        // A one-pixel line at the item's mid-height, inset 8 on each side, in the text colour at
        // low alpha.
        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha ((juce::uint8) 0x2e));
        g.fillRect (juce::Rectangle<float> (a.getX() + 8.0f, a.getY() + a.getHeight() * 0.5f,
                                            juce::jmax (0.0f, a.getWidth() - 16.0f), 1.0f));
        return;
    }

    // Each item is inset 2 horizontally and 1 vertically so highlights do not touch neighbours or
    // the menu's edge.
    const juce::Rectangle<float> r (a.getX() + 2.0f, a.getY() + 1.0f,
                                    juce::jmax (0.0f, a.getWidth() - 4.0f), juce::jmax (0.0f, a.getHeight() - 2.0f));
    juce::Colour ink;

    // Only active items get the highlight; a highlighted inactive item is drawn like any other,
    // with half-alpha ink.
    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle (r, 4.0f);
        ink = findColour (juce::PopupMenu::highlightedTextColourId);
    }
    else
    {
        // An item's own colour, when given, replaces the menu's text colour.
        ink = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);

        if (! isActive)
            ink = withScaledAlpha (ink, 0.5f);
    }

    float left = r.getWidth();
    // Each slice takes what it wants or what is left, so a narrow row shrinks later slices to zero
    // instead of going negative; e.g. width 20 gives margin 8, tick 12, gap 0.
    auto take = [&left] (float wanted) { const float w = juce::jmin (wanted, left); left -= w; return w; };
    const float margin = take (8.0f);
    const float tickW = take (16.0f);
    const float gap = take (6.0f);
    const float arrowW = hasSubMenu ? take (12.0f) : 0.0f;

    const float cy = r.getCentreY();
    g.setColour (ink);

    if (isTicked)
    {
        const float cx = r.getX() + margin + tickW * 0.5f;
        // The check mark is centred in the 16-wide tick column, after the 8 margin.
        strokePolyline (g, { { cx - 4.05f, cy + 0.18f }, { cx - 1.08f, cy + 3.06f }, { cx + 4.32f, cy - 3.24f } });
    }

    if (hasSubMenu)
    {
        const float ax = r.getRight() - arrowW * 0.5f;
        // A right-pointing chevron centred in the arrow column at the row's right end.
        strokePolyline (g, { { ax - 2.0f, cy - 4.0f }, { ax + 2.0f, cy }, { ax - 2.0f, cy + 4.0f } });
    }

    // Text starts after margin, tick column and gap; its width is what remains after the arrow,
    // less a 6 pad, and never negative.
    const juce::Rectangle<float> textArea (r.getX() + margin + tickW + gap, r.getY(), juce::jmax (left, 6.0f) - 6.0f,
                                           r.getHeight());
    g.setFont (getPopupMenuFont());
    g.drawFittedText (text, textArea.toNearestInt(), juce::Justification::centredLeft, 1);
}

void VextromLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    // Same place and colour as JUCE's heading, in Jost Bold at the menu font's height.
    g.setFont (Fonts::bold (getPopupMenuFont().getHeight()));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // Starts 12 in and spans the width less 16; bottom-aligned within the upper 80% of the row, so
    // the heading sits above a small gap.
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16, (int) ((float) area.getHeight() * 0.8f),
                      juce::Justification::bottomLeft, 1);
}

//==============================================================================
juce::TextLayout layoutTooltip (const juce::String& text, juce::Colour colour)
{
    // Tooltips wrap by word at this width; both measuring and drawing use this same layout.
    constexpr float kMaxWidth = 340.0f;

    juce::AttributedString s;
    s.setJustification (juce::Justification::centredLeft);
    s.setWordWrap (juce::AttributedString::byWord);
    s.append (text, Fonts::medium (13.5f), colour);

    juce::TextLayout layout;
    layout.createLayout (s, kMaxWidth);
    return layout;
}

juce::Rectangle<int> VextromLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                           juce::Rectangle<int> parentArea)
{
    // The colour does not affect the layout's size, so any colour serves for measuring.
    const auto layout = layoutTooltip (tipText, juce::Colours::black);
    // Padding of 10 per side horizontally and 6 vertically matches the text area drawTooltip uses,
    // capped at the parent's size.
    const int w = juce::jmin ((int) (layout.getWidth() + 20.0f), parentArea.getWidth());
    const int h = juce::jmin ((int) (layout.getHeight() + 12.0f), parentArea.getHeight());

    // Open away from the nearer edges so the tip stays clear of the pointer and on screen.
    int x = screenPos.x > parentArea.getCentreX() ? screenPos.x - (w + 12) : screenPos.x + 24;
    // Vertically the tip sits 6 away from the pointer, on the side of the nearer edge.
    int y = screenPos.y > parentArea.getCentreY() ? screenPos.y - (h + 6) : screenPos.y + 6;
    // The clamps keep the whole tip inside the parent area even when the preferred side lacks
    // room.
    x = juce::jlimit (parentArea.getX(), parentArea.getRight() - w, x);
    y = juce::jlimit (parentArea.getY(), parentArea.getBottom() - h, y);
    return { x, y, w, h };
}

void VextromLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    // The fill covers the full bounds; the outline uses half-pixel insets to stay crisp inside it.
    g.fillRoundedRectangle (juce::Rectangle<float> ((float) width, (float) height), 5.0f);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (insetBounds (width, height), 5.0f, 1.0f);

    // The text is drawn in the area left after the 10 and 6 paddings that getTooltipBounds added.
    layoutTooltip (text, findColour (juce::TooltipWindow::textColourId))
        .draw (g, { 10.0f, 6.0f, (float) juce::jmax (0, width - 20), (float) juce::jmax (0, height - 12) });
}

//==============================================================================
void VextromLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    // Hover or drag draws brighter and more opaque than the idle grip.
    g.setColour (isMouseOver || isMouseDragging ? Theme::text().withAlpha ((juce::uint8) 0xbf)
                                                : Theme::dim().withAlpha ((juce::uint8) 0x8c));

    // Two grips across the diagonal: 4.8 long at 12.5 from the corner, 10 long at 18.
    const float fw = (float) w, fh = (float) h;
    // 8.83875 is 12.5 / √2, putting the grip's centre on the diagonal; ±1.69704 per axis (2.4 /
    // √2) spans 4.8 across it. The second grip uses 18 / √2 and 5 / √2 in the same way.
    strokePolyline (g, { { fw - 8.83875f - 1.69704f, fh - 8.83875f + 1.69704f }, { fw - 8.83875f + 1.69704f, fh - 8.83875f - 1.69704f } });
    strokePolyline (g, { { fw - 12.7278f - 3.5355f, fh - 12.7278f + 3.5355f }, { fw - 12.7278f + 3.5355f, fh - 12.7278f - 3.5355f } });
}

void VextromLookAndFeel::drawLevelMeter (juce::Graphics& g, int width, int height, float level)
{
    const auto colour = Theme::levelInk();
    // A 4-high bar centred on the component's middle; the dim track under it spans the full width.
    const float y = (float) height * 0.5f - 2.0f;

    g.setColour (colour.withAlpha ((juce::uint8) 0x24));
    g.fillRoundedRectangle ({ 0.0f, y, (float) width, 4.0f }, 2.0f);

    // The fourth root lifts quiet input into view.
    const float v = level > 0.0f ? juce::jmin (1.0f, std::pow (level, 0.25f)) : 0.0f;

    // Example: level 0.0625 gives v = 0.5, so a 200-wide meter fills 100; the bar is skipped when
    // under half a pixel, and zero or negative levels draw only the track.
    if (v * (float) width > 0.5f)
    {
        g.setColour (colour);
        g.fillRoundedRectangle ({ 0.0f, y, v * (float) width, 4.0f }, 2.0f);
    }
}
