#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/support/ScreenCapture.h"

/** The editor at 100 % shows its Freq dial on the screen: until its first
    frames a black curtain covers it, and clicks on its controls go nowhere. */
inline bool showsItsFreqDial (const juce::Component& editor)
{
    const juce::Point<int> freqDial (221, 449);
    const auto image = ScreenCapture::grab (juce::Rectangle<int> (40, 40).withCentre (editor.getScreenPosition() + freqDial));
    int lit = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            lit += image.getPixelAt (x, y).getBrightness() > 0.2f ? 1 : 0;

    return lit > 20;
}
