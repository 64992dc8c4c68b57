#pragma once

#include <utility>
#include <vector>

/** The editor's frequency grid for one analyser curve, with the weighting
    drawn on top of the spectrum and the spectrum resampled onto the grid.

    The caller sizes `resampled` and `weights` to the grid before calling the
    operations below; they write into them and never resize anything.
*/
struct WeightingCurve
{
    /** A straight line of `slope` dB per octave, 0 dB at `referenceFrequency`. */
    static constexpr int tilt = 0;

    /** Stylus excursion of an RIAA-cut record, 0 dB at 1 kHz. */
    static constexpr int verticalStylus = 4;

    std::vector<double> frequencies;                 ///< the grid in Hz, ascending, all positive
    std::vector<std::pair<double, double>> bands;    ///< (lo, hi) of each grid point, ascending
    std::vector<double> resampled;                   ///< written by resampleCurve()
    int kind = tilt;
    double slope = 0.0;                              ///< dB per octave, for the tilt
    double referenceFrequency = 1000.0;              ///< Hz, where the tilt is 0 dB
    std::vector<double> weights;                     ///< written by update(), in dB

    /** Fills `weights` for every grid point from `kind`; any kind other than
        verticalStylus draws the tilt.
    */
    void update();
};

/** Transfers a curve given at ascending frequencies sourceX (values sourceY)
    onto the grid's bands, in one forward pass: the peak of each band, or with
    `average` the mean of the piecewise-linear source over it. Values between
    source points lie on the straight line through them; bands above the
    source's last point get 0. With fewer than two source values nothing is
    written.
*/
void resampleCurve (WeightingCurve& grid,
                    const std::vector<double>& sourceX,
                    const std::vector<double>& sourceY,
                    bool average);
