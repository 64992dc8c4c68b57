#pragma once

#include "plot/PlotLayer.h"

#include <cmath>
#include <functional>
#include <vector>

/** Curves in dB for pictures and pixel probes of the product's plot. */
namespace SyntheticCurves
{
    /** A fourth-order high-pass at 120 Hz: -3 dB there, 24 dB per octave below. */
    inline double filterLevel (double frequency)
    {
        const auto ratio = std::pow (frequency / 120.0, 8.0);
        return 10.0 * std::log10 (ratio / (1.0 + ratio));
    }

    /** A falling spectrum with partials at 55, 110, 220 and 440 Hz. */
    inline double inputLevel (double frequency)
    {
        auto level = -38.0 - 9.0 * std::log2 (frequency / 40.0);

        for (auto partial : { 55.0, 110.0, 220.0, 440.0 })
            level += 18.0 * std::exp (-std::pow (std::log2 (frequency / partial) * 12.0, 2.0));

        return juce::jlimit (-150.0, 0.0, level);
    }

    /** The input through the filter. */
    inline double outputLevel (double frequency)
    {
        return juce::jmax (-150.0, inputLevel (frequency) + filterLevel (frequency));
    }

    /** The input spectrum at the given frequencies with a ripple of up to
        +-6 dB from point to point, as music shows it; the same in every run. */
    inline std::vector<double> musicLevels (const std::vector<double>& frequencies)
    {
        juce::Random random (20);
        std::vector<double> levels;

        for (auto f : frequencies)
            levels.push_back (juce::jlimit (-150.0, 0.0, inputLevel (f) + 12.0 * (random.nextDouble() - 0.5)));

        return levels;
    }

    /** Music's input spectrum (musicLevels) through the filter. */
    inline std::vector<double> musicOutputLevels (const std::vector<double>& frequencies)
    {
        auto levels = musicLevels (frequencies);

        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = juce::jmax (-150.0, levels[i] + filterLevel (frequencies[i]));

        return levels;
    }

    /** Gives a layer the levels at the given frequencies. */
    inline void setLevels (PlotLayer& layer, const std::vector<double>& frequencies, const std::vector<double>& levels)
    {
        layer.setValues (frequencies.data(), levels.data(), (int) frequencies.size());
    }

    /** Gives a layer the curve level (frequency) at the given frequencies. */
    inline void setCurve (PlotLayer& layer, const std::vector<double>& frequencies,
                          const std::function<double (double)>& level)
    {
        std::vector<double> levels;

        for (auto f : frequencies)
            levels.push_back (level (f));

        layer.setValues (frequencies.data(), levels.data(), (int) frequencies.size());
    }
}
