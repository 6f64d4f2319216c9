/*
 * Tests VextromLookAndFeel's colours, the contrast of selected text and its font choices. kTableA
 * lists colours the constructor sets, and tableB those applyThemeColours sets for each theme.
 * expectTable compares a table with findColour, and snapshotOf records every id in either table so
 * a dark, light, dark round trip can be compared entry by entry. The contrast helpers lay a
 * translucent highlight over the field colour and require a WCAG ratio of at least 4.5, both in a
 * save dialog's editor and in a knob's value box. Font tests check the face chosen from the style
 * name, the text button font and the label font, which depends on the label's ancestors.
 */
#include "gui/GuiTestSupport.h"

#include "gui/FakeAudioDevice.h"
#include "gui/panels/AudioPanel.h"
#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/VextromLookAndFeel.h"
#include "gui/widgets/KnobSlider.h"

#include <cmath>
#include <map>

namespace
{
using ColourTable = std::map<int, juce::uint32>;

// The constant entries, written out independently of the code.
const ColourTable kTableA = {
    { juce::Label::textColourId, 0xfff1efe9u },
    { juce::TooltipWindow::backgroundColourId, 0xf0141518u },
    { juce::TooltipWindow::textColourId, 0xfff1efe9u },
    { juce::TooltipWindow::outlineColourId, 0xff34363cu },
    { juce::ComboBox::textColourId, 0xfff1efe9u },
    { juce::ComboBox::arrowColourId, 0xff8a8d95u },
    { juce::AlertWindow::backgroundColourId, 0xff17181bu },
    { juce::AlertWindow::textColourId, 0xfff1efe9u },
    { juce::AlertWindow::outlineColourId, 0xff34363cu },
    { juce::TextEditor::backgroundColourId, 0xff1c1d21u },
    { juce::TextEditor::textColourId, 0xfff1efe9u },
    { juce::TextEditor::outlineColourId, 0xff303237u },
    { juce::TextEditor::focusedOutlineColourId, 0xff4a4c53u },
    { juce::TextEditor::highlightColourId, 0x59ff5a4eu },
    { juce::CaretComponent::caretColourId, 0xfff1efe9u },
};

// Builds the themed table for either theme; pairs of light and dark values are picked inline, and
// ToggleButton::tickColourId is the same in both.
ColourTable tableB (bool light)
{
    const juce::uint32 text = light ? 0xff1a1917u : 0xfff1efe9u;
    const juce::uint32 field = light ? 0xfffbfaf7u : 0xff1c1d21u;
    const juce::uint32 outline = light ? 0xff9e988eu : 0xff303237u;
    return {
        { juce::Label::textColourId, text },
        { juce::ComboBox::textColourId, text },
        { juce::ComboBox::backgroundColourId, field },
        { juce::ComboBox::outlineColourId, outline },
        { juce::ListBox::backgroundColourId, field },
        { juce::ListBox::outlineColourId, outline },
        { juce::ListBox::textColourId, text },
        { juce::TextButton::textColourOffId, text },
        { juce::TextButton::textColourOnId, light ? 0xffcc483eu : 0xffffffffu },
        { juce::ToggleButton::textColourId, text },
        { juce::ToggleButton::tickColourId, 0xffff5a4eu },
        { juce::ToggleButton::tickDisabledColourId, light ? 0xff4f4b45u : 0xff8a8d95u },
        { juce::TextEditor::backgroundColourId, field },
        { juce::TextEditor::textColourId, text },
        { juce::TextEditor::outlineColourId, outline },
        { juce::TextEditor::highlightedTextColourId, text },
        { juce::ResizableWindow::backgroundColourId, light ? 0xfff6f4efu : 0xff17181bu },
        { juce::ScrollBar::thumbColourId, outline },
        // Menus follow the theme: on light paper, light with dark text.
        { juce::PopupMenu::backgroundColourId, light ? 0xfef6f4efu : 0xfe17181bu },
        { juce::PopupMenu::textColourId, text },
        { juce::PopupMenu::highlightedBackgroundColourId, light ? 0xffe2ddd4u : 0xff2a2d33u },
        { juce::PopupMenu::highlightedTextColourId, light ? 0xff1a1917u : 0xffffffffu },
    };
}

// Checks every entry and reports each mismatch with its id in hex, so one wrong colour does not
// hide the others.
void expectTable (const VextromLookAndFeel& lf, const ColourTable& table, const char* what)
{
    for (auto [id, argb] : table)
        EXPECT_EQ (lf.findColour (id).getARGB(), argb) << what << ", colour id 0x" << juce::String::toHexString (id);
}

// Every entry either table touches, as the look-and-feel holds it now.
ColourTable snapshotOf (const VextromLookAndFeel& lf)
{
    // A map keyed by colour id, so an id present in both tables is read once.
    ColourTable all;

    // tableB (false) is used only for its keys; the light table has the same ids.
    for (auto& t : { kTableA, tableB (false) })
        for (auto [id, argb] : t)
            all[id] = lf.findColour (id).getARGB();

    return all;
}
} // namespace

using LookAndFeelColours = guitest::ThemeGuard;

TEST_F (LookAndFeelColours, ConstructorSetsTableAAndDarkThemeSetsTableB)
{
    VextromLookAndFeel lf;
    expectTable (lf, kTableA, "after construction");
    // Right after construction only the two menu backgrounds are expected from table B; the rest
    // of table B is checked after applyThemeColours.
    for (auto id : { juce::PopupMenu::backgroundColourId, juce::PopupMenu::highlightedBackgroundColourId })
        EXPECT_EQ (lf.findColour (id).getARGB(), tableB (false).at (id)) << "menus, after construction";

    lf.applyThemeColours();
    // Ids that table B also sets are removed from the expected table A, since the dark theme may
    // overwrite them.
    ColourTable darkA = kTableA;

    for (auto [id, argb] : tableB (false))
        darkA.erase (id);

    expectTable (lf, darkA, "table A, dark");
    expectTable (lf, tableB (false), "table B, dark");
}

TEST_F (LookAndFeelColours, LightThemeChangesOnlyTableBAndSwitchingBackRestoresItExactly)
{
    VextromLookAndFeel lf;
    lf.applyThemeColours();
    const auto dark = snapshotOf (lf);

    lf.applyThemeColours();
    EXPECT_EQ (snapshotOf (lf), dark) << "applying the same theme twice changed something";

    gLightMode = true;
    lf.applyThemeColours();
    expectTable (lf, tableB (true), "table B, light");

    // Tooltip, alert, arrow, focus outline, highlight and caret stay dark.
    for (auto [id, argb] : kTableA)
    {
        // Only ids that table B does not set must keep their table A value under the light theme.
        if (tableB (true).count (id) == 0)
        {
            EXPECT_EQ (lf.findColour (id).getARGB(), argb) << "light theme touched colour id 0x" << juce::String::toHexString (id);
        }
    }

    lf.applyThemeColours();
    expectTable (lf, tableB (true), "table B, light twice");

    gLightMode = false;
    lf.applyThemeColours();
    // Back in the dark theme every entry must equal the first dark snapshot, so nothing of the
    // light theme is left behind.
    EXPECT_EQ (snapshotOf (lf), dark);
}

namespace
{
// WCAG 2 relative luminance and contrast ratio, from the definition.
double luminance (juce::Colour c)
{
    // Linearises an sRGB channel: values up to 0.04045 are scaled by 1 / 12.92, larger ones go
    // through the 2.4 power curve.
    auto channel = [] (juce::uint8 v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
}

double contrast (juce::Colour a, juce::Colour b)
{
    const double la = luminance (a), lb = luminance (b);
    // The lighter colour goes on top and both are offset by 0.05; for example white on black gives
    // (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

// What a translucent highlight leaves on screen over an opaque field: each channel
// highlight * alpha + field * (1 - alpha).
juce::Colour over (juce::Colour top, juce::Colour field)
{
    const double a = top.getAlpha() / 255.0;
    // Rounds each blended channel to the nearest integer; for example 200 at alpha 0.5 over 100
    // gives 150.
    auto mix = [a] (juce::uint8 t, juce::uint8 f) { return (juce::uint8) std::lround (t * a + f * (1.0 - a)); };
    // The result is built opaque and the field's alpha is ignored, which is why
    // selectedTextContrast first checks that the field is opaque.
    return juce::Colour (mix (top.getRed(), field.getRed()), mix (top.getGreen(), field.getGreen()),
                         mix (top.getBlue(), field.getBlue()));
}

double selectedTextContrast (juce::Component& editor)
{
    const auto field = editor.findColour (juce::TextEditor::backgroundColourId);
    // EXPECT rather than ASSERT, so a translucent field is reported and the ratio is still worked
    // out.
    EXPECT_TRUE (field.isOpaque());
    return contrast (editor.findColour (juce::TextEditor::highlightedTextColourId),
                     over (editor.findColour (juce::TextEditor::highlightColourId), field));
}
} // namespace

TEST_F (LookAndFeelColours, SelectedTextStaysReadableInBothThemes)
{
    // The save dialog's pre-selected name was pale pink on pink in the light theme (1.6:1).
    EXPECT_LT (contrast (juce::Colours::white, over (juce::Colour (0x59ff5a4eu), juce::Colour (0xfffbfaf7u))), 2.0);

    for (bool light : { false, true })
    {
        SCOPED_TRACE (light ? "light" : "dark");
        // The flag is set before the look-and-feel is built and its theme colours are applied, so
        // every colour comes from the theme under test.
        gLightMode = light;
        VextromLookAndFeel lf;
        lf.applyThemeColours();

        juce::AlertWindow dialog ("Save preset", {}, juce::MessageBoxIconType::NoIcon);
        // The dialog and the knob point at lf, so both are detached at the end of the loop body,
        // before lf goes out of scope.
        dialog.setLookAndFeel (&lf);
        dialog.addTextEditor ("name", "My preset");
        EXPECT_GE (selectedTextContrast (*dialog.getTextEditor ("name")), 4.5) << "the save dialog's name";

        // A knob's value box edits in a field that is dark in both themes.
        KnobSlider knob;
        knob.setLookAndFeel (&lf);
        // A translucent white highlight is set on the knob itself before its text box exists.
        knob.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0x40ffffffu));
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 90, 18);
        // showTextBox creates the editor, which is then found as a grandchild of the knob.
        knob.showTextBox();
        juce::TextEditor* boxEditor = nullptr;
        // Searches two levels down; if several editors were there, the last one found would be
        // used.
        for (auto* child : knob.getChildren())
            for (auto* grandchild : child->getChildren())
                if (auto* e = dynamic_cast<juce::TextEditor*> (grandchild))
                    boxEditor = e;
        ASSERT_NE (boxEditor, nullptr);
        EXPECT_GE (selectedTextContrast (*boxEditor), 4.5) << "a knob's value box";
        // Hides the box and detaches both components before lf is destroyed.
        knob.hideTextBox (true);
        knob.setLookAndFeel (nullptr);
        dialog.setLookAndFeel (nullptr);
    }
}

//==============================================================================
TEST (LookAndFeelFonts, OnlyTheWholeWordBoldPicksTheBoldFace)
{
    VextromLookAndFeel lf;
    const struct
    {
        const char* style;
        bool bold;
    } cases[] = {
        { "Bold", true },
        { "Bold Italic", true },
        { "bold", true },
        { "Semi Bold", true },
        { "Bolder", false },
        { "Regular", false },
        { "Medium", false },
        { "Italic", false },
        { "", false },
    };

    for (auto& c : cases)
    {
        // The family name is arbitrary, so only the style decides. Typefaces are compared by
        // pointer, so each face must be one shared instance.
        const juce::Font f ("Any", c.style, 14.0f);
        EXPECT_EQ (lf.getTypefaceForFont (f).get(), (c.bold ? Fonts::boldTf() : Fonts::mediumTf()).get())
            << "style \"" << c.style << "\"";
    }
}

TEST (LookAndFeelFonts, TextButtonFontFollowsSmallTextAndIgnoresHeight)
{
    VextromLookAndFeel lf;
    juce::TextButton plain, smallOff, smallOn;
    smallOff.getProperties().set ("smallText", false);
    smallOn.getProperties().set ("smallText", true);

    // Heights 40 and 5 show that the button height plays no part, and smallText set to false acts
    // like no property at all.
    EXPECT_EQ (lf.getTextButtonFont (plain, 40), Fonts::bold (12.5f));
    EXPECT_EQ (lf.getTextButtonFont (smallOff, 40), Fonts::bold (12.5f));
    EXPECT_EQ (lf.getTextButtonFont (smallOn, 5), Fonts::bold (11.0f));
}

TEST (LookAndFeelFonts, LabelFontDependsOnWhereTheLabelSits)
{
    VextromLookAndFeel lf;
    // Each label is given this 21-high font, so a label that keeps it shows that the look-and-feel
    // left its own font alone.
    const juce::Font own (21.0f);

    auto makeLabel = [&own] { auto l = std::make_unique<juce::Label>(); l->setFont (own); return l; };

    guitest::FakeAudioDevices devices;
    // A panel with no mute value and zero channel limits, used only as an ancestor for the labels.
    AudioPanel panel (devices, 0, 0, nullptr);
    juce::Component selector, row;
    juce::Slider panelSlider, plainSlider;
    auto direct = makeLabel(), twoDown = makeLabel(), deeper = makeLabel(), inPanelSlider = makeLabel(),
         sliderBox = makeLabel(), loose = makeLabel();

    panel.addAndMakeVisible (*direct);
    panel.addAndMakeVisible (selector);
    selector.addAndMakeVisible (*twoDown);
    selector.addAndMakeVisible (row);
    row.addAndMakeVisible (*deeper);
    selector.addAndMakeVisible (panelSlider);
    panelSlider.addAndMakeVisible (*inPanelSlider);
    // plainSlider has no panel above it, so its label shows the slider case on its own.
    plainSlider.addAndMakeVisible (*sliderBox);

    // A label directly in the panel keeps its own font, while one deeper in the panel gets medium
    // 13.5, even inside a slider. A label in a slider outside any panel gets medium 14, and a
    // label with no parent keeps its own.
    EXPECT_EQ (lf.getLabelFont (*direct), own) << "a label directly in the panel keeps its font";
    EXPECT_EQ (lf.getLabelFont (*twoDown), Fonts::medium (13.5f));
    EXPECT_EQ (lf.getLabelFont (*deeper), Fonts::medium (13.5f));
    EXPECT_EQ (lf.getLabelFont (*inPanelSlider), Fonts::medium (13.5f));
    EXPECT_EQ (lf.getLabelFont (*sliderBox), Fonts::medium (14.0f));
    EXPECT_EQ (lf.getLabelFont (*loose), own);
}
