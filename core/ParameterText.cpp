// Display texts of Parameter: the same texts are shown and stored, so parsing
// accepts everything the formatting produces.
#include "core/Parameter.h"
#include "core/NumberText.h"

// The minimum text is checked first, so at or below the minimum it wins over the maximum text.
juce::String Parameter::endTextFor (double plain) const
{
    if (minimum >= plain && minText.isNotEmpty())
        return minText;

    if (plain >= maximum && maxText.isNotEmpty())
        return maxText;

    return {};
}

bool Parameter::endTextToValue (const juce::String& text, double& out, bool includeCentre) const
{
    if (minText.isNotEmpty() && text.equalsIgnoreCase (minText))
    {
        out = minimum;
        return true;
    }

    if (maxText.isNotEmpty() && text.equalsIgnoreCase (maxText))
    {
        out = maximum;
        return true;
    }

    // FrequencyParameter passes false here, so only the base class reads the centre text.
    if (includeCentre && centreText.isNotEmpty() && text.equalsIgnoreCase (centreText))
    {
        out = centre;
        return true;
    }

    return false;
}

juce::String Parameter::getValueText() const           { return valueToText (getValue()); }
juce::String Parameter::getValueTextWithUnit() const   { return valueToTextWithUnit (getValue()); }

// Forced so that entering the shown text again still raises every observer bit; on a failed parse
// nothing changes.
bool Parameter::setValueFromText (const juce::String& text)
{
    float normalised = 0.0f;

    if (! textToNormalised (text, normalised))
        return false;

    return setValueNormalised (true, ChangeAll, normalised);
}

juce::String Parameter::normalisedToText (float normalised) const
{
    return valueToText (toPlain (normalised));
}

juce::String Parameter::normalisedToTextWithUnit (float normalised) const
{
    return valueToTextWithUnit (toPlain (normalised));
}

juce::String Parameter::valueToText (double plain) const
{
    const auto endText = endTextFor (plain);

    if (endText.isNotEmpty())
        return endText;

    // Only the exact centre value shows the centre text; any other value shows a number.
    if (plain == centre && centreText.isNotEmpty())
        return centreText;

    // With decimals 1, 3.14159 shows "3.1"; with no decimals the number is shown whole.
    if (decimals == 0)
        return NumberText::formatRounded (plain);

    return NumberText::formatFixed (roundToDecimals (plain), decimals);
}

juce::String Parameter::valueToTextWithUnit (double plain) const
{
    // end texts stand alone; numbers and the centre text carry the unit
    if (unit.isEmpty() || endTextFor (plain).isNotEmpty())
        return valueToText (plain);

    return valueToText (plain) + " " + getUnit();
}

bool Parameter::textToValue (const juce::String& text, double& out) const
{
    const auto current = getValue();

    // Reading a comma as a point makes "1,5" read as 1.5. Numbers are tried before end texts, so
    // an end text that starts with digits reads as its number.
    if (NumberText::scanLeadingNumber (text.replaceCharacter (',', '.'), out))
        return true;

    if (endTextToValue (text, out, true))
        return true;

    out = current;
    return false;
}

bool Parameter::textWithUnitToValue (const juce::String& text, double& out) const
{
    // The base class ignores units; the frequency types override this.
    return textToValue (text, out);
}

bool Parameter::textToNormalised (const juce::String& text, float& out) const
{
    double plain = 0.0;
    const auto ok = textToValue (text, plain);
    // On failure plain holds the current value, so out becomes its image and callers can show it
    // back.
    out = toNormalised (plain);
    return ok;
}

bool Parameter::textWithUnitToNormalised (const juce::String& text, float& out) const
{
    double plain = 0.0;
    const auto ok = textWithUnitToValue (text, plain);
    out = toNormalised (plain);
    return ok;
}
