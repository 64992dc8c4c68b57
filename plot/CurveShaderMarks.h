#pragma once

/** Where the curve shader (LineShader.shader) draws the DC marks and the
    correlation bars, in spectrum line thicknesses: the marks in a strip from
    the left edge, the bars in a column between two distances from the right
    edge. The plot's coverage of the shader and its software drawing both
    follow these. */
namespace CurveShaderMarks
{
    constexpr float dcStripWidth = 12.0f;
    constexpr float barsFromRight = 32.0f, barsToRight = 20.0f;
}
