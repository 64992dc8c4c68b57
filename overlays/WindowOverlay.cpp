/*
 * Paints the dialog window's background and top shadow, and holds the scaled layout values that
 * subclasses read. resized recomputes those values, and setScale passes the scale on to the skins.
 * A click outside the window rectangle sends a change message.
 */
#include "overlays/WindowOverlay.h"

namespace
{
    struct ShadowLine
    {
        float y;
        juce::uint32 argb;
    };

    // The shadow under the window's top edge: four rows at scale 1, five
    // lighter ones otherwise.
    constexpr ShadowLine shadowAtScale1[] = { { 0.5f, 0x99000000 }, { 1.5f, 0x55000000 },
                                              { 2.5f, 0x22000000 }, { 3.5f, 0x11000000 } };
    constexpr ShadowLine shadowScaled[] = { { 0.5f, 0x99000000 }, { 1.5f, 0x50000000 }, { 2.5f, 0x20000000 },
                                            { 3.5f, 0x10000000 }, { 4.5f, 0x09000000 } };

    template <size_t n>
    void drawShadow (juce::Graphics& g, const ShadowLine (&lines)[n], float startX, float width)
    {
        for (const auto& line : lines)
        {
            g.setColour (juce::Colour (line.argb));
            g.drawLine (startX, line.y, width - 0.5f, line.y);
        }
    }
}

WindowOverlay::WindowOverlay (const juce::String& windowTitle) : title (windowTitle)
{
}

void WindowOverlay::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    // The window rectangle is the component inset by windowX and windowY, both 0 after resized,
    // and its edges count as inside.
    const bool insideWindow = p.x >= windowX && p.x <= getWidth() - windowX
                           && p.y >= windowY && p.y <= getHeight() - windowY;

    if (! insideWindow)
        sendChangeMessage();
}

void WindowOverlay::paint (juce::Graphics& g)
{
    paintWindow (g, title);
}

void WindowOverlay::paintWindow (juce::Graphics& g, const juce::String&)
{
    const auto w = (float) getWidth();

    g.setColour (juce::Colour (0xffeeeeeeu));
    g.fillRoundedRectangle (0.0f, -10.0f, w, (float) getHeight() + 10.0f, 0.0f);

    // A scale of exactly 1 picks the four-row shadow starting at x 0; any other scale picks the
    // five-row shadow starting at x 1.
    if (scale == 1.0f)
        drawShadow (g, shadowAtScale1, 0.0f, w);
    else
        drawShadow (g, shadowScaled, 1.0f, w);

    // Drawn after the shadow, this line covers the shadow's first row at y 0.5.
    g.setColour (juce::Colour (0xeeffffffu));
    g.drawLine (0.0f, 0.5f, w, 0.5f);
}

void WindowOverlay::resized()
{
    windowWidth = scaled (420.5f);
    margin = scaled (14.5f);
    innerWidth = windowWidth - 2 * margin;
    windowX = windowY = 0;
    textX = margin;
    textY = 0;
}

void WindowOverlay::setScale (float newScale)
{
    // The skins receive the scale here, but nothing is laid out again; a subclass that sizes
    // itself by scale does that after this call.
    AbstractOverlay::setScale (newScale);
    overlayLookAndFeel.scale = newScale;
    buttonLookAndFeel.scale = newScale;
    symbolLookAndFeel.scale = newScale;
}
