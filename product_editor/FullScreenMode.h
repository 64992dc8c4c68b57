#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "product_editor/HostApplicationState.h"

#include <functional>
#include <memory>

/** Puts an editor on the desktop as its own window filling its display
    (kiosk mode), and back into the host's window.

    Entering remembers the editor's parent and bounds; leaving returns it
    there, or, when it had no parent or its parent is gone, back to the
    desktop with its former window style. In the VST and AudioUnit wrappers a
    hidden placeholder stays in the host's window meanwhile: should the host
    tear that window down while the editor is in full screen, the placeholder
    hands the editor back to its parent (while that parent still exists) so
    the host deletes it with its window.

    Message thread only.
*/
class FullScreenMode
{
public:
    /** Called after entering or leaving, with the new mode. */
    using ModeChanged = std::function<void (bool fullScreen)>;

    /** Called with true before the editor moves to another window, and with
        false once it is there. JUCE 7's OpenGL context on Linux leaves a
        pointer to itself in the window it was attached in when it is
        re-attached in another one: the owner of a context detaches it before
        the move and attaches it again after. */
    using WindowChanging = std::function<void (bool beforeMove)>;

    FullScreenMode (juce::AudioProcessorEditor& editor, const HostApplicationState& host,
                    ModeChanged onModeChanged, WindowChanging onWindowChanging);
    ~FullScreenMode();

    bool isOn() const noexcept      { return on; }

    void enter();
    void exit();

    /** Once per tick: keeps the editor as large as its display, and re-enters
        kiosk mode once the host application is active again after it lost
        the focus during full screen. */
    void upkeep();

    /** The placeholder left in the host's window; null when none. */
    juce::Component* getPlaceholder() const noexcept;

private:
    class FullScreenHelper;

    juce::Rectangle<int> displayArea() const;
    void returnToSavedParent();
    void placeholderDeleted();

    juce::AudioProcessorEditor& editor;
    const HostApplicationState& host;
    ModeChanged onModeChanged;
    WindowChanging onWindowChanging;

    bool on = false;
    bool reenterPending = false;
    juce::Component::SafePointer<juce::Component> savedParent;
    juce::Rectangle<int> savedBounds;
    int savedStyleFlags = 0;
    std::unique_ptr<FullScreenHelper> fullScreenHelper;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FullScreenMode)
};
