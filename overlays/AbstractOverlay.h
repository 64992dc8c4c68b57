#pragma once

#include "skins/LookAndFeelBigLabel.h"
#include "skins/LookAndFeelOverlay.h"
#include "skins/LookAndFeelOverlayButton.h"
#include "skins/LookAndFeelOverlaySymbol.h"

/**
    The base of every overlay drawn over the editor: dialogs, the settings
    window, the share window, the information banner and the context help.

    An overlay never hides or deletes itself. It reports a decision with an
    action message (prefix, "_", action word) and asks to be closed with a
    change message; both arrive at its owner asynchronously on the message
    thread, the action first, so the owner reads the overlay's values before
    it deletes the overlay.

    Each overlay owns a set of light skins that its subclasses give to their
    children, and draws through a cached image. Message thread only.
*/
class AbstractOverlay : public juce::Component,
                        public juce::Button::Listener,
                        public juce::ChangeBroadcaster,
                        public juce::ActionBroadcaster
{
public:
    AbstractOverlay();
    ~AbstractOverlay() override;

    void mouseDown (const juce::MouseEvent&) override    {}
    void paint (juce::Graphics&) override                 {}
    void resized() override                               {}
    void buttonClicked (juce::Button*) override           {}

    /** Follows the editor's UI scale: with a new value it lays out and
        repaints the overlay; the same value does nothing. */
    virtual void setScale (float newScale);

    /** One line of text in the area, shortened when it does not fit, over a
        white copy one pixel lower; in `colour` when useColour is set,
        otherwise in 0x55000000. */
    virtual void drawShadowedText (juce::Graphics&, const juce::String& text, int x, int y, int width, int height,
                                   float fontHeight, bool bold, juce::Justification, bool useColour,
                                   juce::Colour colour);

    /** Left-justified text broken at "\n" and wrapped at maximumLineWidth,
        first baseline at baselineY, regular face at 14 x scale, over a white
        copy one pixel lower. */
    virtual void drawShadowedLine (juce::Graphics&, const juce::String& text, int x, int baselineY,
                                   int maximumLineWidth, juce::Colour colour);

    float getScale() const noexcept                       { return scale; }

    /** The editor's window was hidden or shown again: an overlay with a timer
        stops it while hidden and starts it again when shown. */
    virtual void shownOnScreenChanged (bool)              {}

protected:
    /** A design size times the scale, truncated. */
    int scaled (float designSize) const noexcept          { return (int) (designSize * scale); }

    LookAndFeelOverlay overlayLookAndFeel;
    LookAndFeelOverlayButton buttonLookAndFeel;
    LookAndFeelBigLabel bigLabelLookAndFeel;
    LookAndFeelOverlaySymbol symbolLookAndFeel;
    float scale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AbstractOverlay)
};
