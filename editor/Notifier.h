#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace juce { class Component; }

/** Message boxes and confirmations. Every call returns at once and any
    answer arrives later on the message thread: a modal loop nested inside a
    host's UI callback can hang the host. */
class Notifier
{
public:
    /** The picture beside a message. */
    enum class Icon { none, info, warning, question };

    virtual ~Notifier() = default;

    /** Shows a message with one button that closes it, in a box that belongs
        to `owner`'s window: over it, blocking it (and through it its editor)
        alone, hiding and showing with it, and gone with `owner`. */
    virtual void showMessage (const juce::String& title, const juce::String& message, Icon icon,
                              const juce::String& buttonText, juce::Component& owner) = 0;

    /** Asks to confirm with two buttons, the confirm button first, in a box
        that belongs to `owner` as a message does. onAnswer receives true when
        the confirm button was chosen, false when the other was or the box
        was dismissed, and false when `owner` went first. */
    virtual void askToConfirm (const juce::String& title, const juce::String& message, Icon icon,
                               const juce::String& confirmText, const juce::String& cancelText,
                               juce::Component& owner, std::function<void (bool)> onAnswer) = 0;
};

/** The overlay skin's alert windows, each in a window of our own over the
    window it belongs to (MessageBoxWindow), without JUCE's modal state. */
class JuceNotifier : public Notifier
{
public:
    void showMessage (const juce::String& title, const juce::String& message, Icon icon,
                      const juce::String& buttonText, juce::Component& owner) override;
    void askToConfirm (const juce::String& title, const juce::String& message, Icon icon,
                       const juce::String& confirmText, const juce::String& cancelText,
                       juce::Component& owner, std::function<void (bool)> onAnswer) override;
};
