/*
 * Paints the logo: a path mark fitted into a box above two centred names, each drawn over an
 * offset shadow. Every position comes from scaled constants, and the baselines are measured up
 * from the component's bottom edge.
 */
#include "product_editor/Logo.h"

#include "editor/FontMakers.h"

namespace
{
    const juce::Colour markColour { 0xe0f0f0f0u };
    const juce::Colour makerColour { 0xe0707070u };
    const juce::Colour shadowColour { 0x50000000u };

    void drawWithShadow (juce::Graphics& g, const juce::String& text, int centreX, int baseline, juce::Colour colour)
    {
        g.setColour (shadowColour);
        // The shadow is offset by a fixed pixel, whatever the scale.
        g.drawSingleLineText (text, centreX + 1, baseline + 1, juce::Justification::horizontallyCentred);
        g.setColour (colour);
        g.drawSingleLineText (text, centreX, baseline, juce::Justification::horizontallyCentred);
    }
}

Logo::Logo()
{
    setBufferedToImage (true);
    setInterceptsMouseClicks (false, false);
}

juce::Path Logo::createMark()
{
    // Two overlapping discs, left and right, with their common part cut out:
    // what the product keeps of a stereo signal and what it takes away.
    juce::Path mark;
    mark.addEllipse (0.0f, 0.0f, 2.0f, 2.0f);
    mark.addEllipse (1.25f, 0.0f, 2.0f, 2.0f);
    // Even-odd filling is what leaves the overlap empty: that area lies inside both ellipses.
    mark.setUsingNonZeroWinding (false);
    return mark;
}

juce::Rectangle<int> Logo::getMarkArea() const
{
    const auto centreX = getCentreX();
    const auto baseline = getMakerBaseline();
    // The box is centred on the names' x and ends 20 scaled pixels above the maker baseline.
    return { centreX - scaled (40.5f), baseline - scaled (69.5f), scaled (80.5f), scaled (49.5f) };
}

void Logo::paint (juce::Graphics& g)
{
    auto mark = createMark();
    // The mark is 3.25 by 2 units, close to the box's shape of 80.5 by 49.5 at scale 1, so it
    // fills nearly all of the box.
    mark.applyTransform (mark.getTransformToScaleToFit (getMarkArea().toFloat(), true));
    g.setColour (markColour);
    g.fillPath (mark);

    g.setFont (makeRegularFont (31.8f * scale));
    drawWithShadow (g, productName, getCentreX(), getProductBaseline(), markColour);

    g.setFont (makeSemiBoldFont (17.04f * scale));
    drawWithShadow (g, makerName, getCentreX(), getMakerBaseline(), makerColour);
}
