/*
 * Paints the fixed correlation title right-aligned in a faint colour, letting mouse clicks pass
 * through.
 */
#include "product_editor/CorrelationTitle.h"

#include "product_editor/Ruler.h"

CorrelationTitle::CorrelationTitle()
{
    setInterceptsMouseClicks (false, false);
}

void CorrelationTitle::paint (juce::Graphics& g)
{
    Ruler::drawLabel (g, text, scaled (0.5f), 0, getWidth(), getHeight() - scaled (2.5f),
                      juce::Justification::centredRight, juce::Colour (0x22ffffffu), Ruler::labelFontSize * scale);
}
