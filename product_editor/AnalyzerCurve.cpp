/*
 * Turns spectrum replies into a dB input curve on a frequency grid that is linear at the low end
 * and logarithmic above it, and tracks a smoothed DC level. rebuild() must run before the other
 * methods: it builds the grid, sizes the weighting, per-band smoothers and log widths, and resets
 * the DC state. Each addSpectrum() resamples bin power into weighting.resampled and feeds a DC
 * value into a running mean. Each advance() then smooths that power over time per band, optionally
 * across frequency, converts it to dB and adds tilt weights when enabled. The free functions build
 * the filter's dB curve and add it to the input curve to estimate the output.
 */
#include "product_editor/AnalyzerCurve.h"

#include <cmath>

namespace
{
    // 10 * log10 (1e-21) is -210 dB, the same as silenceDb, so the cut to silence has no jump.
    constexpr double minimumPower = 1.0e-21;
    // Repeated adding and subtracting leaves rounding residue, so a running sum at or below this
    // floor is taken as exactly zero. The negated test also catches NaN.
    constexpr double smoothedSumFloor = 1.0e-19;

    double powerToDb (double power)
    {
        return power >= minimumPower ? 10.0 * std::log10 (power) : AnalyzerCurve::silenceDb;
    }

    // One pass of the frequency smoothing; `step` is +1 upward, -1 downward.
    void smoothingPass (const std::vector<double>& in, std::vector<double>& out,
                        const std::vector<double>& widths, double maxWidth, int step)
    {
        const auto n = (int) in.size();
        double widthSum = 0.0, weightedSum = 0.0;
        int windowSize = 0;

        // Sliding window in the direction of step. A point whose own width reaches maxWidth is
        // copied unchanged and does not join the window.
        for (int k = 0; k < n; ++k)
        {
            const auto i = step > 0 ? k : n - 1 - k;
            const auto w = widths[(size_t) i];

            if (w >= maxWidth)
            {
                out[(size_t) i] = in[(size_t) i];
                continue;
            }

            widthSum += w;
            weightedSum += w * in[(size_t) i];
            ++windowSize;

            // Drops the oldest points until the widths fit. The current point alone is narrower
            // than maxWidth, so normally it is never removed.
            while (windowSize > 0 && widthSum > maxWidth)
            {
                // Oldest index in the window: going up with i = 10 and windowSize 3 it is 8; going
                // down (step -1) it is 12.
                const auto oldest = (size_t) (i - step * (windowSize - 1));
                widthSum -= widths[oldest];
                weightedSum -= widths[oldest] * in[oldest];

                if (! (weightedSum > smoothedSumFloor))
                    weightedSum = 0.0;

                --windowSize;
            }

            // Width-weighted mean of the points now in the window.
            out[(size_t) i] = weightedSum / widthSum;
        }
    }
}

//==============================================================================
double AnalyzerCurve::smoothingWidthFor (int smoothingChoice)
{
    switch (smoothingChoice)
    {
        // 1/12 octave in natural log is ln 2 / 12, about 0.0578. 1/3 octave is about 0.231. 0
        // makes advance() skip smoothing across frequency.
        case 1:  return std::log (2.0) / 12.0;
        case 2:  return std::log (2.0) / 3.0;
        default: return 0.0;
    }
}

void AnalyzerCurve::buildGrid()
{
    auto& grid = weighting.frequencies;
    grid.clear();
    grid.reserve ((size_t) logarithmicSteps);

    // ln (2000 / 6) is about 5.81, so logStep is about 0.00567.
    const auto logRange = std::log (highestFrequency / lowestFrequency);
    const auto logStep = logRange / logarithmicSteps;

    // Evenly spaced in Hz while that is finer than the logarithmic step...
    for (double f = lowestFrequency; f + 2.0 <= highestFrequency && std::log ((f + 2.0) / f) > logStep; f += 2.0)
        grid.push_back (f);

    // ...then logarithmic from the first step above the last linear point.
    const int firstStep = grid.empty() ? 0
                                       : (int) std::ceil ((std::log (grid.back()) - std::log (lowestFrequency)) / logStep);

    // 2 Hz steps last while they are finer than logStep, up to 350 Hz (173 points). firstStep is
    // then 717, whose frequency is about 352 Hz, and k 717..1023 adds 307 points: 480 in all.
    for (int k = firstStep; k < logarithmicSteps; ++k)
        grid.push_back (std::exp (std::log (lowestFrequency) + k * logRange / (logarithmicSteps - 1)));

    const auto n = grid.size();
    weighting.bands.resize (n);
    logWidths.resize (n);

    for (size_t i = 0; i < n; ++i)
    {
        const auto f = grid[i];
        // At the two ends the missing neighbour mirrors the ratio of the next gap. A single point
        // gets zero width.
        const auto below = i > 0 ? grid[i - 1] : (n > 1 ? grid[0] * grid[0] / grid[1] : f);
        const auto above = i + 1 < n ? grid[i + 1] : (n > 1 ? grid[n - 1] * grid[n - 1] / grid[n - 2] : f);
        // Band edges are the geometric midpoints between neighbours.
        weighting.bands[i] = { std::sqrt (below * f), std::sqrt (above * f) };
        // Half the log span to both neighbours, so the widths add up to roughly the whole log
        // range. smoothingPass uses these widths.
        logWidths[i] = 0.5 * std::log (above / below);
    }
}

void AnalyzerCurve::rebuild (double sampleRate, int smoothingChoice, double ticksPerSecond)
{
    lastSampleRate = sampleRate;

    buildGrid();
    const auto n = weighting.frequencies.size();
    // Only newly added elements start at 0.0.
    weighting.resampled.resize (n, 0.0);
    bandSmoothers.resize (n);
    weighting.weights.resize (n);
    weighting.update();

    if (dcMean.getSize() != 4)
        dcMean.setSize (4);

    dcMean.clear();
    // advance() feeds the DC filter only after three values have arrived.
    dcValuesReceived = 0;
    dcFilter.reset (silenceDb);

    // 50 ms for the spectrum, 0.5 s for the DC level.
    smootherCoefficients.setCutoff ((10.0 / M_PI) / ticksPerSecond);

    for (auto& smoother : bandSmoothers)
    {
        // Each band takes the shared coefficients, then starts from zero power.
        smoother = smootherCoefficients;
        smoother.reset (0.0);
    }

    // A cut-off ten times lower than the spectrum's, to match 0.5 s against 50 ms.
    dcFilter.setCutoff ((1.0 / M_PI) / ticksPerSecond);
    smoothingWidth = smoothingWidthFor (smoothingChoice);
}

void AnalyzerCurve::setTilt (bool on)
{
    // Off does not clear the weighting: it selects the tilt kind with zero slope.
    const int wantedKind = on ? WeightingCurve::verticalStylus : WeightingCurve::tilt;

    if (weighting.kind == wantedKind && weighting.slope == 0.0 && weighting.referenceFrequency == 1000.0)
        return;

    weighting.kind = wantedKind;
    weighting.slope = 0.0;
    weighting.referenceFrequency = 1000.0;
    tiltEnabled = on;

    // Weights are recomputed only when switching on, because advance() ignores them while tilt is
    // off.
    if (on)
        weighting.update();
}

void AnalyzerCurve::addSpectrum (const juce::var& reply)
{
    const auto* array = reply.getArray();

    if (array == nullptr)
        return;

    std::vector<double> values;
    values.reserve ((size_t) array->size());

    for (const auto& element : *array)
        values.push_back ((double) element);

    // The reply is n frequencies followed by 4n numbers. With 25 values, n = 5 and the bin data
    // starts at index 5. Values beyond a multiple of 5 are ignored.
    const auto n = values.size() / 5;
    const auto* binData = values.data() + n;

    size_t analysedBins = n;
    int dcBin = -1;

    // A 0 Hz bin at the end is dropped from the analysed bins. A 0 Hz bin at the start stays in
    // them.
    if (n >= 1 && values[n - 1] == 0.0)
    {
        dcBin = (int) n - 1;
        analysedBins = n - 1;
    }
    else if (n >= 1 && values[0] == 0.0)
    {
        dcBin = 0;
    }

    binPower.resize (analysedBins);

    for (size_t i = 0; i < analysedBins; ++i)
    {
        // Only the first complex pair of each bin (offsets 0 and 1 of its four numbers) makes the
        // power.
        const auto re = binData[4 * i];
        const auto im = binData[4 * i + 1];
        binPower[i] = re * re + im * im;
    }

    const std::vector<double> binFrequencies (values.begin(), values.begin() + (std::ptrdiff_t) analysedBins);
    resampleCurve (weighting, binFrequencies, binPower, true);

    if (dcBin >= 0)
    {
        // The DC value is the real part of that bin's first complex value.
        dcMean.add ({ binData[4 * (size_t) dcBin] });
        ++dcValuesReceived;
    }
}

void AnalyzerCurve::advance()
{
    const auto n = weighting.frequencies.size();

    if (dcValuesReceived > 2)
    {
        const auto magnitude = std::abs (dcMean.mean());
        // The threshold is the amplitude of silenceDb, 10^(-10.5). Smaller means come out as
        // silence.
        dcFilter.process (magnitude >= std::pow (10.0, silenceDb / 20.0) ? 20.0 * std::log10 (magnitude)
                                                                          : silenceDb);
    }

    inputCurveDb.resize (n);

    // Time smoothing works on linear power, before any dB conversion.
    for (size_t i = 0; i < n; ++i)
        inputCurveDb[i] = bandSmoothers[i].process (weighting.resampled[i]);

    if (smoothingWidth > 0.0)
        smoothAcrossFrequency (inputCurveDb, logWidths, smoothingWidth);

    for (size_t i = 0; i < n; ++i)
    {
        auto db = powerToDb (inputCurveDb[i]);

        // Silent bands stay exactly at silenceDb, so the tilt cannot lift them.
        if (tiltEnabled)
            db = db > silenceDb ? db + weighting.weights[i] : silenceDb;

        inputCurveDb[i] = db;
    }
}

void AnalyzerCurve::resetInputCurve()
{
    // When the size already matches, the last curve stays as it is.
    resetCurve (inputCurveDb, weighting.frequencies.size());
}

void AnalyzerCurve::smoothAcrossFrequency (std::vector<double>& values,
                                           const std::vector<double>& logWidths,
                                           double width)
{
    std::vector<double> pass (values.size());
    smoothingPass (values, pass, logWidths, width, 1);
    // The downward pass runs over the upward result, so the smoothing is symmetric.
    smoothingPass (pass, values, logWidths, width, -1);
}

//==============================================================================
void computeFilterCurve (const juce::var& reply, const std::vector<double>& grid,
                         std::vector<double>& filterCurveDb)
{
    const auto* array = reply.getArray();

    if (array == nullptr)
        return;

    // Missing elements read as 0.
    const auto element = [array] (int i) { return i < array->size() ? (double) array->getReference (i) : 0.0; };
    const auto cutoff = element (0), order = element (1), mixGain = element (2), widthGain = element (3);

    filterCurveDb.resize (grid.size());

    for (size_t i = 0; i < grid.size(); ++i)
    {
        // At f = cutoff, p = 1 and highPass = sqrt (0.5), about 0.707, which is -3 dB.
        const auto p = std::pow (grid[i] / cutoff, 2.0 * order);
        const auto highPass = std::sqrt (1.0 / (1.0 + 1.0 / p));   // p / (p + 1), also for p = 0 or infinity
        // A mix gain of 1 gives a flat curve at the width gain. A mix gain of 0 gives the pure
        // high-pass.
        auto magnitude = (highPass * (1.0 - mixGain) + mixGain) * widthGain;

        // 1e-10 is -200 dB. The negated test also floors NaN.
        if (! (magnitude >= 1.0e-10))
            magnitude = 1.0e-10;

        filterCurveDb[i] = 20.0 * std::log10 (magnitude);
    }
}

void resetCurve (std::vector<double>& curveDb, size_t gridSize)
{
    if (curveDb.size() == gridSize)
        return;

    curveDb.assign (gridSize, AnalyzerCurve::noDataDb);
}

void computeOutputCurve (const std::vector<double>& inputCurveDb,
                         const std::vector<double>& filterCurveDb,
                         std::vector<double>& outputValues)
{
    outputValues.clear();

    // The result has the length of the shorter curve. Adding dB values multiplies the magnitudes.
    for (size_t i = 0; i < inputCurveDb.size() && i < filterCurveDb.size(); ++i)
        outputValues.push_back (inputCurveDb[i] + filterCurveDb[i]);
}
