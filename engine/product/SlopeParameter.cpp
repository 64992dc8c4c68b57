/*
 * Maps the stored slope percentage linearly onto 3 to 24 dB per octave, and lets unit, rounding,
 * texts and text entry follow the decibelDisplay flag. setScaleSpec splits the "percent|decibel"
 * ruler spec and builds both ruler texts. setDecibelDisplay then reinstalls one of them in the
 * base class without touching the value. setScaleSpec must run first, or both ruler texts are
 * still empty.
 */
#include "engine/product/SlopeParameter.h"

#include "core/NumberText.h"

double SlopeParameter::percentToDecibels (double percent) const noexcept
{
    // For example, 50 % gives 3 + 0.5 × 21 = 13.5 dB per octave.
    return decibelMinimum + percent / 100.0 * (decibelMaximum - decibelMinimum);
}

double SlopeParameter::decibelsToPercent (double decibels) const noexcept
{
    // Inverse of percentToDecibels: 13.5 dB gives 50 %. Values outside 3 to 24 give a percentage
    // outside 0 to 100, so callers clamp first.
    return (decibels - decibelMinimum) / (decibelMaximum - decibelMinimum) * 100.0;
}

juce::String SlopeParameter::getUnit() const
{
    return isDecibelDisplay() ? juce::String ("dB") : Parameter::getUnit();
}

double SlopeParameter::roundToDecimals (double value) const
{
    return isDecibelDisplay() ? value : Parameter::roundToDecimals (value);
}

juce::String SlopeParameter::valueToText (double plain) const
{
    return isDecibelDisplay() ? NumberText::formatFixed (plain, 3) : Parameter::valueToText (plain);
}

juce::String SlopeParameter::normalisedToTextWithUnit (float normalised) const
{
    if (! isDecibelDisplay())
        return Parameter::normalisedToTextWithUnit (normalised);

    // The normalised value goes to a percentage and then to decibels, shown with one decimal: 50 %
    // shows as "13.5 dB".
    return NumberText::formatFixed (percentToDecibels (toPlain (normalised)), 1) + " dB";
}

bool SlopeParameter::textWithUnitToNormalised (const juce::String& text, float& out) const
{
    double value = 0.0;
    // When parsing fails, value stays 0.0 and out is still written, so only the returned flag
    // tells the caller about the failure.
    const bool ok = textWithUnitToValue (text, value);

    // The entry is clamped before conversion: "30" becomes 24 dB, which is 100 %.
    if (ok && isDecibelDisplay())
        value = decibelsToPercent (juce::jlimit (decibelMinimum, decibelMaximum, value));

    out = toNormalised (value);
    return ok;
}

bool SlopeParameter::setScaleSpec (const juce::String& spec)
{
    juce::StringArray parts;
    // A spec without "|" yields one token; parts[1] would then be an empty string.
    parts.addTokens (spec, "|", "");

    // The base parses the per-cent ruler first, so its resulting text can be read back and kept.
    Parameter::setScaleSpec (parts[0]);
    percentScaleText = Parameter::getScaleValuesText();
    decibelScaleSpec = parts.size() >= 2 ? parts[1] : juce::String();

    if (decibelScaleSpec.isEmpty())
    {
        decibelScaleText = percentScaleText;
    }
    else
    {
        // The decibel ruler is parsed on the per-cent range, which puts 0 and
        // 100 at its ends; those are dropped and the rest mapped to per cent.
        Parameter::setScaleSpec (decibelScaleSpec);
        const auto& decibels = getScaleValues();
        juce::StringArray positions;

        // Starts at 1 and stops before the last entry, dropping the two endpoint values.
        for (size_t i = 1; i + 1 < decibels.size(); ++i)
            positions.add (NumberText::formatFixed (decibelsToPercent (juce::jlimit (decibelMinimum, decibelMaximum, decibels[i])), 3));

        decibelScaleText = positions.joinIntoString (",");
    }

    // The base now holds the decibel ruler, so the one matching the current display is installed
    // last.
    return Parameter::setScaleSpec (isDecibelDisplay() ? decibelScaleText : percentScaleText);
}

juce::String SlopeParameter::getScaleValuesText() const
{
    // Returns the original decibel spec, not the mapped positions, so that passing the result back
    // to setScaleSpec rebuilds the same rulers.
    return percentScaleText + "|" + decibelScaleSpec;
}

void SlopeParameter::setDecibelDisplay (bool on)
{
    decibelDisplay = on;
    Parameter::setScaleSpec (on ? decibelScaleText : percentScaleText);
}
