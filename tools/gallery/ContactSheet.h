#pragma once

#include "gui/widgets/IconButton.h"
#include "gui/widgets/LevelMeter.h"
#include "gui/widgets/PresetBox.h"
#include "gui/lookandfeel/VextromLookAndFeel.h"

#include <memory>
#include <vector>

// One component holding a sample of every drawn control, in fixed states, laid out in
// captioned rows. It stands in for the pedal view: the look-and-feel treats it as such.
class ContactSheet : public juce::Component
{
public:
    ContactSheet();
    ~ContactSheet() override;

    // Re-sets the colours that follow the theme, as the view does after a switch.
    void applyTheme();

    void paint (juce::Graphics&) override;

    static constexpr int kWidth = 940;
    static constexpr int kHeight = 1210;

private:
    struct Caption
    {
        juce::Rectangle<int> area;
        juce::String text;
    };

    template <typename T>
    T& add (std::unique_ptr<T> c, juce::Rectangle<int> bounds, juce::Component* parent = nullptr);

    juce::Slider& addKnob (juce::Rectangle<int> bounds, double min, double max, double value, const juce::String& title);
    void addCell (juce::Rectangle<int> bounds, std::function<void (juce::Graphics&, juce::Rectangle<int>)> draw);
    void caption (juce::Rectangle<int> area, const juce::String& text);

    void buildKnobRows();
    void buildButtonRows();
    void buildMenuRows();
    void buildMeterRows();

    VextromLookAndFeel lookAndFeel;
    juce::Rectangle<int> pedalArea, grindPatch;
    std::vector<std::unique_ptr<juce::Component>> children;
    std::vector<Caption> captions;
    std::vector<juce::Slider*> flatKnobs, compKnobs;
    std::vector<juce::Label*> topTitles;
    std::vector<juce::Button*> themedTextButtons;
};
