#pragma once

#include <juce_core/juce_core.h>

/** Hands addresses and folders to the desktop: web pages to the browser,
    "mailto:" addresses to the mail program, folders to the file manager.
    Message thread. */
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;

    /** Opens a web page or a "mailto:" address; false when nothing could open it. */
    virtual bool openAddress (const juce::URL& address) = 0;

    /** Shows the folder in the file manager. */
    virtual void revealFolder (const juce::File& folder) = 0;
};

/** The desktop's own programs, through juce::URL and juce::File. */
class JuceDesktopLauncher : public DesktopLauncher
{
public:
    bool openAddress (const juce::URL& address) override;
    void revealFolder (const juce::File& folder) override;
};
