#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/dsp/Chunks.h"

/** Phase correlation of left and right over a sliding window of W samples.

    Kept as running window sums of L x R, L^2 and R^2. Each sum is refreshed
    from scratch once per window, so rounding errors cannot pile up.

    Clearing takes no time whatever the window: the rings are refilled from
    their start, and entries not yet rewritten count as zero.
*/
class CorrelationMeter
{
public:
    /** Takes (L + R) / 2 and (L - R) / 2 and adds L = mid + side, R = mid - side. */
    void process (const MonoChunk& mid, const MonoChunk& side) noexcept;

    /** Sets the window to w samples, keeping what it holds; the reading settles
        within one window.
    */
    void setWindow (uint32_t w);

    /** Empties the window, in constant time. */
    void clear() noexcept;

    /** -1 to +1 for real signals, 0 for silence. */
    double getCorrelation() const noexcept;

private:
    /** The running sum of one term (L x R, L^2 or R^2) over the window. */
    struct WindowSum
    {
        std::vector<double> ring;   // the window's values, oldest at the meter's index
        double fresh = 0.0;         // sum of the values added since the last refresh
        double old = 0.0;           // what remains of the window before the refresh

        /** Adds values that reach neither the ring's end nor the next refresh;
            the entries they replace leave the window unless they are stale.
        */
        void addRun (const double* values, uint32_t index, uint32_t count, bool replacesStale) noexcept;
        double get() const noexcept { return fresh + old; }
    };

    static constexpr double powerFloor = 1e-20; // keeps silence from dividing by zero

    // The three sums advance together: one index and one refresh counter.
    std::array<WindowSum, 3> sums;   // L x R, L^2, R^2
    uint32_t index = 0;
    uint32_t counter = 0;            // values added since the last refresh
    uint32_t filled = 0;             // entries written since the last clear, up to the window; the index
                                     // equals it until the window is full, and the entries from it on are stale
    double reciprocalWindow = 1.0;
};
