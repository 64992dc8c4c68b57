#pragma once

#include "editor/WindowShape.h"
#include "overlays/BVRDialog.h"

#include <functional>

/**
    A message box or a confirmation over the window it belongs to: the
    overlay skin's alert window (its card with the title band, the message,
    the room for its icon, its buttons and their keys) as the content of a
    dialog window without a frame, which belongs to its owner as every
    dialog does (BVRDialog::showOver): above that window and only that one,
    no task-bar entry, hiding and showing with it, blocking it alone. Neither
    JUCE's modal state nor its alert boxes are used.

    The window is see-through outside the card, and cut to the card while
    no compositing manager runs (X would show the see-through corners black).

    It answers once, with the result of the button chosen by the mouse or by
    its keys, or with 0 (the cancelling result) when the window manager closes
    it or its owner goes first; and it deletes itself then. Message thread.
*/
class MessageBoxWindow : public BVRDialog
{
public:
    struct Contents
    {
        juce::String title, message;
        juce::MessageBoxIconType icon = juce::MessageBoxIconType::NoIcon;

        /** One to three texts, the confirming one first, the cancelling one last. */
        juce::StringArray buttons;
    };

    /** Receives the result of the button chosen: 1 for the first of two or
        three, 2 for the second of three, 0 for the last (and the only one of
        one), and 0 when the box goes unanswered. */
    using Answered = std::function<void (int result)>;

    /** Shows a box over `owner`, at the UI scale of the owner's skin, with
        the keyboard focus, once the messages posted before are handled: the
        owner may still be in the making (the settings window checks its
        folder while it is built). An owner gone by then gets no box and the
        answer 0. */
    static void open (juce::Component& owner, const Contents&, Answered);

private:
    MessageBoxWindow (const Contents&, float scale, Answered);
    ~MessageBoxWindow() override = default;

    /** The window manager's close: the cancelling result. */
    void closeButtonPressed() override;

    void ownerDeleted() override;
    void aboutToShow() override;

    void answer (int result);

    Answered onAnswered;
    WindowShape shape { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageBoxWindow)
};
