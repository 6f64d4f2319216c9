/*
 * Builds one fixed-size component that shows the plugin's knobs, text, toggle and icon buttons,
 * preset boxes, popup menu, tooltip, resizers and level meters in chosen, frozen states side by
 * side. The constructor installs the sheet's own look-and-feel, then each build step creates
 * widgets through add(), which owns them in children. Some widgets are also recorded in pointer
 * lists (flatKnobs, compKnobs, topTitles, themedTextButtons), and applyTheme recolours only what
 * those lists hold. Captions are stored as text and areas, not components, and paint draws them
 * over the window fill, the pedal band and the grind patch. Menus, tooltip, resizers and the
 * device meter are drawn by look-and-feel calls inside Cell callbacks.
 */
#include "ContactSheet.h"

#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/KnobProperties.h"
#include "gui/panels/SettingsPanel.h"
#include "gui/lookandfeel/Theme.h"

namespace
{
// Set as the scale string on every pedal knob. Flat knobs get an empty string instead.
const juce::String kPedalScale = "0,1,2,3,4,5,6,7,8,9,10";
// Fills pedalArea and grindPatch in paint.
const juce::Colour kPedalPaint { 0xff2a2b2fu }; // stand-in for the pedal's powder coat
constexpr int kMargin = 20;

// A button frozen in a hover / pressed state, so the sheet can show every state at once.
template <typename ButtonType>
struct Frozen : ButtonType
{
    using ButtonType::ButtonType;
    // The flags are set after construction. paintButton ignores the hover and down states JUCE
    // passes in and uses these, so moving the mouse over the sheet does not change what is shown.
    bool hover = false, down = false;
    void paintButton (juce::Graphics& g, bool, bool) override { ButtonType::paintButton (g, hover, down); }
};

// A settings panel reduced to its class: it draws nothing of its own and hides its own
// children, so the sheet can show buttons placed in it.
struct BarePanel : SettingsPanel
{
    // Only the children that exist once the base constructor has run are hidden. Buttons added
    // later with this panel as parent stay visible.
    BarePanel() : SettingsPanel (false)
    {
        for (auto* c : getChildren())
            c->setVisible (false);
    }
    // Empty so the base class's own drawing does not appear behind the added buttons.
    void paint (juce::Graphics&) override {}
    // Empty so the base layout does not move the buttons placed into the panel.
    void resized() override {}
};

// Draws through a callback with its local bounds. draw must be set before the cell is painted, and
// addCell sets it before adding the cell.
struct Cell : juce::Component
{
    std::function<void (juce::Graphics&, juce::Rectangle<int>)> draw;
    void paint (juce::Graphics& g) override { draw (g, getLocalBounds()); }
};

// A knob's title with the range and starting value passed to addKnob.
struct Title
{
    const char* text;
    double min, max, value;
};
} // namespace

// applyTheme runs after all build steps because it recolours only the widgets already recorded in
// the pointer lists.
ContactSheet::ContactSheet()
{
    setLookAndFeel (&lookAndFeel);
    lookAndFeel.inkOwner = this; // the sheet plays the pedal view
    setSize (kWidth, kHeight);

    buildKnobRows();
    buildButtonRows();
    buildMenuRows();
    buildMeterRows();
    applyTheme();
}

// Detaches the sheet from its look-and-feel member so the sheet no longer refers to it once that
// member is destroyed.
ContactSheet::~ContactSheet()
{
    setLookAndFeel (nullptr);
}

template <typename T>
T& ContactSheet::add (std::unique_ptr<T> c, juce::Rectangle<int> bounds, juce::Component* parent)
{
    // The reference is taken before the unique_ptr is moved into children. The object stays on the
    // heap, so the returned reference stays valid when the vector grows.
    auto& ref = *c;
    (parent != nullptr ? parent : this)->addAndMakeVisible (ref);
    ref.setBounds (bounds);
    children.push_back (std::move (c));
    return ref;
}

// Only records the caption; paint draws it.
void ContactSheet::caption (juce::Rectangle<int> area, const juce::String& text)
{
    captions.push_back ({ area, text });
}

void ContactSheet::addCell (juce::Rectangle<int> bounds, std::function<void (juce::Graphics&, juce::Rectangle<int>)> draw)
{
    auto cell = std::make_unique<Cell>();
    cell->draw = std::move (draw);
    add (std::move (cell), bounds);
}

// Creates the slider, then an 18-px title label whose bottom sits 2 px above the knob. The label
// is pushed onto topTitles, so applyTheme sets its colour unless a caller pops it.
juce::Slider& ContactSheet::addKnob (juce::Rectangle<int> bounds, double min, double max, double value,
                                     const juce::String& title)
{
    auto& s = add (std::make_unique<juce::Slider>(), bounds);
    s.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The sweep runs from 1.25π to 2.75π, which is 270 degrees. The final true stops the knob at
    // its ends instead of wrapping.
    s.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
    s.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 90, 18);
    s.setRange (min, max, 0.0);
    s.setValue (value, juce::dontSendNotification);
    s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    s.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    s.setNumDecimalPlacesToDisplay (1);
    // Masking makes the hash non-negative, so the seed lies in 1..100000 and is never 0. Knobs
    // with the same title share a seed, as the three DRIVE knobs do.
    s.getProperties().set (kSeedId, (title.hashCode() & 0x7FFFFFFF) % 100000 + 1);

    auto& label = add (std::make_unique<juce::Label>(), bounds.withHeight (18).translated (0, -20));
    label.setText (title, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (Fonts::bold (13.0f));
    topTitles.push_back (&label);
    return s;
}

//==============================================================================
void ContactSheet::buildKnobRows()
{
    // Top panel: flat knobs, bipolar trims at and off 0, comp at its start.
    int y = 40;
    // Each caption sits 34 px above its row's y.
    caption ({ kMargin, y - 34, 600, 14 }, "FLAT KNOBS  input -24..24 bipolar at 0 / -12 / +18, output at start, comp at 0 and 6.5");
    // Six 90-wide knobs, spaced 100 apart starting at kMargin, so they span x 20 to 610.
    const Title flat[] = { { "INPUT", -24, 24, 0 }, { "INPUT", -24, 24, -12 }, { "INPUT", -24, 24, 18 }, { "OUTPUT", -24, 12, -24 }, { "COMP", 0, 10, 0 }, { "COMP", 0, 10, 6.5 } };
    int x = kMargin;

    for (auto& k : flat)
    {
        auto& s = addKnob ({ x, y + 10, 90, 92 }, k.min, k.max, k.value, k.text);
        s.getProperties().set (kFlatId, true);
        s.getProperties().set (kScaleId, juce::String());
        // COMP knobs are unipolar and get their accent from Theme::comp in applyTheme. The others
        // are bipolar with the fixed io accent.
        const bool isComp = juce::String (k.text) == "COMP";
        s.getProperties().set (kBipolarId, ! isComp);

        if (isComp)
            compKnobs.push_back (&s);
        else
            s.getProperties().set (kAccentId, (juce::int64) Colours_::io.getARGB());

        flatKnobs.push_back (&s);
        x += 100;
    }

    // Scale numbers: signed on a range below 0, and no scale at all (so a larger body).
    caption ({ 640, y - 34, 300, 14 }, "SCALES  -12..12 signed at 3  |  empty scale");
    const char* scales[] = { "-12,-6,0,6,12", "" };

    for (int i = 0; i < 2; ++i)
    {
        // Two 112-px knobs at x 640 and 780. They have no title because the title string is empty,
        // and the text box is removed below.
        auto& s = addKnob ({ 640 + i * 140, y - 6, 112, 112 }, -12, 12, 3, {});
        s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        s.getProperties().set (kScaleId, juce::String (scales[i]));
    }

    // Pedal body: skirted drive, the worn grind in its own colour, bar-top tone knobs.
    y = 160;
    // A full-width band from y 160 to 580. It is painted in kPedalPaint, and captions whose corner
    // lies inside it use the fixed dim colour.
    pedalArea = { 0, y, kWidth, 420 };
    caption ({ kMargin, y + 6, 900, 14 }, "PEDAL KNOBS  skirted drive 0 / 5 / 10, worn grind 2 / 7.5 / off (alpha 0.45), bar-top bass 0 / 5 / 10, presence 8.5");
    struct PedalKnob
    {
        Title t;
        bool barTop, grind;
        float alpha;
    };
    const PedalKnob pedal[] = {
        { { "DRIVE", 0, 10, 0 }, false, false, 1.0f },
        { { "DRIVE", 0, 10, 5 }, false, false, 1.0f },
        { { "DRIVE", 0, 10, 10 }, false, false, 1.0f },
        { { "GRIND", 0, 10, 2 }, false, true, 1.0f },
        { { "GRIND", 0, 10, 7.5 }, false, true, 1.0f },
        { { "GRIND", 0, 10, 7.5 }, false, true, 0.45f },
        { { "BASS", 0, 10, 0 }, true, false, 1.0f },
        { { "BASS", 0, 10, 5 }, true, false, 1.0f },
        { { "BASS", 0, 10, 10 }, true, false, 1.0f },
        { { "PRESENCE", 0, 10, 8.5 }, true, false, 1.0f },
    };

    // Five columns by two rows at a 180-px pitch. For example, i = 7 gives column 2, row 1, so the
    // knob sits at x 380, y 396.
    for (int i = 0; i < 10; ++i)
    {
        const auto& k = pedal[i];
        const int col = i % 5, row = i / 5;
        auto& s = addKnob ({ kMargin + col * 180, y + 56 + row * 180, 150, 150 }, k.t.min, k.t.max, k.t.value, k.t.text);
        auto& props = s.getProperties();
        props.set (kScaleId, kPedalScale);
        props.set (kAccentId, (juce::int64) (k.grind ? Colours_::grind : Colours_::amp).getARGB());
        props.set (kBipolarId, false);
        props.set (kBarId, k.barTop);
        // Bar-top knobs are the ones without fillUnderText.
        props.set ("fillUnderText", ! k.barTop);

        // Only grind knobs get the separate body colour and the worn flag.
        if (k.grind)
        {
            props.set (kBodyId, (juce::int64) 0xff3c0b0c);
            props.set (kWornId, true);
        }

        // Alpha dims the slider only. Its title is dimmed separately by using the faint colour
        // when alpha is below 1.
        s.setAlpha (k.alpha);
        // The label addKnob just made is last in topTitles. Popping it keeps applyTheme from
        // overwriting the colour set here.
        auto* title = topTitles.back();
        topTitles.pop_back();
        title->setFont (Fonts::bold (15.0f));
        title->setColour (juce::Label::textColourId, k.grind ? (k.alpha < 1.0f ? Colours_::faint : Colours_::grind) : Colours_::text);
        title->getProperties().set ("ink", true);

        // The slider's own text-box labels are marked as ink too, like the title.
        for (auto* child : s.getChildren())
            if (auto* box = dynamic_cast<juce::Label*> (child))
                box->getProperties().set ("ink", true);
    }
}

void ContactSheet::buildButtonRows()
{
    int y = 600;
    caption ({ kMargin, y, 900, 14 }, "TEXT BUTTONS  in the pedal: off / hover / down / on / on+down, small text  |  in a settings panel (on, off)  |  elsewhere: off / hover");

    struct State
    {
        const char* text;
        bool on, hover, down, small;
    };
    // Small entries are 76 wide, the others 34, and x advances by the width plus 10.
    const State states[] = { { "<", false, false, false, false }, { ">", false, true, false, false }, { "BYPASS", false, false, true, true }, { "BYPASS", true, false, false, true }, { "BYPASS", true, false, true, true } };
    int x = kMargin;

    for (auto& st : states)
    {
        auto& b = add (std::make_unique<Frozen<juce::TextButton>> (st.text), { x, y + 20, st.small ? 76 : 34, 30 });
        b.setToggleState (st.on, juce::dontSendNotification);
        b.hover = st.hover;
        b.down = st.down;

        if (st.small)
            b.getProperties().set ("smallText", true);

        themedTextButtons.push_back (&b);
        x += (st.small ? 76 : 34) + 10;
    }

    // Panel buttons take the themed field colours; buttons elsewhere keep fixed dark ones.
    auto& panel = add (std::make_unique<BarePanel>(), { x + 10, y + 16, 200, 38 });
    const char* panelTexts[] = { "Dark", "Light" };

    for (int i = 0; i < 2; ++i)
    {
        // Bounds are relative to the panel. Only Dark starts on, and its on colour is set here
        // because panel buttons are not in themedTextButtons.
        auto& b = add (std::make_unique<juce::TextButton> (panelTexts[i]), { 4 + i * 98, 4, 90, 30 }, &panel);
        b.setToggleState (i == 0, juce::dontSendNotification);
        b.setColour (juce::TextButton::buttonOnColourId, Colours_::grind);
    }

    auto& elsewhere = add (std::make_unique<juce::Component>(), { x + 220, y + 16, 220, 38 });

    for (int i = 0; i < 2; ++i)
    {
        // These buttons are not in themedTextButtons, so applyTheme leaves their colours alone.
        // The second one is frozen in hover.
        auto& b = add (std::make_unique<Frozen<juce::TextButton>> ("Close"), { 4 + i * 100, 4, 90, 30 }, &elsewhere);
        b.hover = i == 1;
    }

    y = 670;
    caption ({ kMargin, y, 900, 14 }, "TOGGLES  off / on / off highlighted / narrow (20 wide) / long text with ellipsis");
    struct Toggle
    {
        const char* text;
        bool on, hover;
        int width;
    };
    // The fourth toggle is 20 wide, and x advances by each width plus 30.
    const Toggle toggles[] = { { "MUTE", false, false, 90 }, { "MUTE", true, false, 90 }, { "MUTE", false, true, 90 }, { "MUTE", true, false, 20 }, { "Mute audio input (avoids feedback through speakers)", true, false, 200 } };
    x = kMargin;

    for (auto& t : toggles)
    {
        auto& b = add (std::make_unique<Frozen<juce::ToggleButton>> (t.text), { x, y + 20, t.width, 26 });
        b.setToggleState (t.on, juce::dontSendNotification);
        b.hover = t.hover;
        b.setColour (juce::ToggleButton::tickColourId, Colours_::good);
        x += t.width + 30;
    }

    y = 730;
    caption ({ kMargin, y, 900, 14 }, "ICON BUTTONS  tuner off / on, cab off / on / hover, settings  |  grind switch printed on the pedal: off / on / on+hover / off+hover");
    struct Icon
    {
        int icon;
        const char* name;
        bool on, hover;
    };
    // Icon 2 is the settings button: nameless and 34 wide, where the others are 80.
    const Icon icons[] = { { 0, "TUNER", false, false }, { 0, "TUNER", true, false }, { 1, "CAB", false, false }, { 1, "CAB", true, false }, { 1, "CAB", false, true }, { 2, "", false, false } };
    x = kMargin;

    for (auto& ic : icons)
    {
        // The name is passed to the constructor and also set as caption.
        auto& b = add (std::make_unique<Frozen<IconButton>> (ic.name, ic.icon), { x, y + 20, ic.icon == 2 ? 34 : 80, 30 });
        b.caption = ic.name;
        b.setToggleState (ic.on, juce::dontSendNotification);
        b.hover = ic.hover;
        themedTextButtons.push_back (&b);
        x += (ic.icon == 2 ? 34 : 80) + 10;
    }

    // The grind switch sits on a patch of the pedal's paint.
    x += 20;
    // Four 34-px switches at a 44-px pitch occupy x to x+166. The patch runs from x-10 for 186 px,
    // leaving 10 px on the left and 20 px on the right.
    grindPatch = { x - 10, y + 14, 4 * 44 + 10, 42 };

    for (int i = 0; i < 4; ++i)
    {
        auto& b = add (std::make_unique<Frozen<IconButton>> ("Grind on/off", 3), { x, y + 18, 34, 34 });
        b.inkStyle = true;
        // In order: off, on, on with hover, off with hover, matching the caption.
        b.setToggleState (i == 1 || i == 2, juce::dontSendNotification);
        b.hover = i >= 2;
        b.setColour (juce::TextButton::buttonOnColourId, Colours_::grind);
        x += 44;
    }
}

void ContactSheet::buildMenuRows()
{
    int y = 800;
    caption ({ kMargin, y, 900, 14 }, "COMBO BOX  plain / modified  |  POPUP MENU  heading, ticked, highlighted, separator, ticked sub-menu, inactive  |  TOOLTIP  |  RESIZER idle / hover");

    for (int i = 0; i < 2; ++i)
    {
        // Two boxes 44 px apart, both on Deep Round. The second carries the modified flag.
        auto& box = add (std::make_unique<PresetBox>(), { kMargin, y + 24 + i * 44, 210, 32 });
        box.addItem ("Deep Round", 1);
        box.addItem ("Bright Pick", 2);
        box.setSelectedId (1, juce::dontSendNotification);
        box.getProperties().set ("modified", i == 1);
    }

    auto& lf = lookAndFeel;
    // lf refers to the sheet's member, and the cell is owned by the sheet, so the reference lives
    // as long as the cell does.
    addCell ({ 250, y + 24, 220, 226 }, [&lf] (juce::Graphics& g, juce::Rectangle<int> r) {
        lf.drawPopupMenuBackground (g, r.getWidth(), r.getHeight());
        const int border = lf.getPopupMenuBorderSize();
        juce::Rectangle<int> item (border, border, r.getWidth() - 2 * border, 30);
        // next returns a row of height h at the current position and moves item down by h. The
        // rows stack to 186 px below the top border in a 226-px cell.
        auto next = [&item] (int h) { auto a = item.withHeight (h); item.setY (item.getY() + h); return a; };

        lf.drawPopupMenuSectionHeader (g, next (26), "FACTORY");
        // The flags are, in order, separator, active, highlighted, ticked and sub-menu. This row
        // is active and ticked, and the next is active and highlighted.
        lf.drawPopupMenuItem (g, next (30), false, true, false, true, false, "Deep Round", {}, nullptr, nullptr);
        lf.drawPopupMenuItem (g, next (30), false, true, true, false, false, "Bright Pick", {}, nullptr, nullptr);
        lf.drawPopupMenuItem (g, next (10), true, false, false, false, false, {}, {}, nullptr, nullptr);
        lf.drawPopupMenuItem (g, next (30), false, true, false, true, true, "User presets", {}, nullptr, nullptr);
        lf.drawPopupMenuItem (g, next (30), false, false, false, false, false, "Delete preset...", {}, nullptr, nullptr);
        lf.drawPopupMenuItem (g, next (30), false, true, false, false, false, "A very long preset name that will not fit", {}, nullptr, nullptr);
    });

    const juce::String tip = "Input trim: how hard the bass drives the preamp. Double-click to return to 0 dB.";
    // Only the size of the result is used, to size the cell. The 2000-square parent area keeps the
    // tooltip from being squeezed.
    const auto tipBounds = lf.getTooltipBounds (tip, { 0, 0 }, { 0, 0, 2000, 2000 });
    addCell ({ 490, y + 24, tipBounds.getWidth(), tipBounds.getHeight() }, [&lf, tip] (juce::Graphics& g, juce::Rectangle<int> r) {
        lf.drawTooltip (g, tip, r.getWidth(), r.getHeight());
    });

    // Two resizers 60 px apart. The second is drawn as moused-over.
    for (int i = 0; i < 2; ++i)
        addCell ({ 490 + i * 60, y + 120, 40, 40 }, [&lf, i] (juce::Graphics& g, juce::Rectangle<int> r) {
            // The outline is drawn first so the small resizer has a visible frame.
            g.setColour (Theme::line());
            g.drawRect (r);
            lf.drawCornerResizer (g, r.getWidth(), r.getHeight(), i == 1, false);
        });
}

void ContactSheet::buildMeterRows()
{
    int y = 1070;
    caption ({ kMargin, y, 900, 14 }, "LEVEL METERS  in: 0.02 / 0.25 / held peak over a falling bar, out: 1.0, GR: 3 / 8 / 20 dB  |  device-selector meter: 0.0001 / 0.01 / 0.3 / 2.0");

    struct Meter
    {
        bool gr;
        std::vector<float> updates;
    };
    // The third meter gets 0.9 and then eight zeros, so its bar falls while the peak stays held.
    // The last three are gain-reduction meters.
    const Meter meters[] = { { false, { 0.02f } }, { false, { 0.25f } }, { false, { 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f } }, { false, { 1.0f } }, { true, { 3.0f } }, { true, { 8.0f } }, { true, { 20.0f } } };
    int x = kMargin;

    for (auto& m : meters)
    {
        auto& meter = add (std::make_unique<LevelMeter> (m.gr), { x, y + 22, 12, 96 });

        for (auto v : m.updates)
            meter.setLevel (v);

        // Meters are 12 px wide on a 30-px pitch. The loop leaves x just past the last meter for
        // the device-selector cells.
        x += 30;
    }

    auto& lf = lookAndFeel;
    const float levels[] = { 0.0001f, 0.01f, 0.3f, 2.0f };

    // Four 200 by 12 strips, 22 px apart, 20 px right of the meters.
    for (int i = 0; i < 4; ++i)
        addCell ({ x + 20, y + 26 + i * 22, 200, 12 }, [&lf, level = levels[i]] (juce::Graphics& g, juce::Rectangle<int> r) {
            lf.drawLevelMeter (g, r.getWidth(), r.getHeight(), level);
        });
}

//==============================================================================
void ContactSheet::applyTheme()
{
    // The look-and-feel's theme colours are applied first, then the per-widget colours below
    // override them.
    lookAndFeel.applyThemeColours();

    for (auto* s : flatKnobs)
    {
        s->setColour (juce::Slider::textBoxTextColourId, Theme::dim());

        // The text box colour is also set on each child label directly.
        for (auto* child : s->getChildren())
            child->setColour (juce::Label::textColourId, Theme::dim());
    }

    for (auto* s : compKnobs)
        s->getProperties().set (kAccentId, (juce::int64) Theme::comp().getARGB());

    for (auto* l : topTitles)
        l->setColour (juce::Label::textColourId, Theme::text());

    for (auto* b : themedTextButtons)
    {
        b->setColour (juce::TextButton::textColourOffId, Theme::text());
        b->setColour (juce::TextButton::textColourOnId, Theme::buttonOnText());
        b->setColour (juce::TextButton::buttonOnColourId, Theme::comp());
    }

    // Preset boxes have no list of their own, so they are found by type among all owned children.
    for (auto& c : children)
        if (auto* box = dynamic_cast<PresetBox*> (c.get()))
            box->setColour (juce::ComboBox::textColourId, Theme::text());

    // Repaints the whole sheet, so the background and captions drawn in paint pick up the new
    // theme.
    repaint();
}

void ContactSheet::paint (juce::Graphics& g)
{
    // Children paint over this, so only the pedal band, the grind patch and the captions show
    // behind them.
    g.fillAll (Theme::windowFill());
    g.setColour (kPedalPaint);
    g.fillRect (pedalArea);
    g.fillRect (grindPatch);

    g.setFont (Fonts::bold (11.0f));

    for (auto& c : captions)
    {
        // The pedal caption at y 166 falls inside the band and uses the fixed dim colour. The
        // button caption at y 600 lies below the band and uses the theme's dim colour.
        g.setColour (pedalArea.contains (c.area.getPosition()) ? Colours_::dim : Theme::dim());
        g.drawText (c.text, c.area, juce::Justification::centredLeft, true);
    }
}
