/*
 * Converts between doubles and text with "." as the decimal point whatever the C locale, through
 * std::from_chars and std::to_chars; the three functions keep no state.
 */
#include "core/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace NumberText
{

bool scanLeadingNumber (const juce::String& text, double& out)
{
    const std::string s = text.toStdString();
    const char* p = s.data();
    const char* const end = p + s.size();

    while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;

    bool negative = false;

    if (p != end && (*p == '+' || *p == '-'))
        negative = (*p++ == '-');

    // from_chars takes no sign of its own, so a second one ends the scan here as in scanf
    if (p == end || *p == '+' || *p == '-')
        return false;

    double number = 0.0;
    const auto result = std::from_chars (p, end, number);

    // An out-of-range number fails inside from_chars, while "inf" and "nan" parse and are refused
    // by the finiteness test; out is left untouched on any refusal.
    if (result.ec != std::errc() || ! std::isfinite (number))
        return false;

    out = negative ? -number : number;
    return true;
}

juce::String formatFixed (double v, int numDecimals)
{
    std::array<char, 512> buffer;
    const auto precision = juce::jlimit (0, 100, numDecimals);
    const auto result = std::to_chars (buffer.data(), buffer.data() + buffer.size(), v,
                                       std::chars_format::fixed, precision);

    // A result that does not fit the buffer falls back to juce's own formatting with the clamped
    // precision.
    if (result.ec != std::errc())
        return juce::String (v, precision);

    return juce::String (buffer.data(), (size_t) (result.ptr - buffer.data()));
}

juce::String formatRounded (double v)
{
    // Half rounds up: 2.5 gives 3 and -2.5 gives -2; infinities are clamped to the int range
    // below.
    const auto rounded = std::floor (v + 0.5);

    if (std::isnan (rounded))
        return "0";

    const auto lowest = (double) std::numeric_limits<int>::min();
    const auto highest = (double) std::numeric_limits<int>::max();
    return juce::String ((int) juce::jlimit (lowest, highest, rounded));
}

} // namespace NumberText
