#pragma once

#include <array>
#include <cstddef>
#include <vector>

/** The mean of the last n values of one or two channels, kept as a running sum.

    The sum of the ring's entries is rebuilt from fresh additions every n values
    (the sum of the newest entries becomes the sum of the older ones), so
    rounding errors never pile up however long it runs. Before n values have
    been added the mean still divides by n. Both channels share one write
    index, so a pair of readings always stays together.
*/
template <int numChannels>
class RunningMeanRing
{
public:
    explicit RunningMeanRing (int size = 0)     { setSize (size); }

    /** Resizes and clears the ring. */
    void setSize (int size)
    {
        slots.assign ((std::size_t) (size > 0 ? size : 0), {});
        inverseSize = size > 0 ? 1.0 / size : 0.0;
        clear();
    }

    int getSize() const noexcept                 { return (int) slots.size(); }

    void clear()
    {
        for (auto& slot : slots)
            slot = {};

        fresh = {};
        older = {};
        index = 0;
        count = 0;
    }

    void add (const std::array<double, numChannels>& values)
    {
        if (slots.empty())
            return;

        auto& slot = slots[index];

        for (int c = 0; c < numChannels; ++c)
        {
            fresh[(std::size_t) c] += values[(std::size_t) c];
            older[(std::size_t) c] -= slot[(std::size_t) c];
        }

        slot = values;
        index = (index + 1) % slots.size();

        if (++count == slots.size())
        {
            count = 0;
            older = fresh;
            fresh = {};
        }
    }

    double mean (int channel = 0) const noexcept
    {
        return (fresh[(std::size_t) channel] + older[(std::size_t) channel]) * inverseSize;
    }

private:
    std::vector<std::array<double, numChannels>> slots;
    std::array<double, numChannels> fresh {}, older {};
    double inverseSize = 0.0;
    std::size_t index = 0, count = 0;
};
