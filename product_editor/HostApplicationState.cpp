/*
 * Answers for Linux with one function-local static, built on the first call and shared by every
 * caller; activity is JUCE's foreground-process check.
 */
#include "product_editor/HostApplicationState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    struct LinuxHostApplicationState : HostApplicationState
    {
        bool isActive() const override          { return juce::Process::isForegroundProcess(); }
        bool runsAsExtension() const override   { return false; }
    };
}

const HostApplicationState& HostApplicationState::forThisPlatform()
{
    static const LinuxHostApplicationState state;
    return state;
}
