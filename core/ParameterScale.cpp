// Ruler and snap values of Parameter. Scale texts come from a file the
// user may edit, so a range that cannot end or is too long is refused.
#include "core/Parameter.h"
#include "core/NumberText.h"

#include <cmath>

// Finds a round step: count is the span in units of the last shown decimal, halved until at most
// limit, and span/count is rounded to the nearest of 1, 2, 5 or 10 times a power of ten. Example:
// decimals 1, span 100, limit 90 gives count 1000, halved to 62.5, m = 1.6, step 2.
double Parameter::niceStep (double span, double limit) const
{
    auto count = std::pow (10.0, (double) decimals) * span;

    // An empty, reversed or non-finite span gives 0, which callers read as no step.
    if (! (span > 0.0) || ! std::isfinite (count) || ! (count > 0.0))
        return 0.0;

    while (count > limit)
        count /= 2.0;

    auto m = std::abs (span) / count;
    auto exponent = 0;

    while (m >= 10.0) { m /= 10.0; ++exponent; }
    while (m < 1.0)   { m *= 10.0; --exponent; }

    auto mantissa = 1.0;
    auto distance = std::abs (m - 1.0);

    for (auto candidate : { 2.0, 5.0, 10.0 })
    {
        if (std::abs (m - candidate) < distance)
        {
            mantissa = candidate;
            distance = std::abs (m - candidate);
        }
    }

    return mantissa * std::pow (10.0, (double) exponent);
}

float Parameter::getTickInterval (bool ofAllowedRange) const
{
    const auto fullSpan = maximum - minimum;
    const auto span = ofAllowedRange ? allowedHigh - allowedLow : fullSpan;
    const auto step = niceStep (span, 90.0);

    if (step <= 0.0)
        return 0.0f;

    auto interval = step / span;

    // Re-expresses the step as a fraction of the full range, so the result equals step / fullSpan.
    if (ofAllowedRange)
        interval *= span / fullSpan;

    return (float) interval;
}

juce::String Parameter::makeDefaultScaleSpec() const
{
    const auto span = maximum - minimum;
    // Walks the normalised axis in widths of a nice plain step: span 100 with no decimals gives
    // step 10, so 11 texts at 0, 0.1 ... 1.
    const auto interval = niceStep (span, 15.0) / span;
    juce::StringArray texts;

    if (interval > 0.0)
        for (double x = 0.0; x <= 1.0 && texts.size() < maxScaleValues; x += interval)
            texts.add (normalisedToText ((float) x));

    return texts.joinIntoString (",");
}

void Parameter::buildDefaultScale()
{
    if (! readOnly)
        setScaleSpec (makeDefaultScaleSpec());
}

bool Parameter::setScaleSpec (const juce::String& spec)
{
    if (readOnly)
        return false;

    if (! spec.startsWithChar (':'))
    {
        // Any text not starting with ':' is a list and counts as accepted.
        applyListSpec (spec);
        return true;
    }

    if (applyRangeSpec (spec))
        return true;

    applyListSpec (makeDefaultScaleSpec());
    return false;
}

void Parameter::applyListSpec (const juce::String& spec)
{
    juce::StringArray items;
    items.addTokens (spec, ",", "\"");
    scaleValues.clear();

    // Stops two short of the cap, so the inserted minimum and appended maximum keep the total
    // within maxScaleValues.
    for (int i = 0; i < items.size() && (int) scaleValues.size() < maxScaleValues - 2; ++i)
    {
        double v = 0.0;

        // Unreadable items are skipped; the minimum is put in front only when the first item reads
        // and differs from it.
        if (! textToValue (items[i], v))
            continue;

        if (i == 0 && v != getMinimum())
            scaleValues.push_back (getMinimum());

        scaleValues.push_back (v);
    }

    const auto last = scaleValues.empty() ? 0.0 : scaleValues.back();

    if (last != getMaximum())
        scaleValues.push_back (getMaximum());
}

bool Parameter::applyRangeSpec (const juce::String& spec)
{
    juce::StringArray fields;
    fields.addTokens (spec.substring (1), ":", "");

    double low = 0.0, high = 0.0;

    // A missing or unreadable end falls back to the allowed range.
    if (! textToValue (fields[0], low))
        low = allowedLow;

    if (! textToValue (fields[1], high))
        high = allowedHigh;

    const auto stepField = fields[2];
    // The last character selects the mode: 'S' counts normalised steps, 'L' forces plain steps,
    // and anything else is a plain step whose axis isLinearScale decides.
    const auto mode = stepField.getLastCharacter();
    double stepNumber = 0.0;

    if (! NumberText::scanLeadingNumber (stepField, stepNumber))
        stepNumber = 0.0;

    std::vector<double> values;

    // Float accumulation can stall (n + d == n), so every loop is bounded by the cap.
    const auto walkNormalised = [&] (float n0, float n1, float d)
    {
        if (n1 < n0)
            return true;

        if (! (d > 0.0f))
            return false;

        for (auto n = n0; n <= n1; n += d)
        {
            if ((int) values.size() >= maxScaleValues)
                return false;

            values.push_back (toPlain (n));
        }

        return true;
    };

    bool ok = false;

    if (mode == 'S')
    {
        const auto count = stepNumber != 0.0 ? stepNumber : 10.0;
        const auto n0 = toNormalised (low), n1 = toNormalised (high);
        // ":20:20000:3S" splits the normalised distance into three equal widths, giving up to four
        // values; a count of 0 means 10, and a negative count is refused.
        ok = count > 0.0 && walkNormalised (n0, n1, (n1 - n0) / (float) count);
    }
    else
    {
        const auto step = stepNumber != 0.0 ? stepNumber : 1.0;

        if (! (step > 0.0))
            return false;

        if (mode == 'L' || isLinearScale())
        {
            for (auto v = low; v <= high; v += step)
            {
                if ((int) values.size() >= maxScaleValues)
                    return false;

                values.push_back (v);
            }

            ok = true;
        }
        else
        {
            const auto n0 = toNormalised (low);
            // The plain step becomes its normalised width at the low end; on a logarithmic
            // 20..20000 axis a step of 20 has width ln 2 / ln 1000, about 0.1, so the values
            // roughly double: 20, 40, 80 ... 10240.
            ok = walkNormalised (n0, toNormalised (high), toNormalised (low + step) - n0);
        }
    }

    // A refused walk leaves the old values for setScaleSpec to replace with the default ruler.
    if (ok)
        scaleValues = std::move (values);

    return ok;
}

bool Parameter::isLinearScale() const   { return true; }

juce::String Parameter::getScaleValuesText() const
{
    juce::StringArray texts;

    // In the base class, ends and the centre are written as their texts, which textToValue reads
    // back when the list is applied again.
    for (auto v : scaleValues)
        texts.add (valueToText (v));

    return texts.joinIntoString (",");
}
