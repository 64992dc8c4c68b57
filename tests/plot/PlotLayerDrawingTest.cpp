/*
 * Tests CurveRepaintRegions and PlotLayer's software painting. CurveRepaintRegions turns a curve's
 * column values before and after a change into repaint rectangles per segment. The painting tests
 * cover stroke, fill and mask. RepaintRecorder runs one tracker update and keeps the rectangles it
 * reports. The tracker stores a region per segment between passes, so the passes in a test build
 * on each other in order. DrawnLayer sets up a 200 by 100 layer with a red 2-pixel stroke and a
 * blue fill and renders it into a cleared ARGB image.
 */
#include "plot/CurveRepaintRegions.h"
#include "plot/PlotLayer.h"
#include "tests/plot/PlotLayerTestSupport.h"

#include <gtest/gtest.h>

using namespace PlotLayerTestSupport;

namespace
{
    struct RepaintRecorder
    {
        std::vector<juce::Rectangle<int>> regions;

        void pass (CurveRepaintRegions& tracker, const std::vector<float>& now, const std::vector<float>& before,
                   bool fill = false, bool maskChanged = false)
        {
            regions.clear();
            // Clears the previous regions first, so regions holds only what this one update
            // reported.
            tracker.update ({ now, before, 100.0f, 2.0f, fill, maskChanged },
                            [this] (juce::Rectangle<int> r) { regions.push_back (r); });
        }
    };

    // A layer drawn in software: 200 x 100 pixels, 0 at the bottom, 100 at the top.
    struct DrawnLayer : ::testing::Test
    {
        DrawnLayer()
        {
            layer.setBounds (0, 0, 200, 100);
            layer.setVisible (true);
            useProductMapping (layer, 0.0f, 100.0f, 10.0f, 1000.0f);
            layer.setLineStyle (true, juce::Colours::red, 2.0f);
            layer.setFill (true, juce::Colours::blue);
        }

        juce::Image render()
        {
            juce::Image image (juce::Image::ARGB, layer.getWidth(), layer.getHeight(), true);
            juce::Graphics g (image);
            layer.paint (g);
            return image;
        }

        PlotLayer layer;
        // 40 sample frequencies on a log grid from 10 Hz to 1 kHz, shared by the painting tests.
        std::vector<double> x = logGrid (10.0, 1000.0, 40);
    };

    int countVertices (const juce::Path& path)
    {
        int count = 0;

        // Counts only the line and move points, so the test sees how many columns the path keeps.
        for (juce::Path::Iterator i (path); i.next();)
            if (i.elementType == juce::Path::Iterator::lineTo || i.elementType == juce::Path::Iterator::startNewSubPath)
                ++count;

        return count;
    }
}

TEST (CurveRepaintRegions, AStrokeThatMovedNoMoreThanAHundredthOfAPixelIsNotRepainted)
{
    CurveRepaintRegions tracker;
    RepaintRecorder recorder;
    const std::vector<float> start (800, 50.0f);

    recorder.pass (tracker, start, std::vector<float> (800, 100.0f));
    // Every one of the 800 columns moves from 100 to 50, so each of the eight 100-column segments
    // is reported.
    EXPECT_EQ (recorder.regions.size(), 8u);

    auto nudged = start;
    for (auto& v : nudged)
        v += 0.05f;

    recorder.pass (tracker, nudged, start);
    EXPECT_TRUE (recorder.regions.empty());

    auto moved = nudged;
    moved[350] += 0.06f;  // segment 3: columns 300 to 400
    recorder.pass (tracker, moved, nudged);

    // The new region, then where the curve was before.
    ASSERT_EQ (recorder.regions.size(), 2u);
    // Segment 3's columns 300 to 400 are widened by one on each side, giving 299 to 401.
    EXPECT_EQ (recorder.regions[0], juce::Rectangle<int>::leftTopRightBottom (299, 45, 401, 56));
    EXPECT_EQ (recorder.regions[1], juce::Rectangle<int>::leftTopRightBottom (299, 44, 401, 56));
    // The region stored for segment 3 runs from row 44 to 57 and so covers both reported boxes.
    EXPECT_EQ (tracker.getStoredRegion (3), juce::Rectangle<int>::leftTopRightBottom (299, 44, 401, 57));
}

TEST (CurveRepaintRegions, SegmentsSplitTheColumnsInEight)
{
    CurveRepaintRegions tracker;
    RepaintRecorder recorder;
    const std::vector<float> values (1003, 50.0f);

    // A fill repaints every segment on every pass, even when nothing moved.
    for (int pass = 0; pass < 2; ++pass)
    {
        recorder.pass (tracker, values, values, true);
        // At least eight regions are expected, because every segment is reported while the fill is
        // on.
        ASSERT_GE (recorder.regions.size(), 8u);
    }

    // Segments of 125 columns sharing their ends; the last reaches column 1002.
    EXPECT_EQ (tracker.getStoredRegion (0).getX(), -1);
    // 1003 columns split into eight segments of 125. Segment 0 runs from -1 to 126 with a
    // one-column margin. Segment 7 runs from 874 to the last column, 1002, plus one.
    EXPECT_EQ (tracker.getStoredRegion (0).getRight(), 126);
    EXPECT_EQ (tracker.getStoredRegion (6).getRight(), 876);
    EXPECT_EQ (tracker.getStoredRegion (7).getX(), 874);
    EXPECT_EQ (tracker.getStoredRegion (7).getRight(), 1003);
}

TEST (CurveRepaintRegions, AChangedMaskRepaintsAStillStroke)
{
    CurveRepaintRegions tracker;
    RepaintRecorder recorder;
    const std::vector<float> values (400, 30.0f);

    // maskChanged alone forces all eight segments out although no value moved. The next pass
    // without it reports nothing.
    recorder.pass (tracker, values, values, false, true);
    EXPECT_EQ (recorder.regions.size(), 8u);

    recorder.pass (tracker, values, values);
    EXPECT_TRUE (recorder.regions.empty());
}

TEST (CurveRepaintRegions, AFillBelowTheBottomEdgeAddsOnlyItsFirstColumn)
{
    CurveRepaintRegions tracker;
    RepaintRecorder recorder;
    std::vector<float> values (80, 150.0f), before (80, 150.0f);
    values[3] = 40.0f;  // segment 0: columns 0 to 10

    // The other segments hold only their first column: no area, nothing stored, no repaint.
    recorder.pass (tracker, values, before, true);
    ASSERT_EQ (recorder.regions.size(), 1u);
    // 80 columns make segments of 10. The single raised column 3 gives one box from column -1 to
    // 4, reaching from row 35 down to 155.
    EXPECT_EQ (recorder.regions[0], juce::Rectangle<int>::leftTopRightBottom (-1, 35, 4, 155));
}

TEST_F (DrawnLayer, PaintsTheFillUnderTheStrokedCurve)
{
    ASSERT_TRUE (setConstant (layer, x, 50.0));
    const auto image = render();

    EXPECT_EQ (image.getPixelAt (100, 20).getAlpha(), 0);         // above the curve
    EXPECT_EQ (image.getPixelAt (100, 80), juce::Colours::blue);  // below it
    EXPECT_EQ (image.getPixelAt (100, 48), juce::Colours::red);   // on it, one pixel above the value
    EXPECT_EQ (image.getPixelAt (100, 51), juce::Colours::blue);
}

TEST_F (DrawnLayer, TheMaskFadesTheCurveOutTowardsTheSides)
{
    ASSERT_TRUE (setConstant (layer, x, 50.0));
    layer.setMask (40, 0, 0, 0, 20, 30, 0, 0);
    const auto image = render();

    for (auto column : { 5, 19, 171, 195 })
    {
        EXPECT_EQ (image.getPixelAt (column, 80).getAlpha(), 0) << column;
        EXPECT_EQ (image.getPixelAt (column, 48).getAlpha(), 0) << column;
    }

    // Halfway through the left fade, and a hard edge where the right margin starts.
    EXPECT_NEAR (image.getPixelAt (40, 80).getAlpha(), 128, 8);
    EXPECT_NEAR (image.getPixelAt (40, 48).getAlpha(), 128, 8);
    // Column 168 is still at full colour, so the right side cuts off between 168 and 171 with no
    // fade.
    EXPECT_EQ (image.getPixelAt (168, 80), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (168, 48), juce::Colours::red);
}

TEST_F (DrawnLayer, NothingIsPaintedWithoutDataOrWithStaleColumns)
{
    EXPECT_TRUE (render().getBounds() == juce::Rectangle<int> (0, 0, 200, 100));
    EXPECT_EQ (render().getPixelAt (100, 99).getAlpha(), 0);

    ASSERT_TRUE (setConstant (layer, x, 50.0));
    // The stored columns still fit the old width, so paint draws nothing until update regenerates
    // them.
    layer.setSize (150, 100);  // resized but not regenerated
    EXPECT_EQ (render().getPixelAt (100, 99).getAlpha(), 0);

    layer.update (false);
    EXPECT_EQ (render().getPixelAt (100, 99), juce::Colours::blue);
}

TEST_F (DrawnLayer, CurvePathsKeepOnlyTheBendsAndStopShortOfTheLastColumn)
{
    juce::Path path;
    // With no values set, the path stays empty.
    layer.buildCurvePath (path, 0, 200, true);
    EXPECT_TRUE (path.isEmpty());

    ASSERT_TRUE (setConstant (layer, x, 50.0));

    // A straight curve: the first column twice and the last column.
    layer.buildCurvePath (path, 0, 199, true);
    EXPECT_EQ (countVertices (path), 3);
    // Ending at column 199 stops the stroke at x 198, one column short of the end.
    EXPECT_EQ (path.getBounds(), juce::Rectangle<float> (0.0f, 49.0f, 198.0f, 0.0f));

    // The filled path closes down to the bottom edge. Its box therefore runs from y 49 to 100 and
    // out to x 199.
    layer.buildCurvePath (path, 0, 200, false);
    EXPECT_EQ (path.getBounds(), juce::Rectangle<float> (0.0f, 49.0f, 199.0f, 51.0f));

    // A bend adds its column.
    std::vector<double> y (x.size(), 50.0);
    y[20] = 80.0;
    ASSERT_TRUE (layer.setValues (x.data(), y.data(), (int) x.size()));
    layer.buildCurvePath (path, 0, 199, true);
    // The bend must add points around the changed value while the path still keeps far fewer
    // points than the 199 columns.
    EXPECT_GT (countVertices (path), 5);
    EXPECT_LT (countVertices (path), 40);
}

TEST_F (DrawnLayer, SavesAPictureWhenAsked)
{
    // VANTELLE_PICTURES=<folder> keeps a PNG of a spectrum-like layer to look at.
    const auto folder = juce::SystemStats::getEnvironmentVariable ("VANTELLE_PICTURES", {});

    // Skipped unless VANTELLE_PICTURES names a folder, so ordinary runs write no files.
    if (folder.isEmpty())
        GTEST_SKIP();

    layer.setSize (734, 300);
    layer.slopeMethod = SplineCurve::monotone;
    useProductMapping (layer, -100.0f, 10.0f, 10.0f, 1000.0f);
    layer.setMask (60, 60, 0, 0, 20, 20, 0, 0);
    layer.setLineStyle (true, juce::Colour (0xff99ccff), 2.0f);
    layer.setFill (true, juce::Colour (0x6099ccff));

    std::vector<double> y;
    // A fixed seed gives the same picture on every run.
    juce::Random random (7);

    for (size_t i = 0; i < x.size(); ++i)
        y.push_back (-30.0 - 40.0 * std::abs (std::sin ((double) i * 0.3)) - random.nextDouble() * 10.0);

    // One value of 0 stands far above the rest, which lie between -30 and -80.
    y[25] = 0.0;
    ASSERT_TRUE (layer.setValues (x.data(), y.data(), (int) x.size()));

    juce::Image image (juce::Image::ARGB, layer.getWidth(), layer.getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff141414));
        layer.paint (g);
    }

    juce::PNGImageFormat png;
    juce::FileOutputStream out (juce::File (folder).getChildFile ("plot_layer_software.png"));
    ASSERT_TRUE (out.openedOk());
    // Overwrites any earlier picture: juce::FileOutputStream appends to an existing file, so the
    // position is reset and the rest is cut off.
    out.setPosition (0);
    out.truncate();
    EXPECT_TRUE (png.writeImageToStream (image, out));
}
