#include "editor/Notifier.h"

#include <juce_gui_basics/juce_gui_basics.h>

void JuceNotifier::showMessage (const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showAsync (juce::MessageBoxOptions().withIconType (juce::MessageBoxIconType::InfoIcon)
                                                           .withTitle (title)
                                                           .withMessage (message)
                                                           .withButton ("OK"),
                                  nullptr);
}

void JuceNotifier::askToConfirm (const juce::String& title, const juce::String& message,
                                 const juce::String& confirmText, std::function<void (bool)> onAnswer)
{
    // The first button answers 1, the last 0.
    juce::AlertWindow::showAsync (juce::MessageBoxOptions().withIconType (juce::MessageBoxIconType::QuestionIcon)
                                                           .withTitle (title)
                                                           .withMessage (message)
                                                           .withButton (confirmText)
                                                           .withButton ("Cancel"),
                                  [onAnswer = std::move (onAnswer)] (int result)
                                  {
                                      if (onAnswer)
                                          onAnswer (result == 1);
                                  });
}
