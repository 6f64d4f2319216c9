/*
 * Sets the process-wide theme flag and notifies listeners only when the value actually changes.
 */
#include "gui/lookandfeel/ThemeNotifier.h"

#include "gui/lookandfeel/Theme.h"

void ThemeNotifier::setLightMode (bool light)
{
    if (light == gLightMode)
        return;
    gLightMode = light;
    sendSynchronousChangeMessage();
}
