// The plot drawn in software, where the display has no OpenGL: what the
// shaders draw around the layers, which draw themselves.
#include "plot/MagnitudePlot.h"

#include "plot/CurveShaderMarks.h"
#include "skins/Palette.h"

namespace
{
    // As the grid shader's colour and the two line sets' alphas.
    const juce::Colour gridColour (240, 240, 240);
    constexpr float gridAlphas[] = { 32.0f / 255.0f, 64.0f / 255.0f };

    using CurveShaderMarks::dcStripWidth, CurveShaderMarks::barsFromRight, CurveShaderMarks::barsToRight;
    constexpr float correlationStrengths[] = { 0.3f, 0.45f };

    /** The shader's ramp of a correlation below 0 towards red. */
    juce::Colour reddened (juce::Colour colour, float correlation)
    {
        const auto towardsRed = 0.8f * juce::jlimit (0.0f, 1.0f, -correlation / 0.2f);
        return juce::Colour::fromFloatRGBA (colour.getFloatRed(), colour.getFloatGreen() * (1.0f - towardsRed),
                                            colour.getFloatBlue() * (1.0f - towardsRed), 1.0f);
    }
}

void MagnitudePlot::tintLayersInSoftware()
{
    if (isDrawnWithOpenGL())
        return;

    for (int row = 0; row < juce::jmin (numCurveRows, layers.size()); ++row)
    {
        PlotLayer::ZoneTint tint;
        tint.belowX = juce::jmax (0.0f, state.belowAudibleX);
        tint.beyondX = state.beyondAudibleX;
        tint.below = Palette::mint;
        tint.beyond = Palette::coral;
        tint.lighten = row > 0;   // the spectra, not the filter curve
        layers.getUnchecked (row)->setZoneTint (tint);
    }
}

juce::Rectangle<int> MagnitudePlot::correlationBarsArea() const
{
    const auto t = state.rows[1].strokeThickness;
    const auto right = (float) getWidth();
    return juce::Rectangle<float> (right - barsFromRight * t, 0.0f, (barsFromRight - barsToRight) * t, (float) getHeight())
               .getSmallestIntegerContainer();
}

juce::Rectangle<int> MagnitudePlot::dcMarksArea() const
{
    return juce::Rectangle<float> (0.0f, 0.0f, dcStripWidth * state.rows[1].strokeThickness, (float) getHeight())
               .getSmallestIntegerContainer();
}

//==============================================================================
void MagnitudePlot::paint (juce::Graphics& g)
{
    // With OpenGL the context draws all of it; painting here would cover it.
    if (isDrawnWithOpenGL())
        return;

    const juce::ScopedLock lock (plotLock);
    g.fillAll (state.background);

    // The grid inside its mask's margins, shifted as the layers are.
    const auto& m = state.gridMask;
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (m.marginLeft, m.marginTop, getWidth() - m.marginLeft - m.marginRight,
                        getHeight() - m.marginTop - m.marginBottom);
    g.addTransform (juce::AffineTransform::translation ((float) layerArea.getX(), (float) layerArea.getY()));

    const juce::Array<juce::Line<float>>* sets[] = { &gridLines.grid, &gridLines.twentyHertz };

    for (size_t i = 0; i < std::size (sets); ++i)
    {
        g.setColour (gridColour.withAlpha (gridAlphas[i]));

        for (const auto& line : *sets[i])
            g.drawLine (line, 1.0f);
    }
}

void MagnitudePlot::paintOverChildren (juce::Graphics& g)
{
    if (isDrawnWithOpenGL())
        return;

    const juce::ScopedLock lock (plotLock);
    const auto& input = state.rows[1];
    const auto t = input.strokeThickness;
    const auto height = (float) getHeight();
    const auto spectrumColour = [this, &input] (float x)
    {
        return layers.size() > 1 ? layers[1]->getZoneTint().applyTo (input.strokeColour, x) : input.strokeColour;
    };

    // DC marks: from each spectrum's DC level down, a faint bar and a mark at
    // the level, weaker below the DC range limit.
    const auto dcColour = spectrumColour (0.0f);

    for (int row = 1; row <= 2; ++row)
    {
        const auto opacity = state.rows[row].opacity;
        const auto level = state.rows[row].markerPixel;

        if (opacity <= 0.0f || level >= height)
            continue;

        const auto strength = [this] (float y) { return y < state.dcRangeY ? 1.0f : 0.3f; };
        g.setColour (dcColour.withMultipliedAlpha (0.3f * opacity * strength (level)));
        g.fillRect (juce::Rectangle<float> (0.0f, level - 1.0f, dcStripWidth * t, height - level + 1.0f));
        g.setColour (dcColour.withMultipliedAlpha (opacity * strength (level)));
        g.fillRect (juce::Rectangle<float> (0.0f, level - 1.5f * t, dcStripWidth * t, 3.0f * t));
    }

    // Correlation bars: +1 at the top, -1 at the bottom, each from the centre
    // to its value with a mark there, reddening below 0.
    const auto top = state.correlation[0], bottom = state.correlation[1];

    if (bottom <= 0.0f)
        return;

    const auto span = bottom - top, centre = top + span / 2.0f;
    const auto left = (float) getWidth() - barsFromRight * t, width = (barsFromRight - barsToRight) * t;

    for (int i = 0; i < 2; ++i)
    {
        const auto value = state.correlation[i + 2];
        const auto opacity = state.rows[i + 1].opacity;
        const auto position = top + span * (1.0f - value) / 2.0f;
        const auto colour = reddened (spectrumColour (left), value);

        g.setColour (colour.withAlpha (correlationStrengths[i] * opacity));
        g.fillRect (juce::Rectangle<float> (left, juce::jmin (position, centre) - 1.0f, width, std::abs (position - centre)));
        g.setColour (colour.withAlpha (opacity));
        g.fillRect (juce::Rectangle<float> (left, position - 1.5f * t, width, 3.0f * t));
    }
}
