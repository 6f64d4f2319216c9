#pragma once

#include "gui/panels/StandaloneServices.h"

#include <memory>
#include <optional>

namespace gravelo::test
{
// The standalone application's services as a test gives them, through the seam the application
// registers its own with: registered for this object's lifetime.
class FakeStandalone : public ui::StandaloneServices
{
public:
    FakeStandalone() : before (ui::standaloneServices()) { ui::setStandaloneServices (this); }
    ~FakeStandalone() override { ui::setStandaloneServices (before); }

    std::optional<ui::AudioSetup> audioSetup() override { return setup; }

    std::optional<ui::AudioSetup> setup;

private:
    ui::StandaloneServices* before;
};

// The pedal runs in the standalone application (true) or in a plug-in host (false or nothing)
// until the next call.
inline void pretendStandalone (std::optional<bool> running)
{
    static std::unique_ptr<FakeStandalone> fake;
    fake.reset();
    if (running.value_or (false))
        fake = std::make_unique<FakeStandalone>();
}
} // namespace gravelo::test
