#pragma once

#include "overlays/AbstractOverlay.h"

/**
    A one-line notice the editor lays over its toolbar: a coloured strip with
    a text and a close button, closing itself after autoCloseMs when that is
    not 0. A click on the strip (outside its right-most 34 pixels) sends its
    action as an action message, or closes it when it has none. Closing is a
    change message; the owner then removes and deletes the banner.

    Message thread only.
*/
class InfoBanner : public AbstractOverlay,
                   private juce::Timer
{
public:
    InfoBanner (juce::Colour colour, const juce::String& text, const juce::String& action, int autoCloseMs);
    ~InfoBanner() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;
    void buttonClicked (juce::Button*) override;
    void setScale (float newScale) override;

    /** Hidden, the countdown to closing stops; shown again, it starts afresh. */
    void shownOnScreenChanged (bool shown) override;

    const juce::String& getText() const noexcept     { return text; }
    const juce::String& getAction() const noexcept   { return action; }
    juce::Colour getColour() const noexcept          { return colour; }

    /** The strip's fill: the colour lightened two thirds of the way to white. */
    static juce::Colour lightened (juce::Colour colour);

private:
    void timerCallback() override;
    void close();

    LookAndFeelOverlaySymbol symbolSkin;
    juce::ToggleButton closeButton;
    const juce::Colour colour;
    const juce::String action;
    const juce::String text;
    const int autoCloseMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoBanner)
};
