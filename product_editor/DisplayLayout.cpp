/*
 * Computes, from a size, a UI scale and a frequency and level range, every position of the
 * frequency display in one pass. A PlotAxes built from the range and the full size maps 0 dB, -60
 * dB, 200 Hz and 20 kHz to pixels, while the rulers, title and logo are fixed design sizes scaled
 * and set against the edges. Range equality lets the caller recompute only when something changed.
 */
#include "product_editor/DisplayLayout.h"

#include "plot/PlotAxes.h"
#include "product_editor/ScalableComponent.h"

bool DisplayLayout::Range::operator== (const Range& other) const noexcept
{
    return yMin == other.yMin && yMax == other.yMax && xMin == other.xMin && xMax == other.xMax;
}

DisplayLayout DisplayLayout::compute (int width, int height, float scale, Range range)
{
    const auto scaled = [scale] (float designConstant) { return ScalableComponent::scaledAt (designConstant, scale); };
    const auto w = (float) width, h = (float) height;
    // The axes span the full width and height, so the mapped x and y values are in the display's
    // own pixels.
    const PlotAxes axes { range.xMin, range.xMax, range.yMin, range.yMax, w, h };
    const auto m = scaled (0.5f);

    DisplayLayout layout;
    layout.layerArea = { m, m, width - m, height - m };

    layout.correlationTop = axes.yOf (0.0f);
    // Computed as the height above the scaled 150.5-pixel strip minus the bars' top; the
    // correlation ruler below uses bottom minus top as the bars' span.
    layout.correlationBottom = (h - (float) scaled (150.5f)) - layout.correlationTop;

    layout.belowAudibleX = axes.xOf (200.0f);
    layout.beyondAudibleX = axes.xOf (20000.0f);
    layout.dcRangeY = axes.yOf (-60.0f);

    const auto top = layout.correlationTop, bottom = layout.correlationBottom;
    layout.logo = { scaled (2.5f), height - scaled (148.5f), scaled (150.5f), scaled (148.5f) };
    layout.horizontalRuler = { m, height - scaled (156.5f), width, scaled (24.5f) };
    layout.verticalRuler = { scaled (4.5f), 0, scaled (52.5f), height };
    // The ruler starts 10.5 design pixels above the bars' top and is 20.5 taller than the span,
    // leaving half a label of room above and below.
    layout.correlationRuler = { width - scaled (66.5f), (int) (top - (float) scaled (10.5f)),
                                scaled (72.5f), (int) ((float) scaled (20.5f) + (bottom - top)) };
    layout.correlationTitle = { width - scaled (78.5f), height - scaled (156.5f), scaled (60.5f), scaled (24.5f) };

    const auto gridFade = scaled (30.5f);
    // The mask takes eight scaled values in this order; the layer masks below use the same order.
    layout.gridMask = { gridFade, gridFade, gridFade, scaled (50.5f),
                        scaled (46.5f), scaled (60.5f), scaled (10.5f), scaled (150.5f) };

    layout.mainLayerMask = { scaled (100.5f), scaled (100.5f), m, scaled (50.5f),
                             scaled (26.5f), scaled (26.5f), m, scaled (154.5f) };
    layout.spectrumLayerMask = { scaled (60.5f), scaled (100.5f), m, scaled (50.5f),
                                 scaled (36.5f), scaled (36.5f), m, scaled (154.5f) };
    return layout;
}
