#pragma once

#include "product_editor/Ruler.h"

#include <vector>

/** The frequency labels along the bottom of the plot area, and the
    frequency readout under the mouse while the crosshair is held.

    Message thread only.
*/
class HorizontalRuler : public Ruler
{
public:
    void paint (juce::Graphics& g) override;

    /** The scale labels (10 Hz to 1 kHz) that end left of the correlation area. */
    std::vector<Label> getScaleLabels() const;

    /** The readout tag at the crosshair's frequency. */
    Tag getReadoutTag() const;

    /** "20", "500", "1k": whole hertz, or whole kilohertz from 1 kHz. */
    static juce::String scaleText (float frequency);

    /** "440", "1.5k": whole hertz, or kilohertz with one decimal from 1 kHz. */
    static juce::String readoutText (float frequency);

    /** Half the sample rate; readouts above it are greyed. Written by the
        editor's tick, which repaints the ruler when it changes. */
    float nyquist = 0.0f;
};
