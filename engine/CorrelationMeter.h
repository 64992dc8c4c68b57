#pragma once

#include <cstdint>
#include <vector>

#include "engine/Chunks.h"

/** Phase correlation of left and right over a sliding window of W samples.

    Kept as running window sums of L x R, L^2 and R^2. Each sum is refreshed
    from scratch once per window, so rounding errors cannot pile up.
*/
class CorrelationMeter
{
public:
    /** Takes (L + R) / 2 and (L - R) / 2 and adds L = mid + side, R = mid - side. */
    void process (const MonoChunk& mid, const MonoChunk& side) noexcept;

    /** Sets the window to w samples, keeping the entries that fit; the reading
        settles within one window.
    */
    void setWindow (uint32_t w);

    /** Empties the window. */
    void clear() noexcept;

    /** -1 to +1 for real signals, 0 for silence. */
    double getCorrelation() const noexcept;

private:
    /** The sum of the last W values added. */
    class WindowSum
    {
    public:
        void add (double value) noexcept;
        void resize (uint32_t w);
        void clear() noexcept;
        double get() const noexcept { return fresh + old; }

    private:
        std::vector<double> ring;
        uint32_t index = 0;
        double fresh = 0.0;   // sum of the values added since the last refresh
        double old = 0.0;     // what remains of the window before the refresh
        uint32_t counter = 0;
    };

    static constexpr double powerFloor = 1e-20; // keeps silence from dividing by zero
    double reciprocalWindow = 1.0;
    WindowSum products, leftPowers, rightPowers;
};
