/*
 * Holds one parameter value in two atomics, a plain value and its normalised 0 to 1 form, together
 * with its range, an optional inversion, display texts and change bits. Writers store both forms
 * and set change bits, and a reader such as the audio thread tests and clears those bits with
 * testAndClearChange. Reads clamp to an allowed range that setRange resets to the full range. A
 * static read-only fallback instance ignores every write and never reports a change.
 */
#include "core/Parameter.h"

#include <cmath>

// A read-only parameter named "invalid" with a range of 0 to 1.
Parameter Parameter::fallback { Parameter::ReadOnlyTag{} };

Parameter::Parameter (const juce::String& nameSpec, const juce::String& keyText, const juce::String& unitText,
                      int numDecimals, const juce::String& valueTextSpec, juce::uint32 flagBits,
                      double minimumValue, double maximumValue, double defaultPlain)
{
    Parameter::setRange (minimumValue, maximumValue);
    centre = (minimumValue + maximumValue) / 2.0;
    typeName = "Parameter";
    // The name is split at the first "|": "Gain|G" gives name "Gain" and short name "G". Without a
    // "|" the short name is empty, and the key falls back to the whole spec.
    name = nameSpec.upToFirstOccurrenceOf ("|", false, false);
    shortName = nameSpec.fromFirstOccurrenceOf ("|", false, false);
    key = keyText.isNotEmpty() ? keyText : nameSpec;
    unit = unitText;
    defaultValue = initialDefault = defaultPlain;
    decimals = numDecimals;
    flags = flagBits;
    // The stored value is clamped to the range, but the default itself is kept as given.
    value.store (std::min (std::max (defaultPlain, minimumValue), maximumValue), std::memory_order_relaxed);

    valueTexts.addTokens (valueTextSpec, "|", "\"");

    // One token gives the minimum text; two give minimum and maximum; three give minimum, centre
    // and maximum. Any other count leaves all three empty.
    switch (valueTexts.size())
    {
        case 1:  minText = valueTexts[0]; break;
        case 2:  minText = valueTexts[0]; maxText = valueTexts[1]; break;
        case 3:  minText = valueTexts[0]; centreText = valueTexts[1]; maxText = valueTexts[2]; break;
        default: break;
    }

    normalisedValue.store (Parameter::toNormalised (Parameter::getValue()), std::memory_order_relaxed);
}

Parameter::Parameter (ReadOnlyTag)
    : Parameter ("invalid", {}, {}, 0, {}, 0, 0.0, 1.0, 0.0)
{
    // readOnly is set after the delegated constructor so that its own writes still take effect.
    readOnly = true;
}

void Parameter::updateNormalisedFromValue()
{
    normalisedValue.store (toNormalised (getValue()), std::memory_order_relaxed);
}

//==============================================================================
juce::String Parameter::getTypeName() const    { return typeName; }
juce::String Parameter::getName() const        { return name; }
bool Parameter::hasShortName() const           { return shortName.isNotEmpty(); }
juce::String Parameter::getShortName() const   { return shortName; }
juce::String Parameter::getKey() const         { return key; }
juce::String Parameter::getUnit() const        { return unit; }
juce::uint32 Parameter::getFlags() const       { return flags; }

// The result is clamped to the allowed bounds in normalised form. min and max are used because
// Inverted swaps their order. For example, a range of 0 to 10, allowed 2 to 8 and inverted gives
// bounds 0.8 and 0.2, so a stored 0.9 reads as 0.8.
float Parameter::getValueNormalised() const
{
    const auto a = toNormalised (allowedLow);
    const auto b = toNormalised (allowedHigh);
    const auto n = normalisedValue.load (std::memory_order_relaxed);
    return std::min (std::max (n, std::min (a, b)), std::max (a, b));
}

bool Parameter::setValueNormalised (bool force, juce::uint32 changeMask, float normalised)
{
    if (readOnly || ! std::isfinite (normalised))
        return false;

    const auto plain = toPlain (normalised);

    if (! std::isfinite (plain))
        return false;

    // Unless forced, an identical value returns true without setting any bits. A stepped parameter
    // that moves within the same rounded integer, such as 3.2 to 2.7, is stored but sets no bits.
    if (! force)
    {
        if (normalisedValue.load (std::memory_order_relaxed) == normalised
             && value.load (std::memory_order_relaxed) == plain)
            return true;

        // a move within the same step changes nothing an observer could see
        if (getNumSteps() != 0 && getValueInt() == (int) std::floor (plain + 0.5))
            changeMask = 0;
    }

    normalisedValue.store (normalised, std::memory_order_relaxed);
    value.store (plain, std::memory_order_relaxed);
    setChangePending (changeMask);
    return true;
}

double Parameter::roundToDecimals (double v) const
{
    return roundToGivenDecimals (decimals, v);
}

// Rounds half up at the given decimals: with 2 decimals, 1.234 becomes floor(123.4 + 0.5) / 100 =
// 1.23. NoRounding returns the value as it is.
double Parameter::roundToGivenDecimals (int numDecimals, double v) const
{
    if ((flags & NoRounding) != 0)
        return v;

    const auto scale = std::pow (10.0, (double) numDecimals);
    return std::floor (v * scale + 0.5) / scale;
}

int Parameter::getNumSteps() const   { return 0; }

void Parameter::setRange (double newMinimum, double newMaximum)
{
    if (readOnly)
        return;

    // Setting the range also widens the allowed bounds back to the full range.
    minimum = allowedLow = newMinimum;
    maximum = allowedHigh = newMaximum;
}

// Unlike setValueNormalised, this always sets ChangeAll and does no step check. The plain value is
// stored unclamped, and getValue clamps it on read.
bool Parameter::setValue (bool force, double newValue)
{
    if (readOnly || ! std::isfinite (newValue))
        return false;

    const auto normalised = toNormalised (newValue);

    if (! force && value.load (std::memory_order_relaxed) == newValue
                && normalisedValue.load (std::memory_order_relaxed) == normalised)
        return true;

    value.store (newValue, std::memory_order_relaxed);
    normalisedValue.store (normalised, std::memory_order_relaxed);
    setChangePending (ChangeAll);
    return true;
}

double Parameter::getProcessingValue() const   { return roundToDecimals (getValue()); }
int Parameter::getValueInt() const             { return (int) std::floor (getValue() + 0.5); }
bool Parameter::getValueBool() const           { return getValue() >= 0.5; }

double Parameter::getValue() const
{
    return std::min (std::max (value.load (std::memory_order_relaxed), allowedLow), allowedHigh);
}

bool Parameter::isAtMinimum() const    { return minimum >= getValue(); }
bool Parameter::isAtMaximum() const    { return getValue() >= maximum; }
double Parameter::getMinimum() const   { return minimum; }
double Parameter::getMaximum() const   { return maximum; }
double Parameter::getDefault() const   { return defaultValue; }

void Parameter::setDefault (double newDefault)
{
    // A value equal to the current default sets no change bit.
    if (readOnly || ! std::isfinite (newDefault) || newDefault == defaultValue)
        return;

    defaultValue = newDefault;
    setChangePending (ChangeDefault);
}

int Parameter::getMinimumInt() const   { return (int) std::floor (minimum + 0.5); }
int Parameter::getMaximumInt() const   { return (int) std::floor (maximum + 0.5); }
int Parameter::getDefaultInt() const   { return (int) std::floor (defaultValue + 0.5); }

double Parameter::toPlain (float normalised) const
{
    auto d = (double) normalised;

    if ((flags & Inverted) != 0)
        d = 1.0 - d;

    // The endpoints map exactly, and values in between are linear: for a range of 20 to 80, 0.25
    // gives 35, or 65 when Inverted.
    if (d <= 0.0) return minimum;
    if (d >= 1.0) return maximum;

    return minimum + d * (maximum - minimum);
}

float Parameter::toNormalised (double plain) const
{
    // The input is clamped to the full range first, so the result always lies in 0 to 1.
    const auto clamped = std::min (std::max (plain, minimum), maximum);
    auto y = (clamped - minimum) / (maximum - minimum);

    if ((flags & Inverted) != 0)
        y = 1.0 - y;

    return (float) y;
}

//==============================================================================
bool Parameter::isChangePending (juce::uint32 mask) const
{
    return (changeBits.load() & mask) != 0;
}

bool Parameter::testAndClearChange (juce::uint32 mask)
{
    // A plain look first: the audio thread asks after every chunk, nearly
    // always in vain, and an atomic clear costs far more than a load.
    if ((changeBits.load (std::memory_order_relaxed) & mask) == 0)
        return false;

    // fetch_and returns the previous bits, so when two threads race only the one that actually
    // cleared a set bit gets true.
    return (changeBits.fetch_and (~mask) & mask) != 0;
}

void Parameter::setChangePending (juce::uint32 mask)
{
    // A read-only parameter never gets change bits.
    if (! readOnly)
        changeBits.fetch_or (mask);
}

void Parameter::clearChange (juce::uint32 mask)
{
    changeBits.fetch_and (~mask);
}
