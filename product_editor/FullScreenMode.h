#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "product_editor/HostApplicationState.h"

#include <functional>
#include <memory>

/** Shows an editor in a window of its own that fills its display (kiosk
    mode), and puts it back into the host's window.

    The window is made always on top before it reaches the desktop, so its
    native window is made once and never made anew; the editor moves between
    the host's window and this one as a child. The editor's OpenGL context is
    detached before every move and attached again after it (WindowChanging),
    so no context ever refers to a native window that is gone: in a GTK host
    such an X error ends the host.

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
        false once it is there. JUCE 7's OpenGL context on Linux destroys its
        own X window when its component's native window changed, which fails
        once the old native window is gone: the owner of a context detaches it
        before the move and attaches it again after. */
    using WindowChanging = std::function<void (bool beforeMove)>;

    /** The keys pressed in the full-screen window, which has the keyboard
        focus while it is shown: whether the editor used the key. */
    using KeyPressed = std::function<bool (const juce::KeyPress&)>;

    FullScreenMode (juce::AudioProcessorEditor& editor, const HostApplicationState& host,
                    ModeChanged onModeChanged, WindowChanging onWindowChanging, KeyPressed onKeyPressed = {});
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

    /** The window that holds the editor in full screen; null outside it. */
    juce::Component* getWindow() const noexcept;

private:
    class FullScreenHelper;
    class Window;

    juce::Rectangle<int> displayArea() const;
    void leaveWindow();
    void returnToSavedParent();
    void placeholderDeleted();

    juce::AudioProcessorEditor& editor;
    const HostApplicationState& host;
    ModeChanged onModeChanged;
    WindowChanging onWindowChanging;
    KeyPressed onKeyPressed;

    bool on = false;
    bool reenterPending = false;
    juce::Component::SafePointer<juce::Component> savedParent;
    juce::Rectangle<int> savedBounds;
    int savedStyleFlags = 0;
    std::unique_ptr<FullScreenHelper> fullScreenHelper;
    std::unique_ptr<Window> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FullScreenMode)
};
