#pragma once

// GUI tests need an X display (dialogs and menus ask the desktop for its monitors). When the
// environment has none, the test program starts its own Xvfb for its lifetime.
namespace testsupport
{
class PrivateDisplay
{
public:
    PrivateDisplay();
    ~PrivateDisplay();

    PrivateDisplay (const PrivateDisplay&) = delete;
    PrivateDisplay& operator= (const PrivateDisplay&) = delete;

private:
    int serverPid = -1;
};
} // namespace testsupport
