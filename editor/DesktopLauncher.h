#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Hands addresses and folders to the desktop: web pages to the browser,
    "mailto:" addresses to the mail program, folders to the file manager.
    Whether it worked is told afterwards, on the message thread. Message
    thread. */
class DesktopLauncher
{
public:
    /** Called once on the message thread: false when nothing could open what
        was asked (the opener could not start, or ended with a failure). */
    using Ended = std::function<void (bool opened)>;

    virtual ~DesktopLauncher() = default;

    /** Opens a web page or a "mailto:" address. */
    virtual void openAddress (const juce::URL& address, Ended onEnded) = 0;

    /** Shows the folder in the file manager. */
    virtual void revealFolder (const juce::File& folder, Ended onEnded) = 0;
};

/**
    The desktop's opener, xdg-open, started as a program of its own with the
    address or the folder as its one argument: no shell reads either, however
    they are written. It gets no input, none of the host's files and signals
    as a new program has them, in a process group of its own. It is reaped off
    the message thread (ChildProcessReaper), so no zombie stays in the host.

    An opener that is still running after openerPatienceMs has opened
    something (a browser it waits for): if that ends with a failure later,
    nothing is said.
*/
class XdgDesktopLauncher : public DesktopLauncher
{
public:
    /** opener: the program, found through PATH unless it holds a slash. */
    explicit XdgDesktopLauncher (juce::String opener = "xdg-open");

    void openAddress (const juce::URL& address, Ended onEnded) override;
    void revealFolder (const juce::File& folder, Ended onEnded) override;

    static constexpr juce::uint32 openerPatienceMs = 30000;

private:
    void open (const juce::String& argument, Ended onEnded);

    const juce::String opener;
};

/** Shows the user, in the editor's banner, that something could not be
    opened; the editor gives one that may be called after it has gone. */
using ShowLaunchProblem = std::function<void (const juce::String& text)>;

/** The banner's words when something could not be opened. */
namespace LaunchProblem
{
    /** An ending that shows the text when nothing opened. */
    DesktopLauncher::Ended showWhenNotOpened (ShowLaunchProblem show, juce::String text);

    /** The share window's e-mail: the code can be copied instead. */
    juce::String shareMail();

    /** A mail to the address. */
    juce::String mailTo (const juce::String& address);

    /** A page of the web. */
    juce::String webPage (const juce::String& address);

    /** A folder in the file manager. */
    juce::String folder (const juce::File& folder);
}
