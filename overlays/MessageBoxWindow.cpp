#include "overlays/MessageBoxWindow.h"

namespace
{
    /** The box's card. Its skin is the box's own and never changes: the card
        lays itself out once, while it is built and still a window of its own
        (laid out again inside the box, it would take the box's width for the
        screen's and shrink). */
    struct Card : juce::AlertWindow
    {
        using juce::AlertWindow::AlertWindow;

        void lookAndFeelChanged() override {}
    };

    /** The UI scale of the skin the component draws with (a dialog window's
        own, or the editor's). */
    float scaleOf (juce::Component& component)
    {
        if (auto* skin = dynamic_cast<juce::ScalableLookAndFeel*> (&component.getLookAndFeel()))
            return skin->scale;

        return 1.0f;
    }
}

void MessageBoxWindow::open (juce::Component& owner, const Contents& contents, Answered onAnswered)
{
    juce::MessageManager::callAsync ([shownOver = juce::Component::SafePointer<juce::Component> (&owner), contents,
                                      onAnswered = std::move (onAnswered)]
    {
        if (shownOver == nullptr)
        {
            if (onAnswered)
                onAnswered (0);

            return;
        }

        // It deletes itself when answered, or with its owner.
        auto* box = new MessageBoxWindow (contents, scaleOf (*shownOver), onAnswered);
        box->showOver (*shownOver);
        box->focusWhenShown (*box->getContentComponent());

        // An owner in a window the host has just hidden shows it again with that window.
        if (! shownOver->isShowing())
            box->setShownWithOwner (false);
    });
}

MessageBoxWindow::MessageBoxWindow (const Contents& contents, float scale, Answered answered)
    : BVRDialog (contents.title, Frame::none),
      onAnswered (std::move (answered))
{
    setScale (scale);
    auto card = std::make_unique<Card> (contents.title, contents.message, contents.icon);
    getSkin().setUpAlertWindow (*card, contents.buttons);

    // A press on the card moves the whole window, as it moves an alert window of its own.
    card->setInterceptsMouseClicks (false, true);

    // JUCE's buttons would end a modal state that this window does not enter.
    for (auto* child : card->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->onClick = [this, result = button->getCommandID()] { answer (result); };

    setContent (std::move (card));
}

void MessageBoxWindow::closeButtonPressed()
{
    answer (0);
}

void MessageBoxWindow::ownerDeleted()
{
    answer (0);
}

void MessageBoxWindow::aboutToShow()
{
    // Whether a compositing manager runs is asked anew each time: the user may have started or ended one.
    shape.show (LookAndFeelOverlay::alertBoxOutline (getLocalBounds().toFloat(), getScale()));
}

void MessageBoxWindow::answer (int result)
{
    const auto answered = std::exchange (onAnswered, nullptr);
    delete this;

    if (answered)
        answered (result);
}
