#include "overlays/BVRDialog.h"

#include "editor/NativeWindows.h"

namespace
{
    // How often, and for how long at most, a window shown again checks
    // whether the window manager has put it on the screen, so that a field
    // can take the focus back (X refuses the focus to a window not viewable).
    constexpr int focusCheckMs = 50;
    constexpr int focusChecks = 200;

    juce::Rectangle<int> userAreaAround (juce::Point<int> point)
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();

        if (const auto* display = displays.getDisplayForPoint (point))
            return display->userArea;

        if (const auto* primary = displays.getPrimaryDisplay())
            return primary->userArea;

        return {};
    }
}

BVRDialog::BVRDialog (const juce::String& title, Frame frameToUse)
    : juce::DocumentWindow (title, frameToUse == Frame::titleBar ? juce::Colour (0xffeeeeeeu) : juce::Colours::transparentBlack,
                            frameToUse == Frame::titleBar ? juce::DocumentWindow::closeButton : 0, false),
      frame (frameToUse)
{
    // JUCE makes a see-through background opaque black unless it has found a
    // compositing manager itself, which it never looks for without XRender:
    // the frameless window's corners would be black wherever they show.
    if (frame == Frame::none)
        setColour (juce::ResizableWindow::backgroundColourId, juce::Colours::transparentBlack);

    setLookAndFeel (&titleBarSkin);
    setResizable (false, false);
}

BVRDialog::~BVRDialog()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    stopTimer();
    stopFollowing();

    if (shownOver != nullptr)
        shownOver->removeComponentListener (this);

    blocker.reset();

    // A menu opened from the dialog must not outlive it.
    juce::PopupMenu::dismissAllActiveMenus();
    listeners.clear();
}

void BVRDialog::addListener (Listener* listener)
{
    listeners.addIfNotAlreadyThere (listener);
}

void BVRDialog::setScale (float newScale)
{
    if (scaleApplied && newScale == scale)
        return;

    scaleApplied = true;
    scale = newScale;
    titleBarSkin.scale = newScale;

    // Lays the window out again and repaints the title bar.
    setTitleBarHeight (frame == Frame::titleBar ? titleBarHeightFor (newScale) : 0);
}

//==============================================================================
void BVRDialog::setContent (std::unique_ptr<juce::Component> content)
{
    setTitleBarTextCentred (false);
    setUsingNativeTitleBar (false);
    setContentOwned (content.release(), true);
    setResizable (false, false);
    setDropShadowEnabled (frame == Frame::titleBar);
    setOpaque (frame == Frame::titleBar);
    setRepaintsOnMouseActivity (false);
}

void BVRDialog::showOver (juce::Component& owner)
{
    jassert (blocker == nullptr);

    // Over another dialog, the whole of that window is blocked, its title bar included.
    auto* ownerDialog = dynamic_cast<BVRDialog*> (owner.getTopLevelComponent());
    auto& blocked = ownerDialog != nullptr ? static_cast<juce::Component&> (*ownerDialog) : owner;
    blocker = std::make_unique<OwnerBlocker> (blocked, [this] { bringToFront(); });

    setAlwaysOnTop (false);

    if (! isOnDesktop())
        addToDesktop();

    const auto ownerArea = NativeWindows::screenBoundsOf (owner);
    const auto userArea = userAreaAround (ownerArea.isEmpty() ? juce::Point<int>() : ownerArea.getCentre());
    setBounds (placeOver (ownerArea, { getWidth(), getHeight() }, userArea));

    NativeWindows::makeTransientFor (*this, owner);
    aboutToShow();
    setVisible (true);
    juce::Desktop::getInstance().addFocusChangeListener (this);

    if (ownerDialog != nullptr)
    {
        followed = ownerDialog;
        followed->addComponentListener (this);
    }

    shownOver = &owner;
    shownOver->addComponentListener (this);
}

juce::Component* BVRDialog::getOwner() const noexcept
{
    return blocker != nullptr ? blocker->getOwner() : nullptr;
}

bool BVRDialog::blocks (const juce::Component& component) const
{
    return blocker != nullptr && blocker->blocks (component);
}

void BVRDialog::setShownWithOwner (bool shown)
{
    if (! shown)
    {
        stopTimer();
        setVisible (false);
        return;
    }

    // The owner may sit in another window of the host by now.
    if (auto* owner = getOwner())
        NativeWindows::makeTransientFor (*this, *owner);

    aboutToShow();
    setVisible (true);

    if (fieldWithFocus != nullptr)
        focusWhenShown (*fieldWithFocus);

    // JUCE tells a window's listeners that it shows before it puts it on the
    // screen: the dialogs over this one come back only now, so that the
    // window manager stacks them above it.
    for (auto& dialog : dialogsOver (*this))
        if (dialog != nullptr)
            dialog->setShownWithOwner (true);
}

juce::Array<juce::Component::SafePointer<BVRDialog>> BVRDialog::dialogsOver (juce::Component& owner)
{
    // Collected first: showing a window reorders the desktop's list.
    juce::Array<juce::Component::SafePointer<BVRDialog>> found;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* dialog = dynamic_cast<BVRDialog*> (desktop.getComponent (i)))
            if (auto* over = dialog->getOwner(); over != nullptr && (over == &owner || owner.isParentOf (over)))
                found.add (dialog);

    return found;
}

void BVRDialog::focusWhenShown (juce::Component& field)
{
    fieldWithFocus = &field;
    focusChecksLeft = focusChecks;
    startTimer (focusCheckMs);
}

juce::Rectangle<int> BVRDialog::placeOver (juce::Rectangle<int> ownerArea, juce::Point<int> size,
                                           juce::Rectangle<int> userArea)
{
    const auto centre = ownerArea.isEmpty() ? userArea.getCentre() : ownerArea.getCentre();
    const auto wanted = juce::Rectangle<int> (size.x, size.y).withCentre (centre);

    // One too large for the area keeps its title bar and left edge on it.
    const auto x = juce::jlimit (userArea.getX(), juce::jmax (userArea.getX(), userArea.getRight() - size.x), wanted.getX());
    const auto y = juce::jlimit (userArea.getY(), juce::jmax (userArea.getY(), userArea.getBottom() - size.y), wanted.getY());
    return wanted.withPosition (x, y);
}

void BVRDialog::keepOnScreenAround (juce::Point<int> centre)
{
    const auto around = juce::Rectangle<int> (1, 1).withCentre (centre);
    setBounds (placeOver (around, { getWidth(), getHeight() }, userAreaAround (centre)));
}

//==============================================================================
int BVRDialog::getDesktopWindowStyleFlags() const
{
    return juce::DocumentWindow::getDesktopWindowStyleFlags() & ~juce::ComponentPeer::windowAppearsOnTaskbar;
}

juce::BorderSize<int> BVRDialog::getBorderThickness()
{
    return frame == Frame::titleBar ? juce::DocumentWindow::getBorderThickness() : juce::BorderSize<int>();
}

void BVRDialog::closeButtonPressed()
{
    const juce::Component::SafePointer<BVRDialog> self (this);

    for (int i = listeners.size(); --i >= 0;)
    {
        // A listener may have removed others: go on from the new end.
        i = juce::jmin (i, listeners.size() - 1);

        if (i < 0)
            break;

        listeners.getUnchecked (i)->dialogClosed (this);

        if (self == nullptr)
            return;
    }
}

//==============================================================================
void BVRDialog::componentVisibilityChanged (juce::Component& component)
{
    // Shown again, the window followed shows this one itself once it is on the screen.
    if (&component == followed && ! component.isVisible())
        setShownWithOwner (false);
}

void BVRDialog::componentBeingDeleted (juce::Component& component)
{
    if (&component == followed)
        stopFollowing();

    if (&component == shownOver)
    {
        shownOver = nullptr;
        ownerDeleted();   // may delete this window
    }
}

void BVRDialog::stopFollowing()
{
    if (followed != nullptr)
        followed->removeComponentListener (this);

    followed = nullptr;
}

void BVRDialog::focusGained (FocusChangeType)
{
    if (fieldWithFocus != nullptr && fieldWithFocus->isShowing())
        fieldWithFocus->grabKeyboardFocus();
}

void BVRDialog::focusLost (FocusChangeType)
{
    followFocus (juce::Component::getCurrentlyFocusedComponent());
}

void BVRDialog::focusOfChildComponentChanged (FocusChangeType cause)
{
    juce::DocumentWindow::focusOfChildComponentChanged (cause);
    followFocus (juce::Component::getCurrentlyFocusedComponent());
}

void BVRDialog::globalFocusChanged (juce::Component* focused)
{
    followFocus (focused);
}

void BVRDialog::followFocus (juce::Component* focused)
{
    // Hidden, the window keeps its field (hiding gives the focus away); the
    // window itself, or the owner it blocks, having the focus hands it back.
    if (! isVisible() || focused == this || (focused != nullptr && blocks (*focused)))
        return;

    if (focused != nullptr && isParentOf (focused))
        fieldWithFocus = focused;
    else if (focused != nullptr || (getPeer() != nullptr && getPeer()->isFocused()))
        fieldWithFocus = nullptr;   // the user moved on: another window's control, or the entry ended
}

void BVRDialog::timerCallback()
{
    if (fieldWithFocus == nullptr || fieldWithFocus->hasKeyboardFocus (false) || ! isVisible() || --focusChecksLeft < 0)
        return stopTimer();

    if (NativeWindows::takeFocus (*this))
    {
        stopTimer();
        fieldWithFocus->grabKeyboardFocus();
    }
}

void BVRDialog::bringToFront()
{
    // A press on the window it blocks makes it the active window, as a modal
    // window is: its field takes the keys again if it had them, else they go
    // on to the host through the window's key listeners.
    if (isVisible())
        toFront (true);
}
