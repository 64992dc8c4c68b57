#pragma once

#include "product_editor/Ruler.h"

#include <vector>

/** The scale of the correlation bars at the right edge of the plot: +1 at
    the bars' top, -1 at their bottom. The display gives it the bars' span
    plus half a label above and below.

    Message thread only.
*/
class CorrelationRuler : public ScalableComponent
{
public:
    CorrelationRuler();

    void paint (juce::Graphics& g) override;

    /** "-1", "-0.5", "0", "0.5", "1", each centred on its bar position. */
    std::vector<Ruler::Label> getScaleLabels() const;
};
