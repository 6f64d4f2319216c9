/*
 * Keeps one process-wide pointer: setting replaces it, getting returns it, and neither takes
 * ownership.
 */
#include "gui/panels/StandaloneServices.h"

namespace gravelo::ui
{
namespace
{
StandaloneServices* registered = nullptr;
} // namespace

StandaloneServices* standaloneServices()
{
    return registered;
}

void setStandaloneServices (StandaloneServices* services)
{
    registered = services;
}
} // namespace gravelo::ui
