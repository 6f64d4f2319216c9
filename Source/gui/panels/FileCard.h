#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/widgets/NoteLine.h"

#include <functional>

// Choosing files for a preset's export or import: JUCE's file browser on a card over the pedal,
// so it is drawn in the pedal's theme and scales with it. A line under the browser says why a
// choice did not go through; the card then stays open for another try.
class FileCard : public juce::Component, private juce::FileBrowserListener
{
public:
    enum class Mode
    {
        open, // one or more existing files
        save  // one file, new or not
    };

    FileCard (Mode, const juce::String& title, const juce::String& actionText, const juce::File& initialFileOrFolder,
              const juce::String& wildcard);
    ~FileCard() override;

    // What the action button (or Return, or a double-click on a file) chose; nothing when
    // nothing fit.
    juce::Array<juce::File> chosenFiles() const;
    // Does what the action button does.
    void choose();
    void setNote (const juce::String&);

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    std::function<void (const juce::Array<juce::File>&)> onChosen;
    // Cancel, Escape: the owner deletes the card later.
    std::function<void()> onClose;

    static constexpr int kCardWidth = 560, kCardHeight = 470;

    juce::Label title;
    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    NoteLine note;
    juce::TextButton actionButton, cancelButton { "Cancel" };

private:
    void selectionChanged() override {}
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override;
    void browserRootChanged (const juce::File&) override {}

    juce::Rectangle<int> cardArea() const;

    Mode mode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileCard)
};
