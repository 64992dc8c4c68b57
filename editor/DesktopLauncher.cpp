#include "editor/DesktopLauncher.h"

bool JuceDesktopLauncher::openAddress (const juce::URL& address)
{
    return address.launchInDefaultBrowser();
}

void JuceDesktopLauncher::revealFolder (const juce::File& folder)
{
    folder.revealToUser();
}
