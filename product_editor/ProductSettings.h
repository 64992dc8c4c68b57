#pragma once

#include <juce_core/juce_core.h>

class BrisvaneLabsAudioProcessor;
class ParamStateController;

/** The product editor's own entries in the product's settings document:
    on/off flags kept as "1" or "0" (anything atoi reads as 0 is off), the
    default editor size in scale-1 pixels, and the slope's display mode.
    Message thread; the settings store takes its own locks.
*/
namespace ProductSettings
{
    struct Flag { const char* section; const char* key; };

    constexpr Flag fastAnimations { "animations", "fast" };
    constexpr Flag highContrast { "highcontrast", "active" };
    constexpr Flag slopeInDecibels { "filterslope", "decibel" };
    constexpr Flag freezeOnPress { "plot", "freeze" };

    bool isOn (ParamStateController&, Flag);

    /** A stored text read as a number with atoi's rules; non-zero is on. */
    bool readsAsOn (const juce::String& text);

    /** Writes "0" when the flag was on, "1" otherwise; returns the new state. */
    bool toggle (ParamStateController&, Flag);

    /** The stored default size; a missing value reads as 0. */
    void readDefaultSize (ParamStateController&, double& width, double& height);
    void storeDefaultSize (ParamStateController&, int width, int height);

    /** Shows the slope parameter in dB per octave or in per cent, with the
        matching ruler; nothing when the slope parameter is of another kind. */
    void applySlopeDisplay (BrisvaneLabsAudioProcessor&, bool decibels);
}
