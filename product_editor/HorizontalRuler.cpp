/*
 * Draws the frequency scale labels and the crosshair's frequency tag. Both are placed through
 * getAxes, and the tag is greyed when it lies above the Nyquist frequency.
 */
#include "product_editor/HorizontalRuler.h"

#include "skins/Palette.h"

namespace
{
    constexpr float scaleFrequencies[] = { 10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f };

    // 255 x 0.45454544, truncated: the readout beyond the Nyquist frequency.
    const juce::Colour beyondNyquistColour { 0xff737373u };
}

juce::String HorizontalRuler::scaleText (float frequency)
{
    // Rounds to whole kilohertz: 1500 Hz gives "2k". 999.6 Hz stays in the hertz branch and gives
    // "1000".
    if (frequency >= 1000.0f)
        return juce::String ((int) (frequency / 1000.0f + 0.5f)) + "k";

    return juce::String ((int) (frequency + 0.5f));
}

juce::String HorizontalRuler::readoutText (float frequency)
{
    // 1500 Hz gives "1.5k"; values below 1000 Hz are rounded to whole hertz, as on the scale.
    if (frequency >= 1000.0f)
        return juce::String (frequency / 1000.0f, 1) + "k";

    return juce::String ((int) (frequency + 0.5f));
}

std::vector<Ruler::Label> HorizontalRuler::getScaleLabels() const
{
    const auto axes = getAxes();
    const auto m = scaled (0.5f);
    std::vector<Label> labels;

    for (auto frequency : scaleFrequencies)
    {
        // Snaps to a pixel centre: an x of 123.7 becomes 122.5, so the label box starts at 122 + m
        // − 20.5 scaled.
        const auto x = (float) (int) axes.xOf (frequency) - 0.5f;

        // Labels within 30.5 scaled pixels of the right edge are dropped.
        if (x < (float) (getWidth() - scaled (30.5f)))
            labels.push_back ({ scaleText (frequency),
                                { (int) x + m - scaled (20.5f), m, scaled (40.5f), scaled (22.5f) },
                                labelColour() });
    }

    return labels;
}

Ruler::Tag HorizontalRuler::getReadoutTag() const
{
    const auto s = scale;
    const auto m = scaled (0.5f);
    // The clamp keeps the 40-wide tag body inside the left edge: at scale 1 its left side is never
    // less than 14 + m.
    const auto x = juce::jmax (getAxes().xOf (crosshairValue), 34.0f * s);
    const auto tipX = x + (float) m;

    Tag tag;
    tag.body = { tipX - 20.0f * s, 4.0f * s + (float) m, 40.0f * s, 20.0f * s };
    tag.pointer.addTriangle (tipX, (float) m, tipX - 5.0f * s, 5.0f * s, tipX + 5.0f * s, 5.0f * s);
    tag.label = { readoutText (crosshairValue),
                  { (int) x + m - scaled (20.5f), scaled (2.5f) + m, scaled (40.5f), scaled (22.5f) },
                  crosshairValue > nyquist ? beyondNyquistColour : Palette::white };
    return tag;
}

void HorizontalRuler::paint (juce::Graphics& g)
{
    for (const auto& label : getScaleLabels())
        drawLabel (g, label, juce::Justification::centred, labelFontSize * scale);

    // The tag is drawn after the labels, so it covers any label it overlaps.
    if (crosshairVisible)
        drawTag (g, getReadoutTag(), juce::Justification::centred);
}
