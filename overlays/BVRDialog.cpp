#include "overlays/BVRDialog.h"

BVRDialog::BVRDialog (const juce::String& title)
    : juce::DocumentWindow (title, juce::Colour (0xffeeeeeeu), juce::DocumentWindow::closeButton, false)
{
    setLookAndFeel (&titleBarSkin);
    setResizable (false, false);
}

BVRDialog::~BVRDialog()
{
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
    setTitleBarHeight (titleBarHeightFor (newScale));
}

int BVRDialog::getDesktopWindowStyleFlags() const
{
    return juce::DocumentWindow::getDesktopWindowStyleFlags() & ~juce::ComponentPeer::windowAppearsOnTaskbar;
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

void BVRDialog::visibilityChanged()
{
    if (isShowing())
        toFront (false);
}
