/*
 * Checks that the toolbar, overlay and context-menu skins size and place their own tooltips. The
 * tip must equal the skin's laid-out text plus a per-skin extra, sit a scaled margin below and
 * right of the mouse, stay on a 1920x1080 screen and clear of the mouse near its edges, and wrap
 * long text within a scaled line width. TipSkins holds the three skins, sets one scale on all of
 * them, and lets the tests pick a skin by index 0, 1 or 2. The last test checks that a real
 * TooltipWindow takes its bounds and colours from the skin.
 */
#include "skins/LookAndFeelContextMenu.h"
#include "skins/LookAndFeelOverlay.h"
#include "skins/LookAndFeelToolbar.h"

#include "tests/skins/SkinPixels.h"

using namespace SkinPixels;

namespace
{
    // The parent area passed to every getTooltipBounds call except the window test, which uses the
    // real display's user area.
    const juce::Rectangle<int> screen { 0, 0, 1920, 1080 };
    const juce::String tip = "Undo the last change";

    /** The three skins that size, place and draw their own tips, with the
        margins they add to the laid-out text at a scale. */
    struct TipSkins
    {
        LookAndFeelToolbar toolbar;
        LookAndFeelOverlay overlay;
        LookAndFeelContextMenu contextMenu;

        // The scale is set on all three skins at once, so it stays in force between cases until
        // the next call.
        void setScale (float scale)   { toolbar.scale = overlay.scale = contextMenu.scale = scale; }

        juce::Rectangle<int> textBounds (int skin) const
        {
            // The tip is laid out the same way the skin lays it out for drawing, so the expected
            // size follows the skin's own font at the current scale.
            const auto layout = skin == 0 ? toolbar.layoutTooltipText (tip, juce::Colours::black)
                              : skin == 1 ? overlay.layoutTooltipText (tip, juce::Colours::black)
                                          : contextMenu.layoutTooltipText (tip, juce::Colours::black);
            // The float width and height are truncated to whole pixels, and the rectangle sits at
            // the origin.
            return { (int) layout.getWidth(), (int) layout.getHeight() };
        }

        // Index 0 is the toolbar, 1 the overlay, and any other value the context menu, all seen
        // through the common LookAndFeel interface.
        juce::LookAndFeel& operator[] (int skin)
        {
            return skin == 0 ? static_cast<juce::LookAndFeel&> (toolbar)
                 : skin == 1 ? static_cast<juce::LookAndFeel&> (overlay) : contextMenu;
        }
    };
}

TEST (TooltipSkins, TipFitsItsTextAndSitsBesideTheMouse)
{
    struct Case { float scale; int skin; int margin; juce::Point<int> extra; };
    // Each case reads: at scale 1.5 the toolbar (skin 0) expects the tip at (515, 315), with its
    // text width plus 24 and height plus 12. The context menu keeps a margin of 10 and an extra of
    // 6 at both scales.
    const Case cases[] = { { 1.0f, 0, 10, { 16, 8 } }, { 1.5f, 0, 15, { 24, 12 } },
                           { 1.0f, 1, 10, { 0, 0 } }, { 1.5f, 1, 15, { 0, 0 } },
                           { 1.0f, 2, 10, { 6, 6 } }, { 1.5f, 2, 10, { 6, 6 } } };
    TipSkins skins;

    for (auto& c : cases)
    {
        skins.setScale (c.scale);
        const auto text = skins.textBounds (c.skin);
        // The mouse is at (500, 300), well away from every screen edge, so no skin has to move the
        // tip.
        const auto bounds = skins[c.skin].getTooltipBounds (tip, { 500, 300 }, screen);

        EXPECT_EQ (bounds, juce::Rectangle<int> (500 + c.margin, 300 + c.margin,
                                                 text.getWidth() + c.extra.x, text.getHeight() + c.extra.y))
            << "skin " << c.skin << " at " << c.scale;
    }
}

TEST (TooltipSkins, TipNearTheDisplayEdgeStaysOnItAndClearOfTheMouse)
{
    TipSkins skins;

    for (int skin = 0; skin < 3; ++skin)
        for (auto mouse : { juce::Point<int> (1915, 500), juce::Point<int> (900, 1075), juce::Point<int> (1919, 1079) })
        {
            const auto bounds = skins[skin].getTooltipBounds (tip, mouse, screen);
            EXPECT_TRUE (screen.contains (bounds)) << "skin " << skin << " " << bounds.toString();
            EXPECT_FALSE (bounds.contains (mouse)) << "skin " << skin << " " << bounds.toString();
        }
}

TEST (TooltipSkins, LongTextWrapsWithinTheScaledLineWidth)
{
    TipSkins skins;
    // Four copies of the sentence make a string far longer than any tested line width, so it has
    // to wrap.
    const auto longTip = juce::String::repeatedString ("Shows the spectrum of the side channel before and after the filter. ", 4);

    for (auto [skin, scale, lineWidth] : { std::tuple { 0, 1.0f, 360 }, std::tuple { 0, 1.5f, 540 },
                                           std::tuple { 1, 1.25f, 375 }, std::tuple { 2, 1.5f, 200 } })
    {
        skins.setScale (scale);
        const auto bounds = skins[skin].getTooltipBounds (longTip, { 10, 10 }, screen);
        // The width may exceed the line width by up to 24 for margins, and must be more than half
        // of it. A height of over three 13-pixel lines shows that the text wrapped onto several
        // lines.
        EXPECT_LE (bounds.getWidth(), lineWidth + 24) << "skin " << skin;
        EXPECT_GT (bounds.getWidth(), lineWidth / 2) << "skin " << skin;
        EXPECT_GT (bounds.getHeight(), 3 * 13) << "skin " << skin;
    }
}

TEST (TooltipSkins, TooltipWindowTakesTheSkinsBoundsAndColours)
{
    LookAndFeelToolbar toolbar;
    LookAndFeelOverlay overlay;

    for (auto* skin : { static_cast<juce::LookAndFeel*> (&toolbar), static_cast<juce::LookAndFeel*> (&overlay) })
    {
        // No parent component and a zero delay.
        juce::TooltipWindow window (nullptr, 0);
        window.setLookAndFeel (skin);
        // Both window colours are set to red so that the white corner pixel and the dark text
        // checked below can only have come from the skin.
        window.setColour (juce::TooltipWindow::backgroundColourId, juce::Colours::red);
        window.setColour (juce::TooltipWindow::textColourId, juce::Colours::red);

        const juce::Point<int> mouse (400, 300);
        window.displayTip (mouse, tip);

        // The window asks the skin for bounds within the user area of the display under the mouse,
        // so the expectation uses the same area.
        const auto display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (mouse)->userArea;
        EXPECT_EQ (window.getBounds(), skin->getTooltipBounds (tip, mouse, display));

        const auto image = snapshot (window);
        EXPECT_TRUE (pixelIs (image, 0, 0, juce::Colours::white));

        // The text is the box around every pixel darker than 0x40 in all channels.
        const auto text = inkBounds (image, darkerThan (0x40));
        ASSERT_FALSE (text.isEmpty());

        if (skin == &toolbar)
            EXPECT_NEAR (text.getCentreX(), image.getWidth() / 2, 2);   // centred between margins
        else
            EXPECT_LE (text.getX(), 2);                                 // no margin

        window.hideTip();
        // The window is detached from the skin before the next skin is tried.
        window.setLookAndFeel (nullptr);
    }
}
