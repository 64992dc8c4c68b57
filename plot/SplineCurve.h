#pragma once

#include <cstddef>
#include <vector>

/** The curve through a plot layer's data points: a cubic Hermite spline over
    ln x, with the slope at each point chosen by one of the slope methods.

    Holds the points as given (x), their natural logarithms, the y values and
    the slopes (y units per unit of ln x). The logarithms are recomputed only
    when x changes, the slopes only when x or y changes.

    Not thread-safe; a plot layer uses it on the message thread.
*/
class SplineCurve
{
public:
    /** How the slope at each point is chosen. */
    enum SlopeMethod
    {
        centralDifference       = 0,  // also 1
        secantMean              = 2,
        threePoint              = 3,
        monotone                = 4,  // secant mean, zero at extrema, limited so that no interval overshoots
        flat                    = 5,
        keepSlopes              = 6,  // leave the table as it is
        dampedCentralDifference = 7
    };

    /** Largest magnitudes a point may have. */
    static constexpr double xLimit = 10000000.0;
    static constexpr double yLimit = 200000.0;

    SplineCurve();

    /** True when the points describe a curve: at least two, every value
        finite and within the limits, x above 0 and strictly increasing. */
    static bool isValid (const double* x, const double* y, int count) noexcept;

    /** Takes points that passed isValid. Recomputes the slopes with the given
        method when x or y differ from the current points; an unknown method
        leaves the slope table as it is. */
    void setPoints (const double* x, const double* y, int count, int slopeMethod);

    int getNumPoints() const noexcept               { return (int) y.size(); }
    double getLogX (int index) const noexcept       { return logX[(std::size_t) index]; }
    double getY (int index) const noexcept          { return y[(std::size_t) index]; }
    double getSlope (int index) const noexcept      { return slopes[(std::size_t) index]; }

    /** The cubic of interval k (between points k and k + 1) at u in ln x,
        also beyond the interval's ends. */
    double valueAt (int interval, double u) const noexcept;

    /** The largest value of the curve over [u - w, u + w], sampled at the
        window's ends and at every point inside it. j is an interval with
        logX[j] <= u < logX[j + 1] where there is one. */
    double peakOver (int j, double u, double w) const noexcept;

private:
    void computeSlopes (int method);
    void limitToMonotone();
    void updateCubics();
    double secant (int k) const noexcept;

    std::vector<double> rawX, logX, y, slopes;

    // t^2 and t^3 coefficients of each interval's cubic, kept with the slopes.
    std::vector<double> squareTerms, cubeTerms;
};
