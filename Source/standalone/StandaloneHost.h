#pragma once

#include "gui/panels/StandaloneServices.h"

namespace juce
{
class StandalonePluginHolder;
}

namespace gravelo::standalone
{
// The standalone application's services to the pedal, registered for this object's lifetime:
// made before the window (the pedal asks while it is built), given JUCE's plug-in holder once
// that exists (the window's, or the headless pedal's own).
class StandaloneHost : public ui::StandaloneServices
{
public:
    StandaloneHost();
    ~StandaloneHost() override;

    void setHolder (juce::StandalonePluginHolder*);
    juce::StandalonePluginHolder* holder() const noexcept { return pluginHolder; }

    std::optional<ui::AudioSetup> audioSetup() override;

    StandaloneHost (const StandaloneHost&) = delete;
    StandaloneHost& operator= (const StandaloneHost&) = delete;

private:
    juce::StandalonePluginHolder* pluginHolder = nullptr;
};
} // namespace gravelo::standalone
