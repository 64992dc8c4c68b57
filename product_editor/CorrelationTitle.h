#pragma once

#include "product_editor/ScalableComponent.h"

/** The faint title "<> Corr." above the correlation scale.

    Message thread only.
*/
class CorrelationTitle : public ScalableComponent
{
public:
    static constexpr const char* text = "<> Corr.";

    CorrelationTitle();

    void paint (juce::Graphics& g) override;
};
