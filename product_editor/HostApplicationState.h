#pragma once

/** Whether the application hosting the plug-in is the active one, which full
    screen needs to know: it leaves and re-enters kiosk mode when the host
    comes back to the front. Message thread.
*/
class HostApplicationState
{
public:
    virtual ~HostApplicationState() = default;

    /** The host application has the focus. */
    virtual bool isActive() const = 0;

    /** The plug-in runs in an application extension, where the host's
        activity cannot be seen. */
    virtual bool runsAsExtension() const = 0;

    /** This platform's answer: on Linux, whether one of the process's JUCE
        windows has the focus; never an extension. */
    static const HostApplicationState& forThisPlatform();
};
