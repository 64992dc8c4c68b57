/*
 * Draws five evenly spaced correlation labels, from -1 at the bottom of the bar span to +1 at its
 * top, right-aligned, and lets mouse clicks pass through to whatever lies behind it.
 */
#include "product_editor/CorrelationRuler.h"

CorrelationRuler::CorrelationRuler()
{
    setInterceptsMouseClicks (false, false);
}

std::vector<Ruler::Label> CorrelationRuler::getScaleLabels() const
{
    const auto barHeight = getHeight() - 2 * scaled (10.5f);
    std::vector<Ruler::Label> labels;

    for (int k = 0; k <= 4; ++k)
    {
        // With a bar span of 200 pixels, k = 0 gives y 200 for -1, k = 1 gives 150 for -0.5 and k
        // = 4 gives 0 for 1.
        const auto y = barHeight - juce::roundToInt ((float) (k * barHeight) / 4.0f);
        labels.push_back ({ juce::String (-1.0 + 0.5 * k),
                            { scaled (0.5f), y, scaled (26.5f), scaled (20.5f) },
                            Ruler::labelColour() });
    }

    return labels;
}

void CorrelationRuler::paint (juce::Graphics& g)
{
    for (const auto& label : getScaleLabels())
        Ruler::drawLabel (g, label, juce::Justification::centredRight, Ruler::labelFontSize * scale);
}
