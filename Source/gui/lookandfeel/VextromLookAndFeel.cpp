/*
 * Fills the look-and-feel's colour table and chooses its fonts. The constructor sets the entries
 * that stay fixed, then the menu colours for the current flag. applyThemeColours rewrites the
 * theme-dependent entries from gLightMode, including the menus and JUCE's file chooser through its
 * two helpers, so it must run again after each theme switch. The font overrides map every typeface
 * request to one of two embedded faces according to whether its style names Bold. They give
 * buttons, alerts, menus, combo boxes and some labels fixed sizes.
 */
#include "gui/lookandfeel/VextromLookAndFeel.h"

#include "gui/lookandfeel/CardMarks.h"
#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/Theme.h"

namespace
{
// Whole-word, case-insensitive: "Bold Italic" and "bold" count, "Bolder" does not.
bool styleIsBold (const juce::String& style)
{
    juce::StringArray words;
    // Splits on space, hyphen, underscore and comma, with no quote characters, so "Semi-Bold"
    // yields "Bold" and matches, while "SemiBold" stays one word and does not. An empty style
    // yields no words and returns false.
    words.addTokens (style, " -_,", {});

    for (auto& w : words)
        if (w.equalsIgnoreCase ("Bold"))
            return true;

    return false;
}
} // namespace

VextromLookAndFeel::VextromLookAndFeel()
{
    // The constant part of the colour table. Tooltip, alert and caret entries keep these dark
    // values in both themes; menus follow the theme (applyThemeColours).
    setColour (juce::Label::textColourId, Colours_::text);
    setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (palette::controls::tooltipFill));
    setColour (juce::TooltipWindow::textColourId, Colours_::text);
    setColour (juce::TooltipWindow::outlineColourId, juce::Colour (palette::controls::tooltipOutline));
    setColour (juce::ComboBox::textColourId, Colours_::text);
    setColour (juce::ComboBox::arrowColourId, Colours_::dim);
    setColour (juce::AlertWindow::backgroundColourId, juce::Colour (palette::controls::dialogFill));
    setColour (juce::AlertWindow::textColourId, Colours_::text);
    setColour (juce::AlertWindow::outlineColourId, juce::Colour (palette::controls::dialogOutline));
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (palette::controls::fieldFill));
    setColour (juce::TextEditor::textColourId, Colours_::text);
    setColour (juce::TextEditor::outlineColourId, juce::Colour (palette::controls::fieldOutline));
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (palette::controls::fieldFocusOutline));
    setColour (juce::TextEditor::highlightColourId, Colours_::grind.withAlpha ((juce::uint8) 0x59));
    setColour (juce::CaretComponent::caretColourId, Colours_::text);
    // Menu entries read gLightMode now, so a look-and-feel built while the light theme is on
    // starts with light menus.
    applyMenuColours();
}

VextromLookAndFeel::~VextromLookAndFeel() = default;

// Called from the constructor and from applyThemeColours, so the menus follow every theme switch.
void VextromLookAndFeel::applyMenuColours()
{
    setColour (juce::PopupMenu::backgroundColourId, Theme::pick (palette::controls::menuFill));
    setColour (juce::PopupMenu::textColourId, Theme::text());
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Theme::pick (palette::controls::menuHighlight));
    setColour (juce::PopupMenu::highlightedTextColourId, Theme::pick (palette::controls::menuHighlightText));
}

void VextromLookAndFeel::applyThemeColours()
{
    const auto text = Theme::text();
    const auto field = Theme::fieldFill();
    const auto outline = Theme::fieldOutline();

    setColour (juce::Label::textColourId, text);
    setColour (juce::ComboBox::textColourId, text);
    setColour (juce::ComboBox::backgroundColourId, field);
    setColour (juce::ComboBox::outlineColourId, outline);
    setColour (juce::ListBox::backgroundColourId, field);
    setColour (juce::ListBox::outlineColourId, outline);
    setColour (juce::ListBox::textColourId, text);
    setColour (juce::TextButton::textColourOffId, text);
    // Light theme: the grind colour with each channel scaled by 0.8, so the "on" text stays
    // readable on pale paper. Dark theme: plain white.
    setColour (juce::TextButton::textColourOnId, gLightMode ? darkenedForLight (Colours_::grind) : juce::Colours::white);
    setColour (juce::ToggleButton::textColourId, text);
    // The tick keeps the grind colour in both themes; only its disabled state follows the theme.
    setColour (juce::ToggleButton::tickColourId, Colours_::grind);
    setColour (juce::ToggleButton::tickDisabledColourId, Theme::dim());
    setColour (juce::TextEditor::backgroundColourId, field);
    setColour (juce::TextEditor::textColourId, text);
    setColour (juce::TextEditor::outlineColourId, outline);
    // Selected text keeps the field's text colour over the light grind highlight (JUCE's own
    // is white, unreadable on the light theme's pale pink).
    setColour (juce::TextEditor::highlightedTextColourId, text);
    setColour (juce::ResizableWindow::backgroundColourId, Theme::windowFill());
    applyMenuColours();
    setColour (juce::ScrollBar::thumbColourId, outline);
    // The file chooser entries are rewritten last, so a chooser opened after the switch picks up
    // the new theme.
    applyFileBrowserColours();
}

void VextromLookAndFeel::applyFileBrowserColours()
{
    // JUCE's own file chooser, where the system has none: the card's paper and fields.
    const auto text = Theme::text(), field = Theme::fieldFill();
    setColour (juce::FileChooserDialogBox::titleTextColourId, text);
    setColour (juce::DirectoryContentsDisplayComponent::textColourId, text);
    setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, Theme::pick (palette::controls::menuHighlight));
    setColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId, Theme::pick (palette::controls::menuHighlightText));
    setColour (juce::FileBrowserComponent::currentPathBoxBackgroundColourId, field);
    setColour (juce::FileBrowserComponent::currentPathBoxTextColourId, text);
    setColour (juce::FileBrowserComponent::currentPathBoxArrowColourId, Theme::dim());
    setColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId, field);
    setColour (juce::FileBrowserComponent::filenameBoxTextColourId, text);
}

//==============================================================================
juce::Typeface::Ptr VextromLookAndFeel::getTypefaceForFont (const juce::Font& f)
{
    // Any style without a whole word "Bold" (Regular, Italic, an empty style) gets the medium
    // face.
    return styleIsBold (f.getTypefaceStyle()) ? Fonts::boldTf() : Fonts::mediumTf();
}

juce::Font VextromLookAndFeel::getTextButtonFont (juce::TextButton& button, int)
{
    // Buttons without the "smallText" property default to false, which gives 12.5; a true value
    // gives 11.
    const bool small = button.getProperties().getWithDefault ("smallText", false);
    return Fonts::bold (small ? 11.0f : 12.5f);
}

juce::Font VextromLookAndFeel::getAlertWindowTitleFont() { return Fonts::bold (16.0f); }
juce::Font VextromLookAndFeel::getAlertWindowMessageFont() { return Fonts::medium (14.0f); }
juce::Font VextromLookAndFeel::getAlertWindowFont() { return Fonts::medium (14.0f); }
juce::Font VextromLookAndFeel::getComboBoxFont (juce::ComboBox&) { return Fonts::bold (14.5f); }
juce::Font VextromLookAndFeel::getPopupMenuFont() { return Fonts::medium (14.0f); }

juce::Button* VextromLookAndFeel::createFileBrowserGoUpButton()
{
    auto* button = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);
    juce::Path arrow;
    // The arrow is drawn in a 100-unit box from (50, 100) up to (50, 0), with a 40-unit line and a
    // 100-wide, 50-long head. The button scales it to its own size.
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f); // JUCE's own arrow
    juce::DrawablePath image;
    // The colour is read once here, so a chooser created before a theme switch keeps its old arrow
    // colour.
    image.setFill (Theme::text());
    image.setPath (arrow);
    // setImages copies the drawable, so the local image can go out of scope after this.
    button->setImages (&image);
    return button;
}

juce::Font VextromLookAndFeel::getLabelFont (juce::Label& label)
{
    // A label with no parent keeps its own font.
    if (auto* parent = label.getParentComponent())
    {
        // The stock device selector's labels sit below the audio panel; the panel's own don't.
        if (! parent->getProperties().contains (kStockSelectorCardId) && markedAncestor (label, kStockSelectorCardId) != nullptr)
            return Fonts::medium (13.5f);

        // Reached only when the selector check above fails, so a slider label inside the stock
        // selector still gets 13.5. Other slider value boxes get medium 14.
        if (dynamic_cast<juce::Slider*> (parent) != nullptr)
            return Fonts::medium (14.0f);
    }

    // Every other label keeps the font its owner gave it.
    return label.getFont();
}
