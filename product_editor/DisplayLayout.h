#pragma once

#include "plot/PlotLayer.h"

/** Where everything of the frequency display goes at one size, UI scale and
    range: the plot's layer area, the correlation bars, the below-audible and
    beyond-audible dividers, the -60 dB limit of the DC marks, the rulers,
    title and logo, and the masks of the grid and of the layers.

    Design constants with a .5 fraction are truncated after scaling, so the
    three UI scales land on whole pixels.
*/
struct DisplayLayout
{
    /** Frequencies in Hz, levels in dB. */
    struct Range
    {
        float yMin, yMax, xMin, xMax;

        bool operator== (const Range& other) const noexcept;
        bool operator!= (const Range& other) const noexcept  { return ! operator== (other); }
    };

    static DisplayLayout compute (int width, int height, float scale, Range range);

    juce::Rectangle<int> layerArea;

    /** y of the correlation bars' top (0 dB) and bottom, in pixels. */
    float correlationTop = 0.0f, correlationBottom = 0.0f;

    /** x of 200 Hz and of 20 kHz, y of -60 dB, in pixels. */
    float belowAudibleX = 0.0f, beyondAudibleX = 0.0f, dcRangeY = 0.0f;

    juce::Rectangle<int> logo, horizontalRuler, verticalRuler, correlationRuler, correlationTitle;

    /** The grid's vignette as wanted, before it is fitted to the plot's width. */
    PlotLayer::Mask gridMask;

    /** The filter curve's mask, and that of both spectra. */
    PlotLayer::Mask mainLayerMask, spectrumLayerMask;
};
