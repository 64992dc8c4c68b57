#pragma once

#include <juce_core/juce_core.h>

/**
    Number texts in the stored and shown format, independent of the C locale
    (the decimal point is always ".").
*/
namespace NumberText
{
    /** Reads the leading number of a text, as scanf's "%lf" does: leading white space
        is skipped and reading stops at the first character that cannot continue the
        number. Non-finite numbers ("nan", "inf", overflow) are refused.
        @returns true when a finite number was read into `out`
    */
    bool scanLeadingNumber (const juce::String& text, double& out);

    /** v with a fixed number of decimals, as printf's "%.*f". */
    juce::String formatFixed (double v, int numDecimals);

    /** floor (v + 0.5) as a whole number, as printf's "%d". */
    juce::String formatRounded (double v);
}
