/*
 * Builds the level labels and the readout tag from the range, the size and the scale, and paints
 * them. Both are recomputed on every paint, so only range, readout or scale changes, which trigger
 * repaints in the base, refresh them.
 */
#include "product_editor/VerticalRuler.h"

#include "skins/Palette.h"

#include <cmath>

std::vector<Ruler::Label> VerticalRuler::getScaleLabels() const
{
    const auto axes = getAxes();
    const auto m = scaled (0.5f);
    // These are the multiples of 10 inside the range. With the default range of -180 to 10, lowest
    // is -180, highest is 10 and steps is 19.
    const auto lowest = std::ceil (yMin * 0.1f) * 10.0f;
    const auto highest = std::floor (yMax * 0.1f) * 10.0f;
    const auto steps = (int) ((highest - lowest) / 10.0f);
    std::vector<Label> labels;

    // Starting at 1 and stopping before steps skips both ends. With the defaults, this gives the
    // labels 0 down to -170.
    for (int i = 1; i < steps; ++i)
    {
        const auto level = highest - 10.0f * (float) i;
        const auto y = axes.yOf (level);

        // Labels at or below the top of the bottom control area, 150 pixels at scale 1, are
        // dropped.
        if (y < (float) (getHeight() - scaled (150.5f)))
            labels.push_back ({ juce::String ((int) level),
                                { scaled (8.5f) + m, (int) y - scaled (10.5f), scaled (26.5f), scaled (20.5f) },
                                labelColour() });
    }

    return labels;
}

std::optional<Ruler::Tag> VerticalRuler::getReadoutTag() const
{
    const auto s = scale;
    const auto m = (float) scaled (0.5f);
    const auto y = getAxes().yOf (crosshairValue);

    // A readout inside the control area is hidden; one exactly on its edge still shows.
    if (y > (float) (getHeight() - scaled (150.5f)))
        return std::nullopt;

    const auto tipBaseX = (float) scaled (48.5f);

    Tag tag;
    tag.body = { 6.0f * s + m, y + m - (float) scaled (10.5f), 42.0f * s, 20.0f * s };
    tag.pointer.addTriangle (tipBaseX, y - 5.0f * s, tipBaseX + 5.0f * s, y, tipBaseX, y + 5.0f * s);
    // The value is rounded to one decimal; for example, -12.34 shows as "-12.3".
    tag.label = { juce::String (std::round (10.0f * crosshairValue) / 10.0f, 1),
                  { scaled (16.0f) + (int) m - scaled (17.5f), (int) (y - (float) scaled (10.5f)),
                    scaled (44.5f), scaled (20.5f) },
                  Palette::white };
    return tag;
}

void VerticalRuler::paint (juce::Graphics& g)
{
    for (const auto& label : getScaleLabels())
        drawLabel (g, label, juce::Justification::centredRight, labelFontSize * scale);

    if (crosshairVisible)
        if (const auto tag = getReadoutTag())
            drawTag (g, *tag, juce::Justification::centredRight);
}
