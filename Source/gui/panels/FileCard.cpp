/*
 * Shows an in-window file chooser card: a FileBrowserComponent with a title, a note line and
 * action and cancel buttons. The action button, Return, and a double-click on a file all go
 * through choose. choose passes the valid selection to onChosen, or shows a note asking for one.
 * Cancel and Escape call onClose. The card is centred and painted by the shared panel-card
 * helpers, and shrinks to fit when the component is smaller than the card size.
 */
#include "gui/panels/FileCard.h"

#include "gui/lookandfeel/CardMarks.h"
#include "gui/lookandfeel/Fonts.h"
#include "gui/lookandfeel/Theme.h"
#include "gui/panels/PanelCard.h"

namespace
{
constexpr int kMargin = 18, kTitleHeight = 26, kNoteHeight = 48, kButtonWidth = 96, kButtonHeight = 28, kGap = 10;

int browserFlags (FileCard::Mode mode)
{
    using B = juce::FileBrowserComponent;
    // Open mode lets several existing files be picked at once. Save mode keeps the typed name when
    // the browser's root folder changes.
    return mode == FileCard::Mode::open ? B::openMode | B::canSelectFiles | B::canSelectMultipleItems
                                        : B::saveMode | B::canSelectFiles | B::doNotClearFileNameOnRootChange;
}
} // namespace

// The filter matches files against the wildcard but lets every directory through ("*"), so folders
// stay navigable.
FileCard::FileCard (Mode m, const juce::String& titleText, const juce::String& actionText, const juce::File& initial,
                    const juce::String& wildcard)
    : filter (wildcard, "*", titleText),
      browser (browserFlags (m), initial, &filter, nullptr),
      actionButton (actionText),
      mode (m)
{
    getProperties().set (kCardId, true); // its buttons and fields drawn as the other cards'
    setName (titleText);
    // The card takes focus itself so that keyPressed receives Escape and Return.
    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);

    title.setText (titleText, juce::dontSendNotification);
    title.setFont (Fonts::bold (16.0f));
    title.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (title);

    browser.addListener (this);
    addAndMakeVisible (browser);

    note.setFont (Fonts::medium (13.0f));
    note.setJustificationType (juce::Justification::topLeft);
    addAndMakeVisible (note);

    actionButton.onClick = [this] { choose(); };
    cancelButton.onClick = [this] {
        if (onClose)
            onClose();
    };
    for (auto* b : { &actionButton, &cancelButton })
        addAndMakeVisible (b);

    // Starts with an empty note, already in the theme's colour.
    setNote ({});
}

// The card stops listening before its browser member is destroyed.
FileCard::~FileCard() { browser.removeListener (this); }

juce::Array<juce::File> FileCard::chosenFiles() const
{
    juce::Array<juce::File> files;
    for (int i = 0; i < browser.getNumSelectedFiles(); ++i)
    {
        const auto f = browser.getSelectedFile (i);
        // This skips empty entries and folders. In open mode it also skips names that do not exist
        // as files; save mode keeps them, because the file may not exist yet.
        if (f != juce::File() && ! f.isDirectory() && (mode == Mode::save || f.existsAsFile()))
            files.add (f);
    }
    return files;
}

void FileCard::choose()
{
    const auto files = chosenFiles();
    if (files.isEmpty())
    {
        // Nothing usable is selected: the note tells the user what to do, and onChosen is not
        // called.
        setNote (mode == Mode::save ? "Type a file name." : "Choose one or more files.");
        return;
    }
    if (onChosen)
        onChosen (files);
}

void FileCard::fileDoubleClicked (const juce::File& file)
{
    // A double-clicked folder is left to the browser to open; only a file triggers choose.
    if (! file.isDirectory())
        choose();
}

void FileCard::setNote (const juce::String& text)
{
    note.setText (text, juce::dontSendNotification);
    // The reason stands out; a card is dark or light with the theme.
    note.setColour (juce::Label::textColourId, Theme::comp());
}

juce::Rectangle<int> FileCard::cardArea() const
{
    // Each side is clamped to the component's size, so the card never extends past it.
    return gravelo::ui::centredCard (getWidth(), getHeight(), juce::jmin (kCardWidth, getWidth()), juce::jmin (kCardHeight, getHeight()));
}

void FileCard::paint (juce::Graphics& g)
{
    gravelo::ui::paintCard (g, getLocalBounds(), cardArea());
}

void FileCard::resized()
{
    // Laid out inside an 18-pixel margin: the title (26) and a 5-pixel gap at the top, the button
    // row (28) at the bottom with Cancel at the far right and 10 pixels before the action button,
    // then a 5-pixel gap and the 48-pixel note. The browser takes what remains.
    auto area = cardArea().reduced (kMargin);
    title.setBounds (area.removeFromTop (kTitleHeight));
    area.removeFromTop (kGap / 2);

    auto buttons = area.removeFromBottom (kButtonHeight);
    cancelButton.setBounds (buttons.removeFromRight (kButtonWidth));
    buttons.removeFromRight (kGap);
    actionButton.setBounds (buttons.removeFromRight (kButtonWidth));

    area.removeFromBottom (kGap / 2);
    note.setBounds (area.removeFromBottom (kNoteHeight));
    browser.setBounds (area);
}

bool FileCard::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        if (onClose)
            onClose();
        return true;
    }
    if (key == juce::KeyPress::returnKey)
    {
        choose();
        return true;
    }
    // Other keys are left for the parent components to handle.
    return false;
}
