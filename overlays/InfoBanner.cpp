/*
 * A notice strip that paints its colour lightened, with shadowed text and a close glyph button. It
 * closes on its timer, on the button, or on a click when it has no action; a click with an action
 * sends the action instead. Closing only stops the timer and sends a change message. The timer
 * runs only while autoCloseMs is non-zero and the banner is shown.
 */
#include "overlays/InfoBanner.h"

#include "skins/IconGlyphs.h"

namespace
{
    // Clicks this close to the right edge neither act nor close, at every scale.
    constexpr int inactiveRightEdge = 34;
}

InfoBanner::InfoBanner (juce::Colour bannerColour, const juce::String& bannerText, const juce::String& bannerAction,
                        int autoClose)
    : colour (bannerColour), action (bannerAction), text (bannerText), autoCloseMs (autoClose)
{
    closeButton.setButtonText (juce::String::charToString (IconCodePoint::times));
    closeButton.setLookAndFeel (&symbolSkin);
    closeButton.addListener (this);
    addAndMakeVisible (closeButton);

    setOpaque (true);

    // Zero means the banner stays until it is closed.
    if (autoCloseMs != 0)
        startTimer (autoCloseMs);
}

InfoBanner::~InfoBanner()
{
    // Detaches the button from symbolSkin before the members are destroyed.
    closeButton.setLookAndFeel (nullptr);
}

void InfoBanner::shownOnScreenChanged (bool shown)
{
    if (autoCloseMs == 0)
        return;

    if (shown)
        startTimer (autoCloseMs);
    else
        stopTimer();
}

juce::Colour InfoBanner::lightened (juce::Colour c)
{
    // Integer thirds: a component of 0 gives 170, 150 gives 220, and 255 stays 255.
    const auto lighten = [] (juce::uint8 v) { return (juce::uint8) (255 - (255 - v) / 3); };
    return juce::Colour (lighten (c.getRed()), lighten (c.getGreen()), lighten (c.getBlue()), c.getAlpha());
}

void InfoBanner::paint (juce::Graphics& g)
{
    g.fillAll (lightened (colour));
    drawShadowedText (g, text, 6, 3, getWidth() - scaled (40.5f),
                      getHeight() - scaled (6.5f), 15.5f * scale, false,
                      juce::Justification::centredLeft, true, juce::Colour (0xff000000u));
}

void InfoBanner::resized()
{
    // There is nothing to lay out while the button is not this banner's child.
    if (closeButton.getParentComponent() != this)
        return;

    const auto side = scaled (20.5f);
    const auto inset = scaled (3.5f);
    closeButton.setBounds (getWidth() - side - inset, inset, side, getHeight() - scaled (6.5f));
}

void InfoBanner::mouseUp (const juce::MouseEvent& e)
{
    // Judged by where the press began, so a press within the right-most 34 pixels, a count that
    // does not scale, is ignored wherever it is released.
    if (juce::roundToInt (e.mouseDownPosition.x) >= getWidth() - inactiveRightEdge)
        return;

    if (action.isEmpty())
        close();
    else
        sendActionMessage (action);
}

void InfoBanner::buttonClicked (juce::Button* button)
{
    // A click during an animation could hit a banner that is still moving.
    if (juce::Desktop::getInstance().getAnimator().isAnimating())
        return;

    if (button == &closeButton)
        close();
}

void InfoBanner::setScale (float newScale)
{
    AbstractOverlay::setScale (newScale);
    // Keeps the close glyph drawn at the banner's scale.
    symbolSkin.scale = newScale;
    repaint();
}

void InfoBanner::timerCallback()
{
    close();
}

void InfoBanner::close()
{
    // Stopping the timer keeps a click on the button from being followed by a second close from
    // the timer.
    stopTimer();
    sendChangeMessage();
}
