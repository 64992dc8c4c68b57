#pragma once

#include "overlays/OwnerBlocker.h"
#include "skins/LookAndFeelOverlay.h"

#include <memory>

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
    instance-name dialog, the settings or the share window), a file chooser
    or a message box: a title bar with its title and a close button (or no
    frame at all, for content that draws its own), not resizable, never on
    the task bar. The window owns what it shows as its content, so deleting
    the window deletes it.

    It has a skin of its own, scaled by setScale, so its title bar follows the
    scale of the editor that opened it and not that of another editor.

    It belongs to the window it is shown over (showOver): it opens centred
    over it and wholly on the screen, stays above that window and only that
    one, and makes it ignore the mouse and the wheel for as long as it exists.
    It hides and comes back with it, as it was, and the dialogs over it come
    back after it, above it.

    The window decides nothing about its life: its close button tells the
    listeners, and whoever opened it deletes it. Message thread only.
*/
class BVRDialog : private BVRDialogDetail::SkinHolder,
                  public juce::DocumentWindow,
                  private juce::ComponentListener,
                  private juce::FocusChangeListener,
                  private juce::Timer
{
public:
    /** Told when the window's close button is pressed. */
    struct Listener
    {
        virtual ~Listener() = default;

        /** The listener may delete the dialog here. */
        virtual void dialogClosed (BVRDialog* dialog) = 0;
    };

    /** A title bar, the grey body and a drop shadow; or no frame, the
        content drawing everything (the window is see-through where it
        draws nothing). */
    enum class Frame { titleBar, none };

    explicit BVRDialog (const juce::String& title, Frame frame = Frame::titleBar);
    ~BVRDialog() override;

    /** Adds a listener unless it is already there. */
    void addListener (Listener* listener);

    /** Applies a UI scale to the title bar and its skin: the first call
        always, later ones only when the scale changed. */
    void setScale (float newScale);

    /** The scale last applied; 0 before the first setScale. */
    float getScale() const noexcept     { return scale; }

    /** Takes what the window shows and sizes itself to it. Called before
        showOver, while the window is still off the desktop, so that its
        native window is made once. */
    void setContent (std::unique_ptr<juce::Component> content);

    /** Shows the window, set up beforehand, over `owner` (an editor, or the
        window of another dialog): centred over it and wholly on the user area
        of its display, transient for the top-level window that holds it (the
        window manager keeps it above that window, not above every window),
        and the owner ignores the mouse and the wheel until this window goes;
        a press on the owner brings this window to the front. When the owner
        is a dialog window, this one hides and shows with it. Once only. */
    void showOver (juce::Component& owner);

    /** The component the window was shown over; null before showOver or once
        it has gone. */
    juce::Component* getOwner() const noexcept;

    /** Whether the window blocks `component` (its owner, or inside it). */
    bool blocks (const juce::Component& component) const;

    /** Hides the window with its owner, keeping the field that had the
        keyboard focus; or shows it again as it was: above its owner, the
        field focused again, and then the dialogs shown over it. Hidden,
        nothing of it takes the focus. */
    void setShownWithOwner (bool shown);

    /** The dialog windows shown over `owner` or over a component inside it,
        lowest first. */
    static juce::Array<juce::Component::SafePointer<BVRDialog>> dialogsOver (juce::Component& owner);

    /** Gives `field` (inside the window) the keyboard focus once the window
        is on the screen, as a window shown again gives it back. */
    void focusWhenShown (juce::Component& field);

    /** Where the window goes over an owner on the screen: centred over it,
        moved as little as needed to lie within the user area (the screen less
        the task bars); an owner with no area centres it in the user area. */
    static juce::Rectangle<int> placeOver (juce::Rectangle<int> ownerArea, juce::Point<int> size,
                                           juce::Rectangle<int> userArea);

    /** Places the window, after its size changed, around its former centre
        and wholly on the user area of its display. */
    void keepOnScreenAround (juce::Point<int> centre);

    /** DocumentWindow's flags without the task-bar entry. */
    int getDesktopWindowStyleFlags() const override;

    /** DocumentWindow's border; none without a frame. */
    juce::BorderSize<int> getBorderThickness() override;

    /** Tells the listeners, newest first, and stops once one of them has
        deleted the window. Closes nothing itself. */
    void closeButtonPressed() override;

    /** The height of the title bar at a scale. */
    static int titleBarHeightFor (float scale) noexcept   { return (int) (30.5f * scale); }

protected:
    /** The skin the window draws with, at its scale. */
    LookAndFeelOverlay& getSkin() noexcept     { return titleBarSkin; }

    /** The component given to showOver is being deleted. Nothing happens
        here: whoever opened the window deletes it. */
    virtual void ownerDeleted()     {}

    /** The window is on the desktop, placed, and about to show, first or
        again with its owner. */
    virtual void aboutToShow()      {}

private:
    /** Shown, it takes no keyboard focus of its own (a top-level window would
        ask to be made the active one): the keys stay the host's until the
        user clicks into a field, or a field that had the focus takes it back. */
    void visibilityChanged() override   {}

    /** The window as a whole got the keyboard focus: the field that had the
        keys takes them back. JUCE focuses the window itself whenever the X
        server's focus-in arrives after a field took the keys (after a click
        into the field, or once the window is shown again). */
    void focusGained (FocusChangeType) override;

    /** Told at once when the focus comes into the window, goes from the
        window to a field, or leaves the window: follows the field. */
    void focusLost (FocusChangeType) override;
    void focusOfChildComponentChanged (FocusChangeType) override;

    /** Told later, also of moves between the window's fields. */
    void globalFocusChanged (juce::Component* focused) override;

    void followFocus (juce::Component* focused);

    void componentVisibilityChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;
    void timerCallback() override;

    void stopFollowing();
    void bringToFront();

    const Frame frame;
    juce::Array<Listener*> listeners;
    float scale = 0.0f;
    bool scaleApplied = false;

    std::unique_ptr<OwnerBlocker> blocker;

    // The component given to showOver, told of when it goes.
    juce::Component* shownOver = nullptr;

    // The owner's window when it is a dialog window: this one hides with it,
    // and that window shows this one again once it is on the screen itself.
    juce::Component* followed = nullptr;

    // The field the user typed into last, kept while the keyboard went
    // elsewhere with the focus of the whole window (a click into the host or
    // on the owner) and while the window is hidden; the one to focus again
    // when the window gets the focus, and the checks for the moment a window
    // shown again can take it back.
    juce::Component::SafePointer<juce::Component> fieldWithFocus;
    int focusChecksLeft = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BVRDialog)
};
