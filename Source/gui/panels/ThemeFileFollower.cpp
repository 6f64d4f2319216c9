#include "gui/panels/ThemeFileFollower.h"

#include "gui/panels/UiSettingsFile.h"

ThemeFileFollower::ThemeFileFollower() : file (gravelo::ui::uiSettingsFile())
{
    lookNow();
    startTimer (kLookIntervalMs);
}

ThemeFileFollower::~ThemeFileFollower()
{
    stopTimer();
}

void ThemeFileFollower::lookNow()
{
    // A change of time or size: the file is read only when another writer touched it.
    const auto modified = file.getLastModificationTime();
    const auto size = file.getSize();
    if (modified == lastSeen && size == lastSize)
        return;
    lastSeen = modified;
    lastSize = size;

    if (const auto light = gravelo::ui::readLightMode (file))
        notifier->setLightMode (*light);
    if (const auto hz = gravelo::ui::readTunerReference (file))
        tunerReference->setHz (*hz);
}
