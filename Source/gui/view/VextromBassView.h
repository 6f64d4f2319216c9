#pragma once

#include "dsp/TunerReadout.h"
#include "gui/view/ParameterHistory.h"
#include "gui/widgets/ContextMenuTarget.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/KnobSlider.h"
#include "gui/widgets/GateLamp.h"
#include "gui/widgets/LevelMeter.h"
#include "gui/widgets/NoteLine.h"
#include "gui/widgets/PedalShade.h"
#include "gui/widgets/PresetBox.h"
#include "gui/widgets/SiteLink.h"
#include "gui/lookandfeel/ThemeNotifier.h"
#include "gui/lookandfeel/VextromLookAndFeel.h"
#include "gui/artwork/DropShadowImage.h"
#include "gui/artwork/TunerFace.h"
#include "gui/panels/AudioSetup.h"
#include "gui/panels/FileCard.h"
#include "gui/widgets/PassingNote.h"
#include "gui/panels/ThemeFileFollower.h"
#include "gui/panels/TunerReference.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class VextromBassProcessor;
class SettingsPanel;
class AudioPanel;
class MidiSection;

// The pedal: the top panel (trims, compressor, meters, preset selector, small buttons) and
// the pedal body (six knobs, grind switch, logo, or the tuner read-out). It always works at
// its design size; the editor scales it with a transform.
//
// One class, its member functions split by job: ViewConstruction.cpp (children, wiring,
// theme), ViewLayout.cpp, ViewLiveDisplay.cpp (timer, tuner, window dragging),
// ViewPainting.cpp, ViewArtwork.cpp (cached pedal images), ViewPresetMenu.cpp,
// ViewSaveDialog.cpp, ViewPanels.cpp (settings and audio panels), ViewKeyboard.cpp (focus
// order, focus ring, keys, undo), ViewTooltips.cpp, ViewCabinetIr.cpp (loading and forgetting
// a cabinet impulse response), ViewSigns.cpp (the gate's sign and the bypassed look). Children are public so the editor and the
// tests can reach them; nothing else should.
class VextromBassView : public juce::Component,
                        public juce::Timer,
                        public juce::FileDragAndDropTarget,
                        private juce::ChangeListener
{
public:
    static constexpr int kDesignWidth = 690;
    static constexpr int kDesignHeight = 596;
    static constexpr int kTickMs = 33;
    static constexpr int kTooltipDelayMs = 700;
    static constexpr float kPedalCorner = 24.0f; // the enclosure's rounded corners

    // One parameter knob: declared so the attachment goes first, then the label, then the slider.
    struct Knob
    {
        WithContextMenu<KnobSlider> slider;
        juce::Label label;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    };

    explicit VextromBassView (VextromBassProcessor&);
    ~VextromBassView() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    // Dropped ".gravelo" files are imported as "Import..." does.
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void setupKnob (Knob&, const char* parameterId, const juce::String& title, juce::Colour accent,
                    const juce::String& scale, bool bipolar);
    void placeKnob (Knob&, juce::Rectangle<int> area, int knobSize, int extraWidth);

    // After gLightMode changed: colours, backdrop, repaint.
    void refreshTheme();
    // Switches the theme of every open view (and remembers it in the UI settings file).
    void changeTheme (bool light);
    void setTunerVisible (bool show);

    void paintJacks (juce::Graphics&);
    void paintTuner (juce::Graphics&, juce::Rectangle<int> area);
    void renderPedal();

    void rebuildPresetMenu();
    int presetIdForCurrent() const;
    void showSavePresetDialog();
    void stepPreset (int delta);
    // The current user preset as listed, or empty when a factory preset is current.
    juce::String currentUserPreset() const;

    // What the menu offers for the player's files (ViewPresetLibrary.cpp).
    void showRenameDialog();
    void askToDeleteCurrent();
    void showExportCard();
    void showImportCard();
    // Copies the files into the preset folder one by one, asking before a preset is replaced;
    // refusals are said in a note on the pedal.
    void importPresets (const juce::Array<juce::File>& files);
    // Says it on the pedal for a few seconds.
    void showNote (const juce::String& text);

    void showSettingsPanel();
    // The tuner's A4 for every open pedal, kept in the UI settings file.
    void changeTunerReference (int hz);

    // Asks for a file (chooseCabinetIrFile) and loads it.
    void chooseCabinetIr();
    // A refused file changes nothing; its reason shows on the settings card when it is open,
    // else in a note over the pedal.
    void loadCabinetIr (const juce::File&);
    void forgetCabinetIr();
    void showAudioPanel (juce::AudioDeviceManager&, int maxInputs, int maxOutputs, juce::Value* muteInput);

    // Every control in Tab order: the top band left to right, then the pedal. Hidden ones
    // (the pedal's knobs under the tuner, the mute switch without it) are skipped by Tab.
    std::vector<juce::Component*> focusOrder();
    // Where the focus ring of the focused control is drawn, in view coordinates; empty when
    // none is shown.
    juce::Rectangle<int> focusRingBounds();

    //==============================================================================
    VextromBassProcessor& processor;
    VextromLookAndFeel lookAndFeel;

    SiteLink siteLink;
    Knob inputKnob, compKnob, outputKnob;
    LevelMeter inMeter { false }, outMeter { false }, grMeter { true };
    juce::Label grCaption, grValue;
    float grDisplayDb = 0.0f;
    PresetBox presetBox;
    WithContextMenu<juce::TextButton> prevButton { "<" }, nextButton { ">" }, bypassButton { "BYPASS" };
    WithContextMenu<IconButton> tunerButton { "Tuner", IconButton::tuningFork };
    WithContextMenu<IconButton> cabButton { "Cab", IconButton::speakerCabinet };
    IconButton settingsButton { "Settings", IconButton::gear };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> cabAttachment, bypassAttachment;
    Knob driveKnob, grindKnob, bassKnob, trebleKnob, presenceKnob, scoopKnob;
    WithContextMenu<IconButton> grindButton { "Grind on/off", IconButton::power };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> grindAttachment;
    WithContextMenu<juce::ToggleButton> muteToggle { "MUTE" };

    // Cached artwork: the first two made by painting, the rest by renderPedal().
    juce::Image backdropImage, grainTile, pedalImage, logoImage, inkTexture, surroundImage;
    juce::Rectangle<int> surroundArea;
    // The pedal's drop shadow, blurred once per layout.
    artwork::DropShadowImage pedalShadow;
    // What paint() draws below the tuner read-out, at the screen's pixel density; released
    // whenever something in it changes.
    juce::Image underlayImage;
    bool underlayWithTuner = false;
    // The shade and grain laid over the children, likewise.
    juce::Image overlayImage;
    bool overlayShaded = true;
    // What the tuner read-out showed when last painted: it repaints only when that changes.
    artwork::TunerFaceState shownTuner;

    // The tuner's note, octave, frequency and cents with its hold and median history.
    vxb::TunerReadout tuner;

    // Layout (resized).
    juce::Rectangle<int> dragArea, inputCell, compCell, outputCell, centreCell;
    std::array<int, 3> dividerX {};
    juce::Rectangle<int> pedalArea, pedalImageArea;

    juce::StringArray userPresetNames;
    // The line under the save dialog's name field that says what will become of the name
    // (the dialog shows it but does not own it, so it is declared first and outlives it).
    NoteLine saveDialogNote;
    std::unique_ptr<juce::AlertWindow> saveDialog;
    // The preset the save dialog renames; empty while it saves.
    juce::String renamingPreset;
    // "Replace ...?", asked before an existing preset or file is overwritten, and "Delete ...?".
    std::unique_ptr<juce::AlertWindow> replacePrompt, deletePrompt;
    // The export or import file chooser while it is open, and where it last looked.
    std::unique_ptr<FileCard> fileCard;
    bool fileCardSetDefaultLookAndFeel = false; // savedDefaultLookAndFeel is then the card's to give back
    juce::File exportFolder, importFolder;
    // What did not work, said on the pedal.
    PassingNote pedalNote;
    // Dialogs that have finished, waiting to be deleted from the message loop.
    std::vector<std::unique_ptr<juce::AlertWindow>> finishedDialogs;

    std::unique_ptr<SettingsPanel> settingsPanel;
    std::unique_ptr<AudioPanel> audioPanel;
    juce::LookAndFeel* savedDefaultLookAndFeel = nullptr;
    // Where "Audio settings..." finds the device set-up: the standalone application's, nothing
    // in a plug-in host. Tests supply their own.
    std::function<std::optional<gravelo::ui::AudioSetup>()> findAudioSetup = gravelo::ui::standaloneAudioSetup;

    juce::ComponentDragger windowDragger;
    bool draggingWindow = false;

    float renderScale = 2.0f;

    // Undo and redo of knob and switch gestures (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y).
    ParameterHistory history;
    // Shows the controls' tooltips inside the pedal, so they scale with it.
    juce::TooltipWindow tooltipWindow { this, kTooltipDelayMs };
    // The ring shows once the keyboard moved the focus and hides after a mouse click.
    bool showFocusRing = false;
    juce::Rectangle<int> shownFocusRing;

    // Asks the player for an impulse response file and hands it on (nothing when cancelled):
    // JUCE's file chooser, inside the pedal and in its theme where the system offers none of
    // its own. Tests replace it.
    std::function<void (std::function<void (const juce::File&)> chosen)> chooseCabinetIrFile;
    std::unique_ptr<juce::FileChooser> cabinetIrChooser;
    // Why a file loaded from CAB's menu was refused.
    std::unique_ptr<juce::AlertWindow> cabinetIrNote;
    juce::String shownCabinetIr; // the response's name as CAB's tooltip and the card show it

    // The gate's lamp, lit while the gate closes; the shade over the pedal while it is bypassed
    // (both above the pedal's controls, below cards and dialogs).
    GateLamp gateLamp;
    PedalShade bypassShade;

    // What the desktop is asked to do; tests replace these so nothing is launched.
    std::function<void (const juce::File&)> revealFolder;
    // Asks whether an existing preset may be overwritten and answers true for "Replace".
    std::function<void (const juce::String& name, std::function<void (bool)> answer)> confirmReplace;
    // Asks whether the preset may go to the trash and answers true for "Delete".
    std::function<void (const juce::String& name, std::function<void (bool)> answer)> confirmDelete;

private:
    // Another view (or this one) changed the theme: follow it, open settings card included.
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    juce::SharedResourcePointer<ThemeNotifier> themeNotifier;
    juce::SharedResourcePointer<TunerReference> tunerReference;
    juce::SharedResourcePointer<ThemeFileFollower> themeFollower; // what other pedals write

    // Keys that reach the window while nothing inside the pedal has focus come here too.
    struct WindowKeys : juce::KeyListener
    {
        explicit WindowKeys (VextromBassView& v) : view (v) {}
        bool keyPressed (const juce::KeyPress&, juce::Component*) override;
        VextromBassView& view;
    };
    WindowKeys windowKeys { *this };
    juce::Component::SafePointer<juce::Component> keyWindow;

    // Moves the focus ring with the focus, and hides it when a click lands in the pedal.
    struct FocusWatch : juce::FocusChangeListener, juce::MouseListener
    {
        explicit FocusWatch (VextromBassView& v) : view (v) {}
        void globalFocusChanged (juce::Component*) override;
        void mouseDown (const juce::MouseEvent&) override;
        VextromBassView& view;
    };
    FocusWatch focusWatch { *this };

    bool handleKey (const juce::KeyPress&);
    bool focusFirstControl (bool forwards);
    void updateFocusRing();
    void drawFocusRing (juce::Graphics&);
    void setUpKeyboard();
    void setUpTooltips();
    // Right-click menus that learn and forget MIDI controllers (standalone), and the view
    // following what MIDI changes.
    void setUpMidiControl();
    void followMidiControl();
    juce::StringArray midiMappingLines();
    void setUpMidiSection (MidiSection&);

public:
    // The control's menu of MIDI learning, where the standalone takes MIDI; false elsewhere.
    bool showMidiMenu (juce::Component& control, const juce::String& target);
    // The focused control's own menu (Shift+F10); false when it has none.
    bool showFocusedControlMenu();
    // The MIDI learning menu last shown (tests pick from it).
    std::function<void (juce::PopupMenu&, juce::Component&, std::function<void (int)>)> showMenu;

private:
    void openSaveDialog (const juce::String& name, const juce::String& note = {});
    void updateSaveDialogNote();
    void deleteLater (std::unique_ptr<juce::AlertWindow>);
    void takeKeyboardFocusInto (juce::Component& card);

    void onPresetChosen();
    void onPopupResult (int itemId);
    void loadUserPreset (int index);
    void saveDialogFinished (int result);
    void askToReplace (const juce::String& name, std::function<void (bool)> answer);
    void askFirst (std::unique_ptr<juce::AlertWindow>& prompt, const juce::String& title, const juce::String& message,
                   const juce::String& yes, std::function<void (bool)> answer);
    void runLibraryCommand (int itemId);
    void renameFinished (const juce::String& typed);
    void openFileCard (std::unique_ptr<FileCard>);
    void closeFileCard();
    void makeOursTheDefaultLookAndFeel();
    void exportTo (const juce::File& file);
    void applyGrindAppearance();
    void applyThemedColours();
    void updateGainReductionText (float gainReductionDb);
    void updateSigns();
    void launchCabinetIrChooser (std::function<void (const juce::File&)> chosen);
    void showCabinetIrState();
    void updateModifiedMark();
    void repaintPedal();
    void repaintTunerIfChanged();
    void drawRowSeparator (juce::Graphics&);
    void paintUnderlay (juce::Graphics&, bool tunerShown);
    void paintOverlay (juce::Graphics&, bool shaded);
    artwork::TunerFaceState tunerFaceState() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VextromBassView)
};
