/*
 * Tests of the overlay skin's alert windows and document-window title bars. makeAlert builds an
 * alert through the skin's createAlertWindow and attaches the skin to it. The alert tests then
 * read the buttons' command IDs and shortcut keys, the metrics at each uiScales entry, and the
 * pixels of a snapshot of the card. The title-bar tests paint the bar straight into an image, and
 * check which window buttons the skin creates and where it positions the close button at each
 * scale.
 */
#include "skins/LookAndFeelOverlay.h"

#include "tests/skins/SkinPixels.h"

using namespace SkinPixels;

namespace
{
    // One button the alert should hold, in child order: its text, the command ID it returns, the
    // keys it must answer to and the keys it must not.
    struct ExpectedButton
    {
        juce::String text;
        int result;
        std::vector<juce::KeyPress> keys;
        std::vector<juce::KeyPress> notKeys;
    };

    struct AlertCase
    {
        juce::StringArray texts;
        std::vector<ExpectedButton> buttons;
    };

    const juce::KeyPress escape (juce::KeyPress::escapeKey), enter (juce::KeyPress::returnKey);
    juce::KeyPress letter (char c) { return juce::KeyPress (c, 0, 0); }

    // StringArray's operator[] returns an empty string past its end, so texts[1] and texts[2] are
    // always safe to pass; texts.size() tells the skin how many buttons to make.
    std::unique_ptr<juce::AlertWindow> makeAlert (LookAndFeelOverlay& skin, const juce::StringArray& texts)
    {
        std::unique_ptr<juce::AlertWindow> alert (skin.createAlertWindow ("Settings", "The data folder was exported.",
                                                                          texts[0], texts[1], texts[2],
                                                                          juce::MessageBoxIconType::InfoIcon,
                                                                          texts.size(), nullptr));
        // Attaching the skin makes later snapshots of the alert paint with this skin.
        alert->setLookAndFeel (&skin);
        return alert;
    }

    const juce::Colour card { 0xffeeeeeeu };
}

TEST (OverlayAlertWindow, ButtonsCarryTheirResultsAndShortcutKeys)
{
    LookAndFeelOverlay skin;

    // In the one-button case OK takes both escape and enter and returns 0. With more buttons the
    // last one returns 0 and takes escape. Skip must not take 's' because Save already holds it,
    // and Yes must not take enter in the three-button case.
    const AlertCase cases[] =
    {
        { { "OK" }, { { "OK", 0, { escape, enter }, {} } } },
        { { "OK", "Cancel" }, { { "OK", 1, { enter, letter ('o') }, {} }, { "Cancel", 0, { escape, letter ('c') }, {} } } },
        { { "Save", "Skip" }, { { "Save", 1, { enter, letter ('s') }, {} }, { "Skip", 0, { escape }, { letter ('s') } } } },
        { { "Yes", "No", "Cancel" }, { { "Yes", 1, { letter ('y') }, { enter } }, { "No", 2, { letter ('n') }, {} },
                                       { "Cancel", 0, { escape }, { letter ('c') } } } },
    };

    for (auto& c : cases)
    {
        // Each case builds a fresh alert, so shortcut keys never carry over between cases.
        auto alert = makeAlert (skin, c.texts);
        EXPECT_FALSE (alert->isOpaque());

        std::vector<juce::TextButton*> buttons;
        for (auto* child : alert->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                buttons.push_back (button);

        // Asserting the count stops the case before buttons[i] could index past the buttons that
        // were found.
        ASSERT_EQ (buttons.size(), c.buttons.size()) << c.texts.joinIntoString ("|");

        for (size_t i = 0; i < buttons.size(); ++i)
        {
            const auto& expected = c.buttons[i];
            EXPECT_EQ (buttons[i]->getButtonText(), expected.text);
            EXPECT_EQ (buttons[i]->getCommandID(), expected.result) << expected.text;

            for (auto& key : expected.keys)
                EXPECT_TRUE (buttons[i]->isRegisteredForShortcut (key)) << expected.text << " " << key.getTextDescription();
            for (auto& key : expected.notKeys)
                EXPECT_FALSE (buttons[i]->isRegisteredForShortcut (key)) << expected.text << " " << key.getTextDescription();
        }
    }
}

TEST (OverlayAlertWindow, MetricsFollowTheScale)
{
    LookAndFeelOverlay skin;
    // One expected height per uiScales entry, in the same order.
    const int buttonHeights[] = { 22, 28, 33 };

    for (int i = 0; i < 3; ++i)
    {
        skin.scale = uiScales[i];
        EXPECT_EQ (skin.getAlertWindowButtonHeight(), buttonHeights[i]);
        // The message font height is 14 at scale 1 and grows linearly, for example 17.5 at 1.25.
        EXPECT_FLOAT_EQ (skin.getAlertWindowMessageFont().getHeight(), 14.0f * skin.scale);
        EXPECT_EQ (skin.getAlertBoxWindowFlags(), 0);
    }
}

TEST (OverlayAlertWindow, CardShowsItsTitleBandClosedByAWhiteLineAndASoftShadow)
{
    struct Rows { float scale; int whiteRow; std::vector<juce::uint32> shadowRows; int firstShadowRow; };
    // At scale 1 the white line is row 34, and rows 35 to 37 carry shadows of alpha 0x55, 0x22 and
    // 0x11 over the card colour; at scale 1.25 the white line is row 42 and the shadow rows start
    // at 44.
    const Rows cases[] = { { 1.0f,  34, { 0x55000000, 0x22000000, 0x11000000 }, 35 },
                           // Row 43 lies on the card's edge at this scale: the check starts below it.
                           { 1.25f, 42, { 0x22000000, 0x15000000, 0x10000000 }, 44 } };

    for (auto& c : cases)
    {
        LookAndFeelOverlay skin;
        skin.scale = c.scale;
        auto alert = makeAlert (skin, { "OK" });
        alert->setSize (300, 150);

        const auto image = snapshot (*alert);
        // Column 6 lies inside the card, clear of the rim and the outer shadow.
        const int x = 6;

        EXPECT_TRUE (pixelIs (image, x, c.whiteRow, juce::Colours::white)) << c.scale;

        for (size_t k = 0; k < c.shadowRows.size(); ++k)
            EXPECT_TRUE (pixelIs (image, x, c.firstShadowRow + (int) k, card.overlaidWith (juce::Colour (c.shadowRows[k]))))
                << "scale " << c.scale << " shadow row " << k;

        // The row right after the last shadow row must be plain card colour, which shows that the
        // shadow ends there.
        EXPECT_TRUE (pixelIs (image, x, c.firstShadowRow + (int) c.shadowRows.size(), card)) << c.scale;

        // No label frame around the message (the skin frames every visible label).
        EXPECT_TRUE (inkBounds (image, [] (juce::Colour c) { return c == juce::Colours::black; }).isEmpty());

        // The window is see-through outside the card: shadow only at x 1, rim at x 2.
        EXPECT_EQ (image.getPixelAt (0, 75).getAlpha(), 0);
        // Row 75 crosses the middle of the 150-pixel-high window, away from the title band.
        EXPECT_TRUE (pixelIs (image, 1, 75, juce::Colour (0x22000000u)));
        EXPECT_TRUE (pixelIs (image, 2, 75, juce::Colours::white));
        EXPECT_TRUE (pixelIs (image, 3, 75, card));
    }
}

TEST (OverlayTitleBar, EngravesTheNameAtTheLeftOfALightGradient)
{
    LookAndFeelOverlay skin;
    juce::DocumentWindow window ("Settings", juce::Colours::grey, juce::DocumentWindow::closeButton, false);

    // The title space spans the full 300-pixel width, with no icon, and the window is drawn as
    // active.
    const auto image = paint (300, 30, {}, [&] (juce::Graphics& g)
                              { skin.drawDocumentWindowTitleBar (window, g, 300, 30, 0, 300, nullptr, true); });

    // The gradient runs from white at y 6 to 0xffd1d1d1 at y 32.
    EXPECT_TRUE (pixelIs (image, 290, 2, juce::Colours::white));
    // Pixel row 19 has its centre at y 19.5, which is 13.5 of the 26 pixels from y 6 to y 32 down
    // the gradient.
    EXPECT_TRUE (pixelIs (image, 290, 19, juce::Colours::white.interpolatedWith (juce::Colour (0xffd1d1d1u), 13.5f / 26.0f)));

    // Only the engraved name is darker than 0x40, so these bounds are the name's ink.
    const auto name = inkBounds (image, darkerThan (0x40));
    ASSERT_FALSE (name.isEmpty());
    EXPECT_NEAR (name.getX(), 11, 2);
    EXPECT_NEAR (name.getCentreY(), 15, 2);
}

TEST (OverlayTitleBar, OnlyTheCloseButtonExistsAndSitsAtTheRightOfTheBar)
{
    LookAndFeelOverlay skin;
    juce::DocumentWindow window ("Dialog", juce::Colours::grey, juce::DocumentWindow::allButtons, false);

    // The skin hands back a new button that the caller owns, hence the unique_ptr.
    std::unique_ptr<juce::Button> close (skin.createDocumentWindowButton (juce::DocumentWindow::closeButton));
    ASSERT_NE (close, nullptr);
    EXPECT_EQ (close->getName(), "close");
    EXPECT_EQ (skin.createDocumentWindowButton (juce::DocumentWindow::minimiseButton), nullptr);
    EXPECT_EQ (skin.createDocumentWindowButton (juce::DocumentWindow::maximiseButton), nullptr);

    // Expected left edges at the three uiScales entries; the bounds stay 27 by 11 at y 10 at every
    // scale.
    const int lefts[] = { 264, 263, 262 };

    for (int i = 0; i < 3; ++i)
    {
        skin.scale = uiScales[i];
        skin.positionDocumentWindowButtons (window, 0, 0, 300, 30,
                                            nullptr, nullptr, close.get(), false);
        EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (lefts[i], 10, 27, 11)) << skin.scale;
    }

    // Once the skin is attached, the window asks it for its buttons again, so only the close
    // button exists even though the window asked for all buttons.
    window.setLookAndFeel (&skin);
    EXPECT_NE (window.getCloseButton(), nullptr);
    EXPECT_EQ (window.getMinimiseButton(), nullptr);
    EXPECT_EQ (window.getMaximiseButton(), nullptr);
    window.setLookAndFeel (nullptr);
}
