/*
 * Unit tests for PlotLayer, which turns a set of points into one value per pixel column of its
 * width and notifies listeners when those values or its mask change. Most tests share
 * LayerFixture: a 100 by 200 layer mapped so y 0 sits at the bottom edge and 100 at the top, over
 * 10 Hz to 1 kHz, with a CountingListener and a ColumnGrid of points placed on the column edges. A
 * layer marked by setAttachedToPlot notifies its listeners during the call, while an unattached
 * one posts its notifications, so tests on unattached layers call runPostedMessages before
 * counting. Data goes in through setValues, which returns false and leaves the layer as it was
 * when it refuses the points.
 */
#include "plot/PlotLayer.h"
#include "tests/plot/PlotLayerTestSupport.h"

#include <gtest/gtest.h>

using namespace PlotLayerTestSupport;

namespace
{
    // 101 points, one at the left edge of each column of a 100-column layer
    // over 10 Hz to 1 kHz, and one at the right edge; y counts the points.
    struct ColumnGrid
    {
        // logGrid spaces the 101 points evenly in ln x, so point i lies at fraction i/100 of the
        // log axis: the left edge of column i in a 100-column layer, with point 100 on the right
        // edge.
        std::vector<double> x = logGrid (10.0, 1000.0, 101);
        std::vector<double> y;

        ColumnGrid()
        {
            // y = i, so in nearest mode column c should read exactly c, which the fixture's
            // mapping over 0 to 100 puts at pixel 200 - 2c.
            for (size_t i = 0; i < x.size(); ++i)
                y.push_back ((double) i);
        }

        // count lets a test hand over fewer than the 101 points; the result is setValues's accept
        // flag.
        bool applyTo (PlotLayer& layer, int count = 101) const
        {
            return layer.setValues (x.data(), y.data(), count);
        }
    };

    struct LayerFixture : ::testing::Test
    {
        LayerFixture()
        {
            // A width of 100 gives 100 columns, since widths up to 1024 keep one column per pixel.
            layer.setBounds (0, 0, 100, 200);
            // yMin 0 at the bottom edge and yMax 100 at the top, so one y unit spans 2 pixels.
            useProductMapping (layer, 0.0f, 100.0f, 10.0f, 1000.0f);
            layer.addListener (&listener);
        }

        void attach()
        {
            // After this the layer notifies listeners during the call and raises valuesPending, as
            // the attached-layer tests check.
            layer.setAttachedToPlot();
        }

        PlotLayer layer;
        CountingListener listener;
        ColumnGrid grid;
    };
}

TEST (PlotLayerMapping, ValuesToPixels)
{
    // Each case sets the mapping flags and range on a 200-pixel-high layer, then checks where one
    // value lands.
    struct Case { bool centred, inverted; float yOffset, yMin, yMax, value, pixel; };

    // In the product mapping 170 y units span 200 pixels with yMax at 0, so -75 lies 85 units down
    // and lands at 100, and -245 lies 255 units down and lands at 300, past the bottom edge. In
    // the other cases 24 units span 200 pixels, so 6 is a quarter of the span and lands at 50.
    const Case cases[] =
    {
        { true,  true,  0.0f,   -12.0f, 12.0f,  0.0f,    -100.0f },  // defaults: -yOffset maps to -H/2
        { true,  true,  3.0f,   -12.0f, 12.0f,  -3.0f,   -100.0f },
        { true,  true,  0.0f,   -12.0f, 12.0f,  12.0f,   0.0f },
        { false, true,  -10.0f, -160.0f, 10.0f, 10.0f,   0.0f },     // the product's mapping
        { false, true,  -10.0f, -160.0f, 10.0f, -160.0f, 200.0f },
        { false, true,  -10.0f, -160.0f, 10.0f, -75.0f,  100.0f },
        { false, true,  -10.0f, -160.0f, 10.0f, -245.0f, 300.0f },   // not clamped
        { true,  false, 0.0f,   -12.0f, 12.0f,  6.0f,    50.0f },
        { false, false, 0.0f,   -12.0f, 12.0f,  6.0f,    50.0f },
    };

    for (const auto& c : cases)
    {
        // A fresh layer for each case so no setting carries over.
        PlotLayer layer;
        layer.setBounds (0, 0, 100, 200);
        layer.setCentred (c.centred);
        layer.setInverted (c.inverted);
        layer.setYOffset (c.yOffset);
        layer.setRange (c.yMin, c.yMax, 10.0f, 1000.0f);
        EXPECT_NEAR (layer.valueToPixel (c.value), c.pixel, 1.0e-3f) << c.value;
    }
}

TEST (PlotLayerMapping, OpacityFollowsEnabledAndDimmed)
{
    struct Case { bool enabled, dimmed; float opacity; };

    // A disabled layer is invisible whether dimmed or not; dimming only takes an enabled layer
    // down to 0.4.
    for (const auto& c : { Case { false, false, 0.0f }, Case { false, true, 0.0f },
                           Case { true, true, 0.4f },   Case { true, false, 1.0f } })
    {
        PlotLayer layer;
        layer.enabled = c.enabled;
        layer.setDimmed (c.dimmed);
        EXPECT_FLOAT_EQ (layer.getOpacity(), c.opacity);
    }
}

TEST (PlotLayerMapping, InvalidRangesAreIgnored)
{
    PlotLayer layer;
    // A valid range first, so each refused one below can be checked against it.
    layer.setRange (-20.0f, 5.0f, 20.0f, 2000.0f);

    // Each range is refused for one reason: yMin equal to yMax, xMin 0 which has no logarithm,
    // xMin above xMax, and a NaN yMax.
    for (const auto& range : { std::array<float, 4> { 5.0f, 5.0f, 20.0f, 2000.0f },
                               std::array<float, 4> { -20.0f, 5.0f, 0.0f, 2000.0f },
                               std::array<float, 4> { -20.0f, 5.0f, 2000.0f, 20.0f },
                               std::array<float, 4> { -20.0f, std::numeric_limits<float>::quiet_NaN(), 20.0f, 2000.0f } })
    {
        layer.setRange (range[0], range[1], range[2], range[3]);
        EXPECT_EQ (layer.getYMin(), -20.0f);
        EXPECT_EQ (layer.getYMax(), 5.0f);
        EXPECT_EQ (layer.getXMin(), 20.0f);
        EXPECT_EQ (layer.getXMax(), 2000.0f);
        // The cached ln xMin must stay with the old range too.
        EXPECT_FLOAT_EQ (layer.getLogXMin(), std::log (20.0f));
    }
}

TEST_F (LayerFixture, ColumnsStandForTheirLeftEdgeOnALogarithmicAxis)
{
    struct Case { bool spline; int column; float value; float tolerance; };

    // Nearest mode gives the point at each column's edge; spline mode the
    // peak within +-0.4 column of a rising line.
    const Case cases[] =
    {
        { false, 0, 0.0f, 1.0e-4f },  { false, 50, 50.0f, 1.0e-4f },  { false, 99, 99.0f, 1.0e-4f },
        { true,  0, 0.4f, 0.02f },    { true,  50, 50.4f, 0.02f },    { true,  99, 99.4f, 0.02f },
    };

    for (const auto& c : cases)
    {
        // The grid is applied again after each mode change so the pixel values are built with that
        // mode.
        layer.splineInterpolation = c.spline;
        ASSERT_TRUE (grid.applyTo (layer));
        ASSERT_EQ (layer.getPixelValues().size(), 100u);
        // Tolerances are in y units; at 2 pixels per unit they are doubled to compare pixels.
        EXPECT_NEAR (layer.getPixelValues()[(size_t) c.column], layer.valueToPixel (c.value), c.tolerance * 2.0f)
            << (c.spline ? "spline, column " : "nearest, column ") << c.column;
    }
}

TEST_F (LayerFixture, ColumnsOutsideTheDataRepeatTheEndPointOrShowTheBottom)
{
    // Data from 20 Hz to 100 Hz only: columns 15 to 49.
    const auto x = logGrid (20.0, 100.0, 8);
    // Column c starts at 10 * 100^(c / 100) Hz: 20 Hz sits at 15.05 columns and 100 Hz at exactly
    // 50, hence columns 15 to 49.
    const std::vector<double> y { 30, 31, 32, 33, 34, 35, 36, 37 };

    layer.splineInterpolation = false;
    ASSERT_TRUE (layer.setValues (x.data(), y.data(), 8));
    // In nearest mode, columns left of the data repeat the first y, 30, and columns right of it
    // repeat the last, 37.
    EXPECT_NEAR (layer.getPixelValues()[0], layer.valueToPixel (30.0f), 1.0e-3f);
    EXPECT_NEAR (layer.getPixelValues()[99], layer.valueToPixel (37.0f), 1.0e-3f);

    layer.splineInterpolation = true;
    // update(false) rebuilds the pixel values so the new mode takes effect.
    layer.update (false);
    // In spline mode, columns past the last point show yMin, the bottom edge at pixel 200.
    EXPECT_NEAR (layer.getPixelValues()[60], layer.valueToPixel (layer.getYMin()), 1.0e-3f);
    EXPECT_NEAR (layer.getPixelValues()[99], 200.0f, 1.0e-3f);
    // Before the first point the first cubic goes on: below 30 as the line falls to the left.
    EXPECT_GT (layer.getPixelValues()[5], layer.valueToPixel (30.0f));
}

TEST_F (LayerFixture, ANarrowPeakKeepsItsHeight)
{
    // One point at 0 dB, a tenth of a column right of column 40's edge, between
    // points two columns away on either side at the bottom.
    const auto columnX = [] (double column) { return 10.0 * std::pow (100.0, column / 100.0); };
    // columnX gives the frequency at a fractional column, so 40.1 is a tenth of a column into
    // column 40 and the bottom points sit two columns away on either side.
    const std::vector<double> x { 10.0, columnX (38.1), columnX (40.1), columnX (42.1), 1000.0 };
    const std::vector<double> y { -100.0, -100.0, 0.0, -100.0, -100.0 };

    // Monotone slopes keep the cubics between the bottom points and the peak from rising above 0
    // dB.
    layer.slopeMethod = SplineCurve::monotone;
    // A taller range, -100 to 10, so the bottom points fit: pixel = (10 - y) * 200 / 110, with
    // larger pixels lower on screen.
    useProductMapping (layer, -100.0f, 10.0f, 10.0f, 1000.0f);
    ASSERT_TRUE (layer.setValues (x.data(), y.data(), 5));

    // Column 40 must reach the full 0 dB even though the point lies inside the column rather than
    // on its edge.
    EXPECT_NEAR (layer.getPixelValues()[40], layer.valueToPixel (0.0f), 1.0e-3f);
    // A pixel greater than that of -1 dB is lower on screen, so the neighbouring columns stay
    // below -1 dB and the peak does not widen.
    EXPECT_GT (layer.getPixelValues()[39], layer.valueToPixel (-1.0f));
    EXPECT_GT (layer.getPixelValues()[41], layer.valueToPixel (-1.0f));
}

TEST_F (LayerFixture, AttachedLayersHaveAtMost1024Columns)
{
    struct Case { int width; bool attached; size_t columns; };

    // An attached layer caps its column count at 1024; an unattached one keeps one column per
    // pixel even at 1500.
    for (const auto& c : { Case { 1500, true, 1024 }, Case { 1500, false, 1500 },
                           Case { 800, true, 800 },   Case { 1024, true, 1024 } })
    {
        PlotLayer sized;
        sized.setBounds (0, 0, c.width, 200);
        useProductMapping (sized, 0.0f, 100.0f, 10.0f, 1000.0f);
        sized.splineInterpolation = false;

        if (c.attached)
            sized.setAttachedToPlot();

        ASSERT_TRUE (grid.applyTo (sized));
        ASSERT_EQ (sized.getPixelValues().size(), c.columns) << c.width;

        // The columns cover the whole x range whatever their count.
        const auto lastColumnEdge = 100.0f * (float) (c.columns - 1) / (float) c.columns;
        // Column j starts at grid index 100 * j / columns; with 1024 columns the last one starts
        // at about 99.9, so nearest mode reads point 100.
        EXPECT_NEAR (sized.getPixelValues().back(), sized.valueToPixel (std::round (lastColumnEdge)), 1.0e-3f) << c.width;
    }
}

TEST_F (LayerFixture, RefusedDataChangeNothingAndNotifyNobody)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto x = logGrid (10.0, 1000.0, 4);
    const std::vector<double> y { 10.0, 20.0, 30.0, 40.0 };

    struct Case { const char* what; std::vector<double> x, y; };

    // Each case is refused for one reason. The NaN-y and y-limit cases use x values different from
    // the accepted ones, so the refusal cannot come from repeating x. The limits match those
    // SplineCurveTest checks: |y| below 200000 and x below 1e7.
    const Case cases[] =
    {
        { "x at 0",            { 0.0, 100.0, 200.0, 1000.0 },  y },
        { "negative x",        { -5.0, 100.0, 200.0, 1000.0 }, y },
        { "repeated x",        { 10.0, 100.0, 100.0, 1000.0 }, y },
        { "falling x",         { 10.0, 200.0, 100.0, 1000.0 }, y },
        { "NaN x",             { 10.0, nan, 200.0, 1000.0 },   y },
        { "NaN y, new x",      { 20.0, 100.0, 200.0, 900.0 },  { 10.0, nan, 30.0, 40.0 } },
        { "y at the limit",    { 20.0, 100.0, 200.0, 900.0 },  { 10.0, 200000.0, 30.0, 40.0 } },
        { "x at the limit",    { 10.0, 100.0, 200.0, 1.0e7 },  y },
        { "one point",         { 10.0 },                       { 10.0 } },
    };

    // Run once unattached and once attached, since the two notify by different paths.
    for (const auto attached : { false, true })
    {
        if (attached)
            attach();

        ASSERT_TRUE (layer.setValues (x.data(), y.data(), 4));
        // Flushes the notification posted for the accepted data so it is not counted against a
        // refusal.
        runPostedMessages();
        const auto before = layer.getPixelValues();
        const auto notified = listener.valuesChanged;

        for (const auto& c : cases)
        {
            EXPECT_FALSE (layer.setValues (c.x.data(), c.y.data(), (int) c.x.size())) << c.what;
            runPostedMessages();
            EXPECT_EQ (listener.valuesChanged, notified) << c.what;
            EXPECT_EQ (layer.getPixelValues(), before) << c.what;

            // The curve still runs through the old points.
            layer.update (false);
            EXPECT_EQ (layer.getPixelValues(), before) << c.what;
            runPostedMessages();
            // update may itself notify, so the count is reset before the next case.
            listener.valuesChanged = notified;
        }

        // Null arrays are refused too.
        EXPECT_FALSE (layer.setValues (nullptr, y.data(), 4));
        EXPECT_FALSE (layer.setValues (x.data(), nullptr, 4));
    }
}

TEST_F (LayerFixture, ANewLayerHasNoValuesUntilItsFirstAcceptedData)
{
    attach();
    // Neither update, a range, a mask nor refused points give a layer values or send a
    // notification before it has accepted data.
    layer.update (true);
    layer.setRange (-10.0f, 10.0f, 20.0f, 2000.0f);
    layer.setMask (1, 2, 3, 4, 5, 6, 7, 8);
    setConstant (layer, { 10.0, std::numeric_limits<double>::quiet_NaN() }, 1.0);

    EXPECT_FALSE (layer.hasData());
    EXPECT_TRUE (layer.getPixelValues().empty());
    EXPECT_EQ (listener.valuesChanged, 0);

    // The first accepted data produces all 100 columns and exactly one notification.
    ASSERT_TRUE (setConstant (layer, grid.x, 0.0));
    EXPECT_TRUE (layer.hasData());
    EXPECT_EQ (layer.getPixelValues().size(), 100u);
    EXPECT_EQ (listener.valuesChanged, 1);
}

TEST_F (LayerFixture, AttachedLayersNotifyAtOnceAndRaiseValuesPending)
{
    attach();
    // Cleared first so the test sees setValues raise it.
    layer.valuesPending = false;

    ASSERT_TRUE (grid.applyTo (layer));
    // Counted during the call, with no message loop run.
    EXPECT_EQ (listener.valuesChanged, 1);
    EXPECT_TRUE (layer.valuesPending);

    // The same data again still regenerate and notify.
    ASSERT_TRUE (grid.applyTo (layer));
    EXPECT_EQ (listener.valuesChanged, 2);
}

TEST_F (LayerFixture, UnattachedLayersNotifyThroughTheMessageQueue)
{
    ASSERT_TRUE (grid.applyTo (layer));
    layer.setMask (0, 0, 0, 0, 10, 10, 0, 0);
    // Nothing has reached the listener yet: both notifications were posted.
    EXPECT_EQ (listener.valuesChanged, 0);
    EXPECT_EQ (listener.maskChanged, 0);

    runPostedMessages();
    // Two value notifications, one for the data and one for the regeneration the mask change
    // causes; the mask notification comes once.
    EXPECT_EQ (listener.valuesChanged, 2);
    EXPECT_EQ (listener.maskChanged, 1);
}

TEST (PlotLayerNotification, APostedNotificationForADeletedLayerDoesNothing)
{
    CountingListener listener;
    auto layer = std::make_unique<PlotLayer>();
    layer->setBounds (0, 0, 50, 50);
    layer->addListener (&listener);
    ASSERT_TRUE (setConstant (*layer, logGrid (10.0, 1000.0, 5), 0.0));
    layer->setMask (0, 0, 0, 0, 1, 1, 0, 0);

    // The layer is destroyed with its notifications still queued; they must find it gone and skip
    // the listener.
    layer.reset();
    runPostedMessages();
    EXPECT_EQ (listener.valuesChanged, 0);
    EXPECT_EQ (listener.maskChanged, 0);
}

TEST_F (LayerFixture, MasksAreStoredAsTheLayerCanUseThem)
{
    attach();
    ASSERT_TRUE (grid.applyTo (layer));

    // given is passed to setMask in order; stored is what getMask should then hold.
    struct Case { std::array<int, 8> given; PlotLayer::Mask stored; };

    // Negative values among the first four become 0; margins of 60 on a 100-pixel layer are cut to
    // 40 each; the last two values are stored as given, -3 and 500 included.
    const Case cases[] =
    {
        { { 1, 2, 3, 4, 5, 6, 7, 8 },       { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { { -5, 0, -1, 2, 0, 0, 0, 0 },     { 0, 0, 0, 2, 0, 0, 0, 0 } },    // no negative fades
        { { 0, 0, 0, 0, 60, 60, 0, 0 },     { 0, 0, 0, 0, 40, 40, 0, 0 } },  // margins wider than the layer
        { { 0, 0, 0, 0, 50, 50, -3, 500 },  { 0, 0, 0, 0, 50, 50, -3, 500 } },
    };

    for (const auto& c : cases)
    {
        const auto values = listener.valuesChanged, masks = listener.maskChanged;
        const auto& g = c.given;
        layer.setMask (g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7]);

        EXPECT_TRUE (layer.getMask() == c.stored) << g[0] << " " << g[4];
        // Each change regenerates the values once and sends one mask notification.
        EXPECT_EQ (listener.valuesChanged, values + 1);
        EXPECT_EQ (listener.maskChanged, masks + 1);
        EXPECT_FALSE (layer.isMaskChanged());  // cleared by the regeneration
    }

    // The same mask again does nothing.
    const auto values = listener.valuesChanged, masks = listener.maskChanged;
    // Equal to the last stored mask.
    layer.setMask (0, 0, 0, 0, 50, 50, -3, 500);
    EXPECT_EQ (listener.valuesChanged, values);
    EXPECT_EQ (listener.maskChanged, masks);
}

TEST_F (LayerFixture, StyleChangesRegenerateOnlyWhenSomethingDiffers)
{
    attach();
    ASSERT_TRUE (grid.applyTo (layer));
    const auto start = listener.valuesChanged;

    // The test expects these to equal the layer's current style, so neither call regenerates.
    layer.setLineStyle (true, juce::Colours::red, 2.0f);
    layer.setFill (false, juce::Colours::green);
    EXPECT_EQ (listener.valuesChanged, start);

    // A new thickness and turning the fill on each regenerate once.
    layer.setLineStyle (true, juce::Colours::red, 3.0f);
    layer.setFill (true, juce::Colours::green);
    EXPECT_EQ (listener.valuesChanged, start + 2);
    EXPECT_EQ (layer.getStyle().strokeThickness, 3.0f);
    EXPECT_TRUE (layer.getStyle().fillEnabled);
}
