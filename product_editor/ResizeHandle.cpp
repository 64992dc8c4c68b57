/*
 * Paints a translucent triangle over the lower-right half of its bounds and lets every click pass
 * through to the component beneath.
 */
#include "product_editor/ResizeHandle.h"

ResizeHandle::ResizeHandle() : juce::Button ({})
{
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
}

void ResizeHandle::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    juce::Path triangle;
    // The corners are bottom-left, bottom-right and top-right.
    triangle.addTriangle (0.0f, h, w, h, w, 0.0f);

    g.setColour (juce::Colour (0x2bffffffu));
    g.fillPath (triangle);
}
