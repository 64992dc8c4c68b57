/*
 * Turns Notifier's icons into JUCE message-box icon types and opens every box through
 * MessageBoxWindow::open with the owner, title, text, icon and button labels, so neither call
 * waits for an answer. showMessage passes no callback; askToConfirm wraps the caller's callback so
 * that it receives a bool.
 */
#include "editor/Notifier.h"

#include "overlays/MessageBoxWindow.h"

namespace
{
    juce::MessageBoxIconType toJuceIcon (Notifier::Icon icon)
    {
        switch (icon)
        {
            case Notifier::Icon::info:     return juce::MessageBoxIconType::InfoIcon;
            case Notifier::Icon::warning:  return juce::MessageBoxIconType::WarningIcon;
            case Notifier::Icon::question: return juce::MessageBoxIconType::QuestionIcon;
            case Notifier::Icon::none:     break;
        }

        // Icon::none leaves the switch here and gets NoIcon, as would any value outside the listed
        // enumerators.
        return juce::MessageBoxIconType::NoIcon;
    }
}

void JuceNotifier::showMessage (const juce::String& title, const juce::String& message, Icon icon,
                                const juce::String& buttonText, juce::Component& owner)
{
    MessageBoxWindow::open (owner, { title, message, toJuceIcon (icon), { buttonText } }, nullptr);
}

void JuceNotifier::askToConfirm (const juce::String& title, const juce::String& message, Icon icon,
                                 const juce::String& confirmText, const juce::String& cancelText,
                                 juce::Component& owner, std::function<void (bool)> onAnswer)
{
    // The first button answers 1, the last 0, and so does a box that goes unanswered.
    MessageBoxWindow::open (owner, { title, message, toJuceIcon (icon), { confirmText, cancelText } },
                            [onAnswer = std::move (onAnswer)] (int result)
                            {
                                // An empty callback is skipped, so a caller may pass none. Any
                                // result other than 1 reaches it as false.
                                if (onAnswer)
                                    onAnswer (result == 1);
                            });
}
