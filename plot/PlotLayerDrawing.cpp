// The software drawing of a layer that no OpenGL plot draws.
#include "plot/PlotLayer.h"

#include <algorithm>
#include <cmath>

namespace
{
    // The value that stands for the column after a range's last one, so that
    // the last column is always kept.
    constexpr float outsideNeighbour = -200.0f;

    // Columns whose second difference stays within this many pixels lie on
    // the line through their neighbours and are dropped from the path.
    constexpr float curveTolerance = 1.0e-4f;

    /** The mask's fade profile along the layer: 0 in the margins, rising over
        the left fade, 1 between the fades, falling over the right fade.
        Evaluated just left or just right of a position, so that a fade of
        length 0 gives a hard edge. */
    struct FadeProfile
    {
        float a, b, c, d;  // margin end, left fade end, right fade start, right margin start (0..1 of the width)

        float alphaAt (float p, bool justRight) const noexcept
        {
            const auto rise = justRight ? (p < a ? 0.0f : p >= b ? 1.0f : (p - a) / (b - a))
                                        : (p <= a ? 0.0f : p > b ? 1.0f : (p - a) / (b - a));
            const auto fall = justRight ? (p >= d ? 0.0f : p < c ? 1.0f : (d - p) / (d - c))
                                        : (p > d ? 0.0f : p <= c ? 1.0f : (d - p) / (d - c));
            return juce::jmin (rise, fall);
        }
    };

    juce::Colour withMaskAlpha (juce::Colour colour, float alpha)
    {
        return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, (int) (255.996f * alpha * colour.getFloatAlpha())));
    }
}

juce::Colour PlotLayer::ZoneTint::applyTo (juce::Colour colour, float x) const noexcept
{
    const auto ramp = [] (float from, float to, float v) { return juce::jlimit (0.0f, 1.0f, (v - from) / (to - from)); };
    const auto inBelow = belowX > 0.0f ? 1.0f - ramp (0.8f * belowX, 1.2f * belowX, x) : 0.0f;
    const auto inBeyond = beyondX > 0.0f ? ramp (0.9f * beyondX, 1.2f * beyondX, x) : 0.0f;

    auto tinted = colour.interpolatedWith (beyond, inBeyond).interpolatedWith (below, inBelow);

    if (lighten)
        tinted = tinted.interpolatedWith (juce::Colours::white, 0.3f * juce::jmax (inBelow, inBeyond));

    return tinted.withAlpha (colour.getAlpha());
}

bool PlotLayer::ZoneTint::operator== (const ZoneTint& other) const noexcept
{
    return belowX == other.belowX && beyondX == other.beyondX && below == other.below
        && beyond == other.beyond && lighten == other.lighten;
}

juce::ColourGradient PlotLayer::makeMaskGradient (juce::Colour colour) const
{
    const auto width = (float) getWidth();
    const FadeProfile profile { (float) mask.marginLeft / width,
                                (float) (mask.marginLeft + mask.fadeLeft) / width,
                                (width - (float) (mask.marginRight + mask.fadeRight)) / width,
                                (width - (float) mask.marginRight) / width };

    const auto at = [&] (float position, bool justRight)
    {
        return withMaskAlpha (zoneTint.applyTo (colour, position * width), profile.alphaAt (position, justRight));
    };

    juce::ColourGradient gradient (at (0.0f, true), 0.0f, 0.0f, at (1.0f, false), width, 0.0f, false);

    // The mask's corners and the ends of the tints' ramps.
    std::array<float, 8> stops { profile.a, profile.b, profile.c, profile.d,
                                 0.8f * zoneTint.belowX / width, 1.2f * zoneTint.belowX / width,
                                 0.9f * zoneTint.beyondX / width, 1.2f * zoneTint.beyondX / width };
    std::sort (stops.begin(), stops.end());
    const auto uniqueEnd = std::unique (stops.begin(), stops.end());

    for (auto position = stops.begin(); position != uniqueEnd; ++position)
    {
        if (*position <= 0.0f || *position >= 1.0f)
            continue;

        const auto left = at (*position, false);
        const auto right = at (*position, true);
        gradient.addColour (*position, left);

        if (right != left)
            gradient.addColour (*position, right);
    }

    return gradient;
}

void PlotLayer::setZoneTint (const ZoneTint& tint)
{
    if (tint == zoneTint)
        return;

    zoneTint = tint;
    repaint();
}

void PlotLayer::buildCurvePath (juce::Path& path, int fromColumn, int toColumn, bool open) const
{
    path.clear();

    const auto from = juce::jmax (0, fromColumn);
    const auto to = juce::jmin (toColumn, (int) pixelValues.size());

    if (hasNoData || from >= to)
        return;

    // Every vertex lies one pixel above its value.
    const auto vertexY = [this] (int column) { return pixelValues[(size_t) column] - 1.0f; };

    path.startNewSubPath ((float) from, vertexY (from));
    path.lineTo ((float) from, vertexY (from));

    for (int column = from + 1; column < to; ++column)
    {
        const auto previous = pixelValues[(size_t) column - 1];
        const auto value = pixelValues[(size_t) column];
        const auto next = column == to - 1 ? outsideNeighbour : pixelValues[(size_t) column + 1];

        if (std::abs ((previous - value) - (value - next)) > curveTolerance)
            path.lineTo ((float) column, value - 1.0f);
    }

    if (open)
        return;

    const auto bottom = (float) (getHeight() + getY());
    path.lineTo ((float) (to - 1), bottom);
    path.lineTo ((float) from, bottom);
    path.closeSubPath();
}

void PlotLayer::paint (juce::Graphics& g)
{
    const auto width = getWidth();

    if (! isVisible() || width <= 0 || (int) pixelValues.size() != width)
        return;

    // The curve stays in the value area, above the mask's lower margin: a
    // silent bin's steep line would go on down through the controls.
    g.reduceClipRegion (0, 0, width, juce::jmax (0, getHeight() - mask.marginBottom));

    // Five pieces that share their boundary columns, so that each path stays
    // small and clipping rejects the pieces outside a repainted region.
    const auto pieceWidth = width / numPathPieces;
    const auto pieceEnd = [pieceWidth] (int piece, int lastEnd)
    {
        return piece < numPathPieces - 1 ? (piece + 1) * pieceWidth + 1 : lastEnd;
    };

    if (style.fillEnabled)
    {
        g.setGradientFill (makeMaskGradient (style.fillColour));

        for (int piece = 0; piece < numPathPieces; ++piece)
        {
            auto& path = fillPaths[(size_t) piece];
            buildCurvePath (path, piece * pieceWidth, pieceEnd (piece, width), false);

            if (! path.isEmpty())
                g.fillPath (path);
        }
    }

    if (style.strokeEnabled)
    {
        g.setGradientFill (makeMaskGradient (style.strokeColour));
        const juce::PathStrokeType stroke (style.strokeThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

        for (int piece = 0; piece < numPathPieces; ++piece)
        {
            auto& path = strokePaths[(size_t) piece];
            buildCurvePath (path, piece * pieceWidth, pieceEnd (piece, width - 1), true);
            stroke.createStrokedPath (path, path, {}, 1.0f);

            if (! path.isEmpty())
                g.fillPath (path);
        }
    }
}
