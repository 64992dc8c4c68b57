#pragma once

#include "skins/LookAndFeelOverlay.h"

namespace BVRDialogDetail
{
    /** Holds the window's skin so that it is built before the window and
        outlives it: the title bar and its close button draw with it. */
    struct SkinHolder
    {
        LookAndFeelOverlay titleBarSkin;
    };
}

/**
    The small desktop window that shows one window overlay (a preset or
    instance-name dialog, the settings or the share window): a title bar with
    the overlay's title and a close button, not resizable, never on the task
    bar. The window owns the overlay it shows as its content, so deleting the
    window deletes the overlay.

    It has a skin of its own, scaled by setScale, so its title bar follows the
    scale of the editor that opened it and not that of another editor.

    It is built off the desktop: the owner sets it up and then adds it once,
    so that its native window is made only once.

    The window decides nothing about its life: its close button tells the
    listeners, and the editor deletes it. Message thread only.
*/
class BVRDialog : private BVRDialogDetail::SkinHolder,
                  public juce::DocumentWindow
{
public:
    /** Told when the window's close button is pressed. */
    struct Listener
    {
        virtual ~Listener() = default;

        /** The listener may delete the dialog here. */
        virtual void dialogClosed (BVRDialog* dialog) = 0;
    };

    explicit BVRDialog (const juce::String& title);
    ~BVRDialog() override;

    /** Adds a listener unless it is already there. */
    void addListener (Listener* listener);

    /** Applies a UI scale to the title bar and its skin: the first call
        always, later ones only when the scale changed. */
    void setScale (float newScale);

    /** The scale last applied; 0 before the first setScale. */
    float getScale() const noexcept     { return scale; }

    /** DocumentWindow's flags without the task-bar entry. */
    int getDesktopWindowStyleFlags() const override;

    /** Tells the listeners, newest first, and stops once one of them has
        deleted the window. Closes nothing itself. */
    void closeButtonPressed() override;

    /** Brought to the front when shown, without taking the keyboard focus:
        the keys stay the host's until the user clicks into a name field. */
    void visibilityChanged() override;

    /** The height of the title bar at a scale. */
    static int titleBarHeightFor (float scale) noexcept   { return (int) (30.5f * scale); }

private:
    juce::Array<Listener*> listeners;
    float scale = 0.0f;
    bool scaleApplied = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BVRDialog)
};
