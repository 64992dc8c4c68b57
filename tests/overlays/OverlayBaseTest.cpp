/*
 * Tests the shared overlay base through a subclass that counts layouts and exposes its layout
 * fields. It checks that an action message reaches listeners before the change message, and that
 * layout is redone only when the scale really changes. It also checks that presses on the window
 * leave it open, that the background carries a top shadow whose rows depend on the scale, and how
 * shadowed text is drawn when no colour is used.
 */
#include <gtest/gtest.h>

#include "overlays/WindowOverlay.h"
#include "tests/support/ComponentTestSupport.h"

using namespace ComponentTestSupport;

namespace
{
    struct CountingOverlay : WindowOverlay
    {
        CountingOverlay() : WindowOverlay ("TITLE") {}

        // Calls the base first so the fields read below are already set when the count goes up;
        // layouts then counts every layout pass.
        void resized() override { WindowOverlay::resized(); ++layouts; }

        int getWindowWidth() const { return windowWidth; }
        int getMargin() const      { return margin; }
        int getInnerWidth() const  { return innerWidth; }
        int getTextX() const       { return textX; }

        int layouts = 0;
    };

    /** 0xEE grey with black of the given alpha drawn over it. */
    juce::Colour shadowOverGrey (juce::uint8 alpha)
    {
        // Gives the expected colour of one shadow row: black at this alpha laid over the grey
        // background.
        return juce::Colour (0xffeeeeeeu).overlaidWith (juce::Colours::black.withAlpha (alpha));
    }
}

TEST (OverlayBase, ActionArrivesBeforeTheCloseRequest)
{
    CountingOverlay overlay;
    MessageRecorder recorder;
    overlay.addChangeListener (&recorder);
    overlay.addActionListener (&recorder);

    // Both messages are sent in the order the overlay uses, so the recorder must show the action
    // before the change.
    overlay.sendActionMessage ("addUserPresetOverlay_add");
    overlay.sendChangeMessage();
    EXPECT_TRUE (recorder.messages.isEmpty());   // both are delivered later

    // If the two messages never arrive, pumpUntil gives up and the comparison below fails instead
    // of hanging.
    pumpUntil ([&] { return recorder.messages.size() == 2; });
    EXPECT_EQ (recorder.messages, juce::StringArray ({ "action:addUserPresetOverlay_add", "change" }));
}

TEST (OverlayBase, WindowLayoutFollowsTheScaleOnlyWhenItChanges)
{
    struct Case { float scale; int windowWidth, margin, innerWidth; };
    // The inner width is the window width less two margins, for example 525 - 2 × 18 = 489. The
    // margin 14 × 1.25 = 17.5 shows as 18.
    const Case cases[] = { { 1.0f, 420, 14, 392 }, { 1.25f, 525, 18, 489 }, { 1.5f, 630, 21, 588 } };

    for (const auto& c : cases)
    {
        CountingOverlay overlay;
        overlay.setScale (1.0f);
        EXPECT_EQ (overlay.layouts, 0);   // the same scale does nothing

        // Moves to another scale first so the next call is a real change even for the 1.0 case,
        // which goes 1.0 → 1.5 → 1.0.
        overlay.setScale (c.scale == 1.0f ? 1.5f : c.scale);
        overlay.setScale (c.scale);
        EXPECT_EQ (overlay.getWindowWidth(), c.windowWidth) << c.scale;
        EXPECT_EQ (overlay.getMargin(), c.margin) << c.scale;
        EXPECT_EQ (overlay.getInnerWidth(), c.innerWidth) << c.scale;
        EXPECT_EQ (overlay.getTextX(), c.margin) << c.scale;
    }
}

TEST (OverlayBase, PressOnTheWindowLeavesItOpen)
{
    CountingOverlay overlay;
    overlay.setBounds (0, 0, 200, 100);
    MessageRecorder recorder;
    overlay.addChangeListener (&recorder);

    // Presses at the top-left corner, the centre and the far corner of the 200 × 100 bounds; none
    // may send the change message that asks for closing.
    for (const auto& p : { juce::Point<float> (0, 0), juce::Point<float> (100, 50), juce::Point<float> (200, 100) })
        overlay.mouseDown (makeClick (overlay, p.x, p.y));

    pump();
    EXPECT_TRUE (recorder.messages.isEmpty());
}

TEST (OverlayBase, WindowBackgroundCarriesItsTopShadow)
{
    struct Row { int y; juce::Colour colour; };

    // The top row is the grey with black at 0x99 over it, and a nearly opaque white over both.
    const auto light = juce::Colour (0xffeeeeeeu).overlaidWith (juce::Colours::black.withAlpha ((juce::uint8) 0x99))
                                                  .overlaidWith (juce::Colour (0xeeffffffu));

    // At scale 1 the shadow fades over three rows (0x55, 0x22, 0x11), and row 4 is plain grey.
    const Row atScale1[] = { { 0, light }, { 1, shadowOverGrey (0x55) }, { 2, shadowOverGrey (0x22) },
                             { 3, shadowOverGrey (0x11) }, { 4, juce::Colour (0xffeeeeeeu) } };
    // At 1.25 the shadow is one row longer and a little lighter per row, so plain grey starts at
    // row 5.
    const Row scaled[] = { { 0, light }, { 1, shadowOverGrey (0x50) }, { 2, shadowOverGrey (0x20) },
                           { 3, shadowOverGrey (0x10) }, { 4, shadowOverGrey (0x09) }, { 5, juce::Colour (0xffeeeeeeu) } };

    for (const auto scale : { 1.0f, 1.25f })
    {
        CountingOverlay overlay;
        overlay.setScale (scale);
        overlay.setBounds (0, 0, 100, 40);
        const auto image = render (overlay);

        // The counts 5 and 6 match the sizes of the two row tables.
        for (const auto& row : (scale == 1.0f ? juce::Array<Row> (atScale1, 5) : juce::Array<Row> (scaled, 6)))
            EXPECT_TRUE (isNear (image.getPixelAt (50, row.y), row.colour))
                << scale << " row " << row.y << ": " << image.getPixelAt (50, row.y).toDisplayString (true);

        // Scaled shadows start one pixel in.
        EXPECT_EQ (isNear (image.getPixelAt (0, 1), juce::Colour (0xffeeeeeeu)), scale != 1.0f) << scale;
    }
}

TEST (OverlayBase, ShadowedTextWithoutColourIsFaintOverAWhiteCopy)
{
    CountingOverlay overlay;

    const auto draw = [&] (bool useColour, juce::Colour colour)
    {
        // An RGB image with no alpha, filled with mid grey, so blending shows as changed grey
        // levels.
        juce::Image image (juce::Image::RGB, 120, 40, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff808080u));
        overlay.drawShadowedText (g, "MMMM", 0, 5, 120, 30, 28.0f, true, juce::Justification::centred, useColour, colour);
        return image;
    };

    // Red with useColour false must give the same pixels as the faint colour passed explicitly, so
    // the colour argument is ignored in that case.
    const auto plain = draw (false, juce::Colours::red);
    const auto faint = draw (true, juce::Colour (0x55000000u));
    int brightest = 0, differing = 0;

    for (int y = 0; y < plain.getHeight(); ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
        {
            // The pixels are grey, so the green channel stands for brightness. The white copy
            // gives about 0x80 + (0xff − 0x80) × 0x7f / 0xff ≈ 0xbf.
            brightest = juce::jmax (brightest, (int) plain.getPixelAt (x, y).getGreen());
            differing += plain.getPixelAt (x, y) != faint.getPixelAt (x, y) ? 1 : 0;
        }

    EXPECT_EQ (differing, 0);          // the text is 0x55000000 when no colour is used
    EXPECT_NEAR (brightest, 0xbf, 3);  // the white copy (0x7fffffff over the grey) shows below it
}
