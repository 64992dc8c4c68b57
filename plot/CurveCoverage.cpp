#include "plot/CurveCoverage.h"

#include "plot/CurveShaderMarks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    // How far from its polyline, in pixels and in line thicknesses, each
    // curve's shading reaches in the shader: the spectra's line ramp is 1.5
    // times their doubled-and-a-half thickness, the filter curve's glow four
    // times its doubled thickness.
    constexpr float spectrumLineReach = 2.25f, filterGlowReach = 8.0f;

    // The reach of the DC marks and how far the correlation bars pass their
    // ends, in spectrum thicknesses.
    constexpr float dcMarkReach = 3.0f, barsOverhang = 2.0f;
    using CurveShaderMarks::dcStripWidth, CurveShaderMarks::barsFromRight, CurveShaderMarks::barsToRight;

    // The pixel to spare on either side of every reach.
    constexpr float spare = 1.0f;

    // Closer than this to a whole column, the shader's column may round either way.
    constexpr float columnRoundingSlack = 1.0e-3f;

    struct PixelRange
    {
        float top, bottom;
    };
}

bool CurveCoverage::Column::operator== (const Column& other) const noexcept
{
    return numFull == other.numFull && numFill == other.numFill
        && std::equal (full.begin(), full.begin() + numFull, other.full.begin())
        && std::equal (fill.begin(), fill.begin() + numFill, other.fill.begin());
}

CurveCoverage::Column CurveCoverage::columnAt (const Frame& frame, int x) const
{
    const auto plotX = ((float) x + 0.5f) / (float) frame.viewportWidth;
    const auto px = plotX * frame.width;
    const auto t = frame.spectrumThickness;

    std::array<PixelRange, maxIntervals> ranges {};
    int numRanges = 0;
    auto fillTop = std::numeric_limits<float>::infinity();

    const auto add = [&] (float top, float bottom)
    {
        if (std::isfinite (top) && std::isfinite (bottom) && top < bottom)
            ranges[(size_t) numRanges++] = { top, bottom };
    };

    if (frame.dataColumns > 0 && frame.rowLength > 0)
    {
        // The four texels around the column, as the shader picks them.
        const auto c = plotX * (float) frame.dataColumns;
        auto first = (int) std::floor (c) - 1;
        auto last = (int) std::ceil (c) + 1;

        if (first + 2 == last)
            ++last;

        if (std::abs (c - std::round (c)) < columnRoundingSlack)
        {
            first = (int) std::round (c) - 2;
            last = (int) std::round (c) + 2;
        }

        const auto curvesEnd = frame.valueAreaBottom + spare;

        for (int row = 0; row < numRows; ++row)
        {
            const auto* values = frame.rows[(size_t) row];

            if (values == nullptr || ! (frame.alpha[(size_t) row] > 0.0f))
                continue;

            auto lowest = std::numeric_limits<float>::infinity();
            auto highest = -lowest;

            for (int k = first; k <= last; ++k)
            {
                const auto v = values[std::clamp (k, 0, frame.rowLength - 1)];
                lowest = std::min (lowest, v);
                highest = std::max (highest, v);
            }

            const auto reach = (row == 0 ? filterGlowReach * frame.mainThickness : spectrumLineReach * t) + spare;
            add (lowest - reach, std::min (highest + reach, curvesEnd));

            if (row > 0)
                fillTop = std::min (fillTop, lowest - spare);
        }
    }

    const bool marksShown = frame.alpha[1] > 0.0f || frame.alpha[2] > 0.0f;

    if (marksShown && px < dcStripWidth * t + spare)
    {
        auto top = std::numeric_limits<float>::infinity();

        for (int mark = 0; mark < 2; ++mark)
            if (frame.alpha[(size_t) mark + 1] > 0.0f)
                top = std::min (top, frame.dcLevels[(size_t) mark] - dcMarkReach * t - spare);

        add (top, frame.height);
    }

    if (marksShown && frame.correlationBottom > 0.0f
        && px >= frame.width - barsFromRight * t - spare && px < frame.width - barsToRight * t + spare)
        add (frame.correlationTop - barsOverhang * t - spare, frame.correlationBottom + barsOverhang * t + spare);

    // Down to device rows: every row whose centre lies in the range.
    const auto rowsPerPixel = (float) frame.viewportHeight / frame.height;
    const auto toRows = [&] (PixelRange range)
    {
        const auto top = std::floor (std::max (range.top, -1.0f) * rowsPerPixel - 0.5f);
        const auto bottom = std::ceil (std::min (range.bottom, frame.height + 1.0f) * rowsPerPixel - 0.5f) + 1.0f;
        return Interval { std::clamp ((int) top, 0, frame.viewportHeight), std::clamp ((int) bottom, 0, frame.viewportHeight) };
    };

    // Unsorted and unmerged: the block sorts and merges what its columns need.
    Column column;

    for (int i = 0; i < numRanges; ++i)
        if (const auto rows = toRows (ranges[(size_t) i]); rows.top < rows.bottom)
            column.full[(size_t) column.numFull++] = rows;

    // The fill's rows; the block takes the full spans out of it.
    if (std::isfinite (fillTop))
        if (const auto rows = toRows ({ fillTop, frame.valueAreaBottom + spare }); rows.top < rows.bottom)
            column.fill[(size_t) column.numFill++] = rows;

    return column;
}

CurveCoverage::Column CurveCoverage::blockAt (const Frame& frame, int left, int right) const
{
    // Rows rounded out to the rasteriser's blocks, whose edges lie at
    // multiples of blockSize from the framebuffer's bottom.
    const auto offset = frame.viewportHeight % blockSize;
    const auto down = [&] (int row) { return std::max (0, row - ((row - offset) % blockSize + blockSize) % blockSize); };
    const auto up = [&] (int row) { return std::min (frame.viewportHeight, down (row + blockSize - 1)); };

    std::array<Interval, maxIntervals * blockSize> full {};
    int numFull = 0;
    Interval fillRows { frame.viewportHeight, 0 };

    for (int x = left; x < right; ++x)
    {
        const auto column = columnAt (frame, x);

        for (int i = 0; i < column.numFull; ++i)
            full[(size_t) numFull++] = { down (column.full[(size_t) i].top), up (column.full[(size_t) i].bottom) };

        for (int i = 0; i < column.numFill; ++i)
        {
            fillRows.top = std::min (fillRows.top, column.fill[(size_t) i].top);
            fillRows.bottom = std::max (fillRows.bottom, column.fill[(size_t) i].bottom);
        }
    }

    std::sort (full.begin(), full.begin() + numFull, [] (Interval a, Interval b) { return a.top < b.top; });

    Column block;

    for (int i = 0; i < numFull; ++i)
    {
        const auto next = full[(size_t) i];

        // Covering more than needed is safe: past the last slot, the last span grows.
        if (block.numFull > 0 && (next.top <= block.full[(size_t) block.numFull - 1].bottom || block.numFull == maxIntervals))
        {
            auto& last = block.full[(size_t) block.numFull - 1];
            last.bottom = std::max (last.bottom, next.bottom);
        }
        else
        {
            block.full[(size_t) block.numFull++] = next;
        }
    }

    // Below the lines, anywhere outside the full spans, only the fill can show.
    auto rows = Interval { down (fillRows.top), up (fillRows.bottom) };

    for (int i = 0; i < block.numFull && rows.top < rows.bottom; ++i)
    {
        const auto& drawn = block.full[(size_t) i];

        if (drawn.bottom <= rows.top || drawn.top >= rows.bottom)
            continue;

        if (drawn.top > rows.top)
            block.fill[(size_t) block.numFill++] = { rows.top, drawn.top };

        rows.top = drawn.bottom;
    }

    if (rows.top < rows.bottom)
        block.fill[(size_t) block.numFill++] = rows;

    return block;
}

void CurveCoverage::extendOrOpen (const Column& column, int left, int right)
{
    if (left > 0 && column == previous)
    {
        for (int i = 0; i < column.numFull; ++i)
            full[full.size() - 1 - (size_t) i].right = right;

        for (int i = 0; i < column.numFill; ++i)
            fill[fill.size() - 1 - (size_t) i].right = right;

        return;
    }

    for (int i = 0; i < column.numFull; ++i)
        full.push_back ({ left, column.full[(size_t) i].top, right, column.full[(size_t) i].bottom });

    for (int i = 0; i < column.numFill; ++i)
        fill.push_back ({ left, column.fill[(size_t) i].top, right, column.fill[(size_t) i].bottom });

    previous = column;
}

void CurveCoverage::compute (const Frame& frame)
{
    full.clear();
    fill.clear();

    if (frame.viewportWidth <= 0 || frame.viewportHeight <= 0 || ! (frame.width > 0.0f) || ! (frame.height > 0.0f))
        return;

    for (int left = 0; left < frame.viewportWidth; left += blockSize)
        extendOrOpen (blockAt (frame, left, std::min (left + blockSize, frame.viewportWidth)), left,
                      std::min (left + blockSize, frame.viewportWidth));
}
