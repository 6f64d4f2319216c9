#pragma once

#include "gui/panels/AudioSetup.h"

// What the standalone application gives the pedal around it: the audio device set-up for the
// audio card (and whatever else only the application has). The application registers its
// services for as long as it runs; in a plug-in host there are none, and the pedal leaves out
// what needs them (window dragging, the audio card).
namespace gravelo::ui
{
class StandaloneServices
{
public:
    virtual ~StandaloneServices() = default;

    // The device set-up, or nothing while the application has no audio device manager yet.
    virtual std::optional<AudioSetup> audioSetup() = 0;
};

// The registered services, or null (in a plug-in host). Message thread.
StandaloneServices* standaloneServices();

// Registers services (null: none). The registrant unregisters before it goes.
void setStandaloneServices (StandaloneServices*);
} // namespace gravelo::ui
