#pragma once

#include "editor/CompositingManagerWatch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/**
    Cuts a see-through desktop window (a help tip, a message box) to the
    outline it paints while no compositing manager runs: X then shows a
    window's transparent pixels black, so only the outline may be part of
    the window. While a compositing manager runs, the window stays whole and
    its translucent parts (a shadow) blend with what lies behind. While the
    window is visible, a compositing manager's start or end shapes it anew.

    Uses the X Shape extension on JUCE's connection, each request inside an
    XErrorTrap; does nothing without a display or the extension. Message
    thread; not inside another XErrorTrap.
*/
class WindowShape : private juce::ComponentListener
{
public:
    /** window: a component on the desktop, whose native window is shaped. */
    explicit WindowShape (juce::Component& window);
    ~WindowShape() override;

    /** Asks whether a compositing manager runs and shapes the window to the
        outline (the window's coordinates) accordingly; watches for a manager
        to start or end until the window hides. Call each time the window is
        about to show. */
    void show (const juce::Path& outline);

    /** Shapes the window again when the outline, the window's pixel scale
        or its native window changed since the last shaping; does nothing
        otherwise, so it may be called whenever the window changes. */
    void follow (const juce::Path& outline);

private:
    void shape (const juce::Path& outline, bool askForCompositing);
    void componentVisibilityChanged (juce::Component&) override;

    /** Physical pixels per unit of the window's coordinates. */
    float pixelScale (const juce::ComponentPeer&) const;

    juce::Component& window;
    bool compositing = false;
    juce::Path wantedOutline;   // the last given, also while the window stays whole
    std::optional<CompositingManagerWatch> watch;
    juce::Path appliedOutline;
    float appliedScale = 0.0f;
    void* appliedHandle = nullptr;

    JUCE_DECLARE_NON_COPYABLE (WindowShape)
};
