#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The small decisions of the product editor's tick, kept apart from the
    components they drive so that each can be checked on its own.
    Pure functions: any thread.
*/
namespace ProductTickRules
{
    /** The data items asked for at the end of a tick, in the order asked. */
    struct Requests
    {
        std::array<int, 7> items {};
        int count = 0;

        const int* begin() const noexcept   { return items.data(); }
        const int* end() const noexcept     { return items.data() + count; }
    };

    /** Mono flag, host bypass, the spectrum while an analyser is on, the
        unused flag, the filter curve, the bump envelope while the bump is
        on, the correlations. */
    Requests requestsFor (bool analyserOn, bool dynamicBumpOn);

    /** How far the output DC mark sits below the input's: nothing reaches the
        output's difference channel while bypassed or at full mix. */
    float outputMarkerOffsetDb (bool bypassed, float mixNormalised);

    /** The Mix dial's meter level for the bump's extra gain e: 0 to 6 dB
        over the dial's travel. */
    float dynamicBumpMeterLevel (double extraGain);

    /** Whether the readouts show: inside the display, above its control row. */
    bool isInReadoutArea (juce::Point<int> mouseInEditor, juce::Rectangle<int> display, float scale);
}
