// Settings and audio panels laid over the pedal.
#include "gui/view/VextromBassView.h"

void VextromBassView::showSettingsPanel() {}

void VextromBassView::showAudioPanel (juce::AudioDeviceManager&, int, int, juce::Value*) {}
