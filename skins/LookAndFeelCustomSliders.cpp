/*
 * Draws the skin's rotary knobs and linear sliders, builds their value text boxes and lays out
 * each slider with its box. drawRotaryKnob stacks a shaded disc, highlight rings, a 280-degree
 * track, a glowing value arc, a short thumb at the value and the slider's name. Its ArcOrigin
 * argument sets where the value arc starts. getSliderLayout indents a linear track by
 * getSliderThumbRadius so that a thumb at either end stays in bounds. Bar styles, which
 * drawLinearSlider leaves undrawn, get a text box over their whole bounds.
 */
#include "skins/LookAndFeelCustom.h"

#include "skins/Palette.h"

#include "editor/FontMakers.h"

namespace
{
    // Angles count clockwise from twelve o'clock, as Path::addPieSegment takes them, so the track
    // sweeps 280 degrees and leaves an 80-degree gap at the bottom.
    constexpr float trackEnd = 140.0f;   // degrees either side of twelve o'clock

    float radians (float degrees)
    {
        return degrees * 0.017453292f;
    }

    // innerProportion is the hole's share of the area's size: 0 fills a pie slice, and 0.9 leaves
    // a band a twentieth of the width on each side.
    void fillRingSegment (juce::Graphics& g, juce::Rectangle<float> area, float fromDegrees, float toDegrees,
                          float innerProportion)
    {
        juce::Path segment;
        segment.addPieSegment (area, radians (fromDegrees), radians (toDegrees), innerProportion);
        g.fillPath (segment);
    }

    /** A radial glow, clear up to a stop and the colour at a given alpha at the area's corner. */
    juce::ColourGradient makeGlow (juce::Colour colour, juce::Rectangle<float> area, float clearUntil, float alpha)
    {
        juce::ColourGradient glow (colour.withMultipliedAlpha (0.0f), area.getCentre(),
                                   colour.withMultipliedAlpha (alpha), area.getBottomRight(), true);
        // The extra stop keeps the centre clear out to clearUntil of the centre-to-corner
        // distance. For a square area, 0.545 of that distance is about 0.77 of the circle's
        // radius, so only the outer part of a ring shows the glow.
        glow.addColour (clearUntil, colour.withMultipliedAlpha (0.0f));
        return glow;
    }

    bool isBar (juce::Slider::SliderStyle style)
    {
        // Only the two bar styles count: drawLinearSlider draws nothing for them, and
        // getSliderLayout gives them the whole bounds.
        return style == juce::Slider::LinearBar || style == juce::Slider::LinearBarVertical;
    }
}

void drawKnobRing (juce::Graphics& g, juce::Rectangle<float> area, float thickness, float gradientLength)
{
    // An empty area would make the proportion below divide by a zero width.
    if (area.isEmpty())
        return;

    const auto width = area.getWidth();

    juce::Path ring;
    // The hole is 2 × thickness narrower than the area, which leaves a band thickness pixels wide:
    // width 100 with thickness 3 gives 0.94.
    ring.addPieSegment (area, 0.0f, 6.2831855f, 1.0f - 2.0f * thickness / width);

    // The gradient runs straight down from y 0 to gradientLength × width in the context's
    // coordinates, not the area's, and goes from more opaque to fainter white. Width 100 at 0.65
    // fades over 65 pixels.
    g.setGradientFill ({ juce::Colour (0x28ffffffu), width / 2.0f, 0.0f,
                         juce::Colour (0x05ffffffu), width / 2.0f, gradientLength * width, false });
    g.fillPath (ring);
}

void LookAndFeelCustom::drawRotaryKnob (juce::Graphics& g, int x, int y, int width, int height,
                                        juce::Slider& slider, ArcOrigin arcOrigin)
{
    const auto s = scale;
    const auto margin = scaledPixels (4.5f);
    const juce::Rectangle<int> box (x + margin, y + margin,
                                    juce::jmax (0, width - 2 * margin), juce::jmax (0, height - 2 * margin));

    // No room for a knob: nothing to draw, and the knob unit would divide by zero.
    if (box.isEmpty())
        return;

    const auto boxF = box.toFloat();
    const auto boxW = boxF.getWidth();
    // unit rescales proportions designed for a 100-pixel-wide knob at scale 1: width 200 at scale
    // 1 gives 0.5.
    const auto unit = 100.0f * s / (float) width;
    // Because boxW is close to width, boxW × unit stays near 100 × scale, so inset (f) is about f
    // × 64 × scale pixels whatever the knob's size. For example, inset (0.08) is roughly 5 pixels
    // at scale 1.
    const auto inset = [&] (float factor) { return factor * boxW * 0.64f * unit; };

    const auto fillColour = slider.findColour (juce::Slider::rotarySliderFillColourId);
    const auto outlineColour = slider.findColour (juce::Slider::rotarySliderOutlineColourId);

    const auto disc = boxF.reduced (inset (0.08f));
    g.setGradientFill ({ juce::Colour (0x1a80848au), boxF.getX(), boxF.getY() + 0.65f * boxF.getHeight(),
                         juce::Colour (0x4c80848au), boxF.getX(), boxF.getY(), false });
    g.fillEllipse (disc);

    drawKnobRing (g, boxF.reduced (inset (0.085f)), 3.0f, 0.65f);
    drawKnobRing (g, boxF.reduced (inset (0.11f)), 1.0f, 0.95f);

    // The track band is about 0.035 × boxW × unit, some 3.5 pixels at scale 1, and every arc below
    // reuses it.
    const auto trackInner = 1.0f - 0.07f * unit;
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    fillRingSegment (g, boxF, -trackEnd, trackEnd, trackInner);

    // The slider's own range and skew give the position along the track.
    const auto position = juce::jlimit (0.0f, 1.0f, (float) slider.valueToProportionOfLength (slider.getValue()));
    // Position 0 maps to -140 degrees, 0.5 to 0 and 1 to 140.
    const auto valueAngle = -trackEnd + 2.0f * trackEnd * position;
    // The thumb's angular half-width shrinks as the knob grows, so its length along the rim stays
    // near 2.8 × scale pixels on each side: boxW 100 at scale 1 gives 3.2 degrees.
    const auto thumbHalfWidth = 320.0f * s / boxW;
    const auto thumbStart = juce::jmax (valueAngle - thumbHalfWidth, -trackEnd);
    const auto thumbEnd = juce::jmin (valueAngle + thumbHalfWidth, trackEnd);

    auto arcStart = -trackEnd, arcEnd = thumbStart;

    if (arcOrigin == ArcOrigin::top)
    {
        arcStart = 0.0f;
        // From the top, the arc runs toward the thumb's near edge. Position 0.25 gives a thumb
        // from about -73 to -67 degrees and an arc from 0 to -67. A thumb straddling 0 leaves no
        // arc.
        arcEnd = (thumbStart < 0.0f && thumbEnd > 0.0f) ? 0.0f
                                                        : (thumbEnd < 0.0f ? thumbEnd : thumbStart);
    }

    const auto glowInset = (int) inset (0.1f);
    const auto glowBox = boxF.reduced ((float) glowInset);
    const auto glowInner = 1.0f - 0.05f * unit;

    // Equal ends mean no arc. This happens at position 0 with the track-start origin, where the
    // clamped thumb starts at -140.
    if (arcStart != arcEnd)
    {
        g.setColour (outlineColour);
        fillRingSegment (g, boxF, arcStart, arcEnd, trackInner);

        g.setGradientFill (makeGlow (outlineColour, glowBox, 0.545f, 0.72f));
        fillRingSegment (g, glowBox, arcStart, arcEnd, glowInner);
    }

    g.setColour (fillColour);
    fillRingSegment (g, boxF, thumbStart, thumbEnd, trackInner);

    g.setGradientFill (makeGlow (fillColour, glowBox, 0.538f, 0.9f));
    fillRingSegment (g, glowBox, thumbStart, thumbEnd, glowInner);

    drawKnobRing (g, boxF, 0.8f * s, 0.65f);

    const auto name = slider.getName();
    auto lift = scaledPixels (7.5f);

    if (name.containsChar ('\n'))
        lift += scaledPixels (24.5f);

    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.setFont (makeBoldFont (17.0f * s));
    // x is the box's centre, since horizontallyCentred centres the text on it. The baseline sits
    // (lift - 0.5) × scale above the box's centre, truncated.
    g.drawSingleLineText (name, box.getX() + box.getWidth() / 2,
                          box.getY() + box.getHeight() / 2 + (int) ((0.5f - (float) lift) * s),
                          juce::Justification::horizontallyCentred);
}

void LookAndFeelCustom::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float, float, float, juce::Slider& slider)
{
    // The proportional position and angles that JUCE passes are ignored; drawRotaryKnob reads the
    // value from the slider.
    drawRotaryKnob (g, x, y, width, height, slider, ArcOrigin::trackStart);
}

void LookAndFeelCustom::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPos, float minSliderPos, float maxSliderPos,
                                          juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (isBar (style))
        return;

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
    drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

int LookAndFeelCustom::getSliderThumbRadius (juce::Slider&)
{
    return scaledPixels (8.5f);
}

juce::Label* LookAndFeelCustom::createSliderTextBox (juce::Slider& slider)
{
    auto* label = new juce::Label();
    label->setFont (makeSemiBoldFont (16.0f * scale));
    label->setJustificationType (juce::Justification::centred);

    const auto textColour = slider.findColour (juce::Label::textColourId);
    const auto boxColour = slider.findColour (juce::Slider::textBoxBackgroundColourId);
    const auto outlineColour = slider.findColour (juce::Slider::textBoxOutlineColourId);
    const auto isLinearBar = slider.getSliderStyle() == juce::Slider::LinearBar;

    label->setColour (juce::Label::textColourId, textColour);
    label->setColour (juce::Label::textWhenEditingColourId, textColour);
    label->setColour (juce::Label::backgroundWhenEditingColourId, Palette::nearBlack);
    label->setColour (juce::Label::backgroundColourId, isLinearBar ? juce::Colours::transparentBlack : boxColour);
    label->setColour (juce::Label::outlineColourId, outlineColour);
    label->setColour (juce::TextEditor::outlineColourId, outlineColour);
    label->setColour (juce::TextEditor::textColourId, Palette::white);
    label->setColour (juce::TextEditor::highlightedTextColourId, Palette::white);
    // 179 is the design's byte for alpha 0.7 (JUCE 7 would round it to 178).
    label->setColour (juce::TextEditor::backgroundColourId, boxColour.withAlpha ((juce::uint8) (isLinearBar ? 179 : 255)));

    label->setSize (scaledPixels (64.5f), scaledPixels (20.5f));
    return label;
}

juce::Slider::SliderLayout LookAndFeelCustom::getSliderLayout (juce::Slider& slider)
{
    const auto position = slider.getTextBoxPosition();
    const auto besideKnob = position == juce::Slider::TextBoxLeft || position == juce::Slider::TextBoxRight;
    const auto bounds = slider.getLocalBounds();
    const auto width = bounds.getWidth();
    const auto height = bounds.getHeight();

    // Beside the knob, at least 30 pixels stay for the slider, and the width is then capped at
    // 64.5 scaled pixels: a requested 80 on a 100-wide slider gives 70 before the cap.
    const auto boxWidth = juce::jmin (juce::jmax (0, juce::jmin (slider.getTextBoxWidth(), width - (besideKnob ? 30 : 0))),
                                      scaledPixels (64.5f));
    const auto boxHeight = juce::jmax (0, juce::jmin (slider.getTextBoxHeight(), height - (besideKnob ? 0 : 15)));

    juce::Slider::SliderLayout layout;
    layout.sliderBounds = bounds;

    if (isBar (slider.getSliderStyle()))
    {
        if (position != juce::Slider::NoTextBox)
            layout.textBoxBounds = bounds;

        layout.sliderBounds.reduce (1, 1);
        return layout;
    }

    // A box below the knob sits over the knob's lower part, which keeps the whole height.
    const auto boxTop = (int) (0.59f * (float) (height - boxHeight));

    // boxTop puts the box 59% of the way down the spare height, so height 100 with a 20-high box
    // gives row 47. Boxes on the left and right use it too.
    switch (position)
    {
        case juce::Slider::TextBoxLeft:
            layout.textBoxBounds = { 0, boxTop, boxWidth, boxHeight };
            layout.sliderBounds.removeFromLeft (boxWidth);
            break;
        case juce::Slider::TextBoxRight:
            layout.textBoxBounds = { width - boxWidth, boxTop, boxWidth, boxHeight };
            layout.sliderBounds.removeFromRight (boxWidth);
            break;
        case juce::Slider::TextBoxAbove:
            layout.textBoxBounds = { (width - boxWidth) / 2, 0, boxWidth, boxHeight };
            layout.sliderBounds.removeFromTop (boxHeight);
            break;
        case juce::Slider::TextBoxBelow:
            layout.textBoxBounds = { (width - boxWidth) / 2, boxTop, boxWidth, boxHeight };
            break;
        case juce::Slider::NoTextBox:
            break;
    }

    const auto thumbIndent = getSliderThumbRadius (slider);

    // Rotary styles are neither horizontal nor vertical, so they keep their full bounds.
    if (slider.isHorizontal())
        layout.sliderBounds.reduce (thumbIndent, 0);
    else if (slider.isVertical())
        layout.sliderBounds.reduce (0, thumbIndent);

    return layout;
}
