#pragma once

#include "engine/analysis/WeightingCurve.h"
#include "product_editor/OnePoleLowPass.h"
#include "product_editor/RunningMeanRing.h"

#include <juce_core/juce_core.h>

#include <vector>

/** Turns the analyser's spectrum replies into the display's input curve in dB
    on a fixed grid of 480 frequencies from 6 Hz to 2000 Hz, and tracks the
    DC level of the input.

    Spectra are band-averaged onto the grid, smoothed over time at the tick
    rate (50 ms), optionally across frequency in fractional octaves, converted
    to dB and optionally tilted by the disc-groove weighting.

    Message thread only. Every vector is sized by rebuild() and reused; a tick
    allocates only the temporaries of addSpectrum() and of the smoothing.
*/
class AnalyzerCurve
{
public:
    static constexpr double lowestFrequency = 6.0;
    static constexpr double highestFrequency = 2000.0;
    static constexpr int logarithmicSteps = 1024;

    /** Values for no signal, and for a curve that has no data yet. */
    static constexpr double silenceDb = -210.0;
    static constexpr double noDataDb = -200.0;

    /** Builds the grid and everything sized by it, and resets the time state. */
    void rebuild (double sampleRate, int smoothingChoice, double ticksPerSecond);

    /** Switches the disc-groove weighting on or off. */
    void setTilt (bool on);

    /** Takes a spectrum reply: n bin frequencies, then four numbers per bin
        (two complex values); a bin at 0 Hz first or last carries the DC value.
    */
    void addSpectrum (const juce::var& reply);

    /** One tick while an analyser is on: updates the input curve and the DC level. */
    void advance();

    /** One tick with both analysers off: the input curve shows no data. */
    void resetInputCurve();

    double getLastSampleRate() const noexcept               { return lastSampleRate; }
    const std::vector<double>& getGrid() const noexcept     { return weighting.frequencies; }
    const std::vector<double>& getLogWidths() const noexcept { return logWidths; }
    const std::vector<double>& getInputCurveDb() const noexcept { return inputCurveDb; }
    double getSmoothingWidth() const noexcept               { return smoothingWidth; }
    bool isTiltEnabled() const noexcept                     { return tiltEnabled; }

    /** The time-smoothed DC level of the input. */
    double dcLevelDb() const noexcept                       { return dcFilter.y1; }

    /** The natural-log window width of each smoothing choice ("Raw", "1/12 oct", "1/3 oct"). */
    static double smoothingWidthFor (int smoothingChoice);

    /** Averages each point with its neighbours whose log widths add up to at
        most `width`, upward then downward, so the result is symmetric.
    */
    static void smoothAcrossFrequency (std::vector<double>& values,
                                       const std::vector<double>& logWidths,
                                       double width);

private:
    void buildGrid();

    WeightingCurve weighting;      // grid, bands, resampled grid power and tilt values
    bool tiltEnabled = false;
    std::vector<double> logWidths;
    std::vector<double> binPower;
    std::vector<OnePoleLowPass> bandSmoothers;
    OnePoleLowPass smootherCoefficients;
    RunningMeanRing<1> dcMean;
    unsigned int dcValuesReceived = 0;
    OnePoleLowPass dcFilter;
    double smoothingWidth = 0.0;
    double lastSampleRate = 0.0;
    std::vector<double> inputCurveDb;
};

/** The filter's magnitude in dB at every grid frequency, from the filter
    reply [cut-off Hz, order, mix gain, width gain]: a high-pass of the given
    order (-3 dB at the cut-off) blended with the mix gain and scaled by the
    width gain, floored at -200 dB. A reply that is not an array changes nothing.
*/
void computeFilterCurve (const juce::var& reply, const std::vector<double>& grid,
                         std::vector<double>& filterCurveDb);

/** Sizes a curve to the grid; only a change of size sets it to "no data". */
void resetCurve (std::vector<double>& curveDb, size_t gridSize);

/** The output estimate: the input spectrum shaped by the filter curve (dB sums). */
void computeOutputCurve (const std::vector<double>& inputCurveDb,
                         const std::vector<double>& filterCurveDb,
                         std::vector<double>& outputValues);
