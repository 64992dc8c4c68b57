#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The numbers of an array var (a data item's reply), empty for any other var. */
inline std::vector<double> asDoubles (const juce::var& value)
{
    std::vector<double> numbers;

    if (const auto* array = value.getArray())
        for (const auto& element : *array)
            numbers.push_back ((double) element);

    return numbers;
}
