#pragma once

#include <array>
#include <vector>

/** The pixels of a magnitude plot's frame that its curve shader can change.

    The shader's result has alpha 0, and so leaves the grid and background
    under it as they are, everywhere but in these places: within reach of a
    curve's line or glow, in the spectra's fill below their lines, in the
    strip of the DC marks and in the column of the correlation bars (the
    crosshair aside, which the plot draws over the whole frame). A column of
    the frame reads the same four texels of each row in every one of its
    pixels, so the reach is found column by column from those texels, with a
    pixel to spare on either side.

    The result is two sets of rectangles in device pixels that never overlap:
    the full spans need the whole shader; the fill spans lie below every line
    and glow, where only the spectra's fill is left to draw. A software
    rasteriser shades whole square blocks of pixels, however little of a block
    a rectangle covers, so the rectangles are made of whole blocks (the
    viewport's origin being the framebuffer's): columns are taken a block at
    a time and rows rounded out to blocks. Blocks with the same spans are
    joined into one rectangle.

    Render thread; keeps its storage between frames.
*/
class CurveCoverage
{
public:
    static constexpr int numRows = 3;

    /** What the frame's shader is given, in the units it uses: pixels of the
        plot (its resolution), and device pixels for the viewport. */
    struct Frame
    {
        int viewportWidth = 0, viewportHeight = 0;
        float width = 0.0f, height = 0.0f;

        /** Columns in use, and each row's decoded texels (rowLength of them,
            pixels from the top); row 0 is the filter curve, rows 1 and 2 the
            spectra. */
        int dataColumns = 0;
        std::array<const float*, numRows> rows {};
        int rowLength = 0;

        /** The rows' alphas as the shader gets them; a row at 0 draws nothing. */
        std::array<float, numRows> alpha {};

        float mainThickness = 0.0f, spectrumThickness = 0.0f;

        /** The bottom of the value area: no curve is drawn below it. */
        float valueAreaBottom = 0.0f;

        /** y of the input and output DC marks, and of the correlation bars'
            ends (a bottom of 0 or less shows no bars). */
        std::array<float, 2> dcLevels {};
        float correlationTop = 0.0f, correlationBottom = 0.0f;
    };

    /** Device pixels [left, right) x [top, bottom), top row first. */
    struct Span
    {
        int left = 0, top = 0, right = 0, bottom = 0;

        bool operator== (const Span& other) const noexcept
        {
            return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
        }
    };

    void compute (const Frame& frame);

    const std::vector<Span>& getFullSpans() const noexcept     { return full; }
    const std::vector<Span>& getFillSpans() const noexcept     { return fill; }

private:
    /** Rows [top, bottom) of one column. */
    struct Interval
    {
        int top = 0, bottom = 0;

        bool operator== (const Interval& other) const noexcept  { return top == other.top && bottom == other.bottom; }
    };

    /** At most: the filter band, two spectrum bands, the DC strip and the
        bars' column; the fill left between them. */
    static constexpr int maxIntervals = 8;

    struct Column
    {
        std::array<Interval, maxIntervals> full;
        std::array<Interval, maxIntervals + 1> fill;   // the gaps around the full spans
        int numFull = 0, numFill = 0;

        bool operator== (const Column& other) const noexcept;
    };

    /** In device pixels; Mesa's llvmpipe is fastest with blocks of 8 or 16. */
    static constexpr int blockSize = 8;

    Column columnAt (const Frame& frame, int x) const;
    Column blockAt (const Frame& frame, int left, int right) const;
    void extendOrOpen (const Column& column, int left, int right);

    Column previous;
    std::vector<Span> full, fill;
};
