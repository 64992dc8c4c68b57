/*
 * Checks the frequency-magnitude display the product editor embeds. It tests how its three plot
 * layers are mapped and styled, and how its rulers, title and logo sit inside the plot. It also
 * tests how setRange, setScale, the dimming and analyser switches and the crosshair readouts
 * change them. The ProductDisplay fixture hands each test a display already ranged and sized. The
 * first test builds its own display to see the defaults before any setRange.
 */
#include "plot/MagnitudePlot.h"
#include "product_editor/FrequencyMagnitudeDisplay.h"
#include "skins/Palette.h"
#include "tests/plot/PlotLayerTestSupport.h"
#include "tests/support/GLPlotHarness.h"

#include <gtest/gtest.h>

using PlotLayerTestSupport::CountingListener;

namespace
{
    using Rect = juce::Rectangle<int>;

    /** The display as the product editor sets it up, 734 x 400 at scale 1. */
    struct ProductDisplay : ::testing::Test
    {
        ProductDisplay()
        {
            // The arguments run lowest level, highest level, lowest frequency, highest frequency,
            // as the ruler axes checked in SetRangeMovesRulersAndLayersOnlyWhenItChanges show:
            // yMin -160, yMax 10, xMin 6, xMax 2000.
            display.setRange (-160.0f, 10.0f, 6.0f, 2000.0f);
            display.setBounds (0, 0, 734, 400);
        }

        // The main curve first, then the input and output analyser layers; tests that treat the
        // main layer apart compare against &display.mainLayer.
        std::vector<PlotLayer*> layers()  { return { &display.mainLayer, &display.inputLayer, &display.outputLayer }; }

        FrequencyMagnitudeDisplay display;
    };

    // Flattens a mask into one string so that EXPECT_EQ compares all eight fade and margin fields
    // at once and a mismatch prints them all.
    std::string describe (const PlotLayer::Mask& m)
    {
        return juce::String::formatted ("fades %d %d %d %d margins %d %d %d %d", m.fadeLeft, m.fadeRight, m.fadeTop,
                                        m.fadeBottom, m.marginLeft, m.marginRight, m.marginTop, m.marginBottom)
            .toStdString();
    }
}

TEST (FrequencyMagnitudeDisplay, BuildsItsLayersForTheProductMapping)
{
    FrequencyMagnitudeDisplay display;
    auto& plot = display.getPlot();

    EXPECT_EQ (display.analyserLineColour.getARGB(), 0xffcce6ffu);
    EXPECT_EQ (display.analyserFillColour.getARGB(), 0x36cce6ffu);

    for (auto* layer : { &display.mainLayer, &display.inputLayer, &display.outputLayer })
    {
        // Levels from 10 dB at the top edge down to the range's bottom.
        EXPECT_FALSE (layer->isCentred());
        EXPECT_TRUE (layer->isInverted());
        // Before any setRange the layers hold their defaults: floor -180 and a span of 2 to 1000.
        EXPECT_EQ (layer->getYOffset(), -10.0f);
        EXPECT_EQ (layer->getYMin(), -180.0f);
        EXPECT_EQ (layer->getXMin(), 2.0f);
        EXPECT_EQ (layer->getXMax(), 1000.0f);
        EXPECT_EQ (layer->slopeMethod, SplineCurve::monotone);
        EXPECT_TRUE (layer->splineInterpolation);
        // A layer is a child of the plot only when the plot draws with OpenGL, so this check holds
        // on either drawing path.
        EXPECT_EQ (layer->isAttachedToPlot(), plot.isDrawnWithOpenGL());
        // Only the two analyser layers fill under their curve, though all three carry the same
        // fill colour.
        EXPECT_EQ (layer->getStyle().fillEnabled, layer != &display.mainLayer);
        EXPECT_EQ (layer->getStyle().fillColour, display.analyserFillColour);
    }

    EXPECT_TRUE (display.mainLayer.enabled);
    EXPECT_TRUE (display.inputLayer.enabled);
    EXPECT_FALSE (display.outputLayer.enabled);

    // Clicks pass through the display and the plot to the editor.
    bool self = true, children = false;
    // self starts true and children false, the opposite of what is expected, so the test fails if
    // the call leaves either untouched.
    display.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
    plot.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);

    // Rulers, title and logo lie over the plot's frame, in this order.
    ASSERT_EQ (display.getNumChildComponents(), 1);
    // The plot is the display's only child; the overlays are children of the plot.
    EXPECT_EQ (display.getChildComponent (0), &plot);

    // Starts below every valid index, so the first overlay must have index 0 or more, which
    // getIndexOfChildComponent gives only for a child of the plot; each next one must lie above
    // the one before.
    int previous = -1;

    for (auto* child : std::initializer_list<juce::Component*> { &display.horizontalRuler, &display.verticalRuler,
                                                                &display.correlationRuler, &display.correlationTitle,
                                                                &display.logo })
    {
        const auto index = plot.getIndexOfChildComponent (child);
        EXPECT_GT (index, previous);
        EXPECT_TRUE (child->isVisible());
        child->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self || children);
        previous = index;
    }
}

TEST_F (ProductDisplay, SetRangeMovesRulersAndLayersOnlyWhenItChanges)
{
    for (auto* ruler : { (Ruler*) &display.horizontalRuler, (Ruler*) &display.verticalRuler })
    {
        const auto axes = ruler->getAxes();
        EXPECT_EQ (axes.xMin, 6.0f);
        EXPECT_EQ (axes.xMax, 2000.0f);
        EXPECT_EQ (axes.yMin, -160.0f);
        EXPECT_EQ (axes.yMax, 10.0f);
    }

    for (auto* layer : layers())
    {
        EXPECT_EQ (layer->getYMin(), -160.0f);
        EXPECT_EQ (layer->getXMin(), 6.0f);
        EXPECT_EQ (layer->getXMax(), 2000.0f);
    }

    const std::vector<double> x { 10.0, 100.0, 1000.0 }, y { -20.0, -30.0, -40.0 };
    // Gives the main layer points so that a range change has a curve to regenerate.
    display.mainLayer.setValues (x.data(), y.data(), 3);

    // Drains the notifications from setValues before the listener is added, so it counts only what
    // setRange causes.
    PlotLayerTestSupport::runPostedMessages();
    CountingListener listener;
    display.mainLayer.addListener (&listener);

    // A layer drawn in software tells its listeners through the message loop.
    display.setRange (-160.0f, 10.0f, 6.0f, 2000.0f);
    PlotLayerTestSupport::runPostedMessages();
    EXPECT_EQ (listener.valuesChanged, 0) << "an unchanged range regenerates nothing";

    // Every bound changes here, yet the listener must see exactly one regeneration.
    display.setRange (-120.0f, 10.0f, 10.0f, 4000.0f);
    PlotLayerTestSupport::runPostedMessages();
    EXPECT_EQ (listener.valuesChanged, 1);
    EXPECT_EQ (display.horizontalRuler.getAxes().xMax, 4000.0f);
    EXPECT_EQ (display.verticalRuler.getAxes().yMin, -120.0f);

    display.mainLayer.removeListener (&listener);
}

TEST_F (ProductDisplay, LaysOutChildrenLayersAndMasksAtEachScale)
{
    struct Case
    {
        float scale;
        Rect logo, horizontalRuler, verticalRuler, correlationRuler, correlationTitle;
        PlotLayer::Mask mainMask, spectrumMask;
    };

    // Each mask value at 1.25 is the scale-1 value times 1.25 with halves rounded up: 50 gives
    // 62.5 and so 63, and 154 gives 192.5 and so 193. The logo's bottom stays on the plot's
    // 400-pixel bottom edge, since 252 + 148 and 215 + 185 both make 400.
    for (const auto& c : { Case { 1.0f, { 2, 252, 150, 148 }, { 0, 244, 734, 24 }, { 4, 0, 52, 400 },
                                  { 668, 13, 72, 222 }, { 656, 244, 60, 24 },
                                  { 100, 100, 0, 50, 26, 26, 0, 154 }, { 60, 100, 0, 50, 36, 36, 0, 154 } },
                           Case { 1.25f, { 3, 215, 188, 185 }, { 0, 205, 734, 30 }, { 5, 0, 65, 400 },
                                  { 651, 10, 90, 189 }, { 636, 205, 75, 30 },
                                  { 125, 125, 0, 63, 33, 33, 0, 193 }, { 75, 125, 0, 63, 45, 45, 0, 193 } } })
    {
        SCOPED_TRACE (c.scale);
        display.setScale (c.scale);

        // The plot and every layer keep the display's full 734 x 400 at each scale; only the
        // overlays and masks change.
        EXPECT_EQ (display.getPlot().getBounds(), Rect (0, 0, 734, 400));
        EXPECT_EQ (display.logo.getBounds(), c.logo);
        EXPECT_EQ (display.horizontalRuler.getBounds(), c.horizontalRuler);
        EXPECT_EQ (display.verticalRuler.getBounds(), c.verticalRuler);
        EXPECT_EQ (display.correlationRuler.getBounds(), c.correlationRuler);
        EXPECT_EQ (display.correlationTitle.getBounds(), c.correlationTitle);

        for (auto* child : std::initializer_list<ScalableComponent*> { &display, &display.horizontalRuler,
                                                                      &display.verticalRuler, &display.correlationRuler,
                                                                      &display.correlationTitle, &display.logo })
            EXPECT_EQ (child->getScale(), c.scale);

        for (auto* layer : layers())
        {
            EXPECT_EQ (layer->getBounds(), Rect (0, 0, 734, 400));
            EXPECT_EQ (describe (layer->getMask()),
                       describe (layer == &display.mainLayer ? c.mainMask : c.spectrumMask));
            // The main stroke is 1.25 and the analyser stroke 0.9 at scale 1, so 1.5625 and 1.125
            // at 1.25.
            EXPECT_FLOAT_EQ (layer->getStyle().strokeThickness,
                             (layer == &display.mainLayer ? 1.25f : 0.9f) * c.scale);
        }

        EXPECT_EQ (display.mainLayer.getStyle().strokeColour, Palette::accentBlue);
        EXPECT_EQ (display.inputLayer.getStyle().strokeColour, display.analyserLineColour);
    }
}

TEST_F (ProductDisplay, DimmingAndAnalyserSwitchesSetTheLayersOpacity)
{
    struct Case { bool dimmed, showInput, showOutput; float main, input, output; };

    // Dimming brings every shown layer to 0.4. A switched-off analyser stays at 0 whether dimmed
    // or not, and in none of these cases do the switches hide the main curve.
    for (const auto& c : { Case { false, true, false, 1.0f, 1.0f, 0.0f },
                           Case { false, false, true, 1.0f, 0.0f, 1.0f },
                           Case { true, true, true, 0.4f, 0.4f, 0.4f },
                           Case { true, false, false, 0.4f, 0.0f, 0.0f } })
    {
        display.dimmed = c.dimmed;
        display.showInputAnalyser = c.showInput;
        display.showOutputAnalyser = c.showOutput;
        // The flags are set as plain fields and take effect through updateLayerStyles.
        display.updateLayerStyles();

        EXPECT_EQ (display.mainLayer.getOpacity(), c.main);
        EXPECT_EQ (display.inputLayer.getOpacity(), c.input);
        EXPECT_EQ (display.outputLayer.getOpacity(), c.output);
    }
}

TEST_F (ProductDisplay, ReadoutsSpanThePlotsWidthAndTheDisplaysHeight)
{
    // The display sits in a wider editor: the readout follows the plot alone.
    juce::Component editor;
    editor.setBounds (0, 0, 1000, 500);
    editor.addAndMakeVisible (display);
    // Placed 29 down in a wider parent, so a readout computed from the parent's width or position
    // would miss these values.
    display.setBounds (0, 29, 734, 400);

    struct Case { juce::Point<float> position; float frequency, level; };

    // Positions are in the display's coordinates. The centre's frequency is the geometric mean,
    // sqrt(6 x 2000) = 109.5445, so the frequency axis is logarithmic. The centre's level is the
    // plain mean, (10 - 160) / 2 = -75, so the level axis is linear.
    for (const auto& c : { Case { { 0.0f, 0.0f }, 6.0f, 10.0f },
                           Case { { 367.0f, 200.0f }, 109.5445f, -75.0f },
                           Case { { 734.0f, 400.0f }, 2000.0f, -160.0f },
                           Case { { 900.0f, -30.0f }, 2000.0f, 10.0f },     // held at the range's ends
                           Case { { -5.0f, 450.0f }, 6.0f, -160.0f } })
    {
        display.updateCrosshairReadouts (c.position, true);
        // Frequency is checked to within 0.1 percent of itself, level to within 0.001 dB.
        EXPECT_NEAR (display.horizontalRuler.getCrosshairValue(), c.frequency, 1.0e-3f * c.frequency);
        EXPECT_NEAR (display.verticalRuler.getCrosshairValue(), c.level, 1.0e-3f);
        EXPECT_TRUE (display.horizontalRuler.isCrosshairVisible());
        EXPECT_TRUE (display.verticalRuler.isCrosshairVisible());
    }

    display.updateCrosshairReadouts ({ 100.0f, 100.0f }, false);
    EXPECT_FALSE (display.horizontalRuler.isCrosshairVisible());
    EXPECT_FALSE (display.verticalRuler.isCrosshairVisible());

    // The display belongs to the fixture and outlives this local parent, so it is detached first.
    editor.removeChildComponent (&display);
}
