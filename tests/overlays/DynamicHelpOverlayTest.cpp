// The help overlay and its tip window, without an editor.
#include <gtest/gtest.h>

#include "overlays/DynamicHelpOverlay.h"

namespace
{
    std::unique_ptr<DynamicHelpOverlay> makeOverlay()
    {
        // The help texts have two entries: freq has a title and a description, and quiet has only
        // the title *BLIND*. Any other key has no entry.
        return std::make_unique<DynamicHelpOverlay> (HelpTexts::fromTexts (
            {}, {}, R"({"help": {"freq": {"title": "Frequency", "description": "Cut-off."}, "quiet": {"title": "*BLIND*"}}})", {}));
    }
}

TEST (DynamicHelpOverlay, TakesNoClicksAndSizesItsTipAndTextWithTheOverlayAndTheScale)
{
    auto overlay = makeOverlay();
    bool clicks = true, childClicks = true;
    overlay->getInterceptsMouseClicks (clicks, childClicks);
    // Neither the overlay nor its children take clicks, so every click goes through to what lies
    // beneath.
    EXPECT_FALSE (clicks || childClicks);

    auto& tip = overlay->getTip();
    // The tip is a separate desktop window that stays on top, and it stays hidden until a help
    // text is looked up.
    EXPECT_TRUE (tip.isOnDesktop());
    EXPECT_TRUE (tip.isAlwaysOnTop());
    EXPECT_FALSE (tip.isVisible());

    const std::pair<int, int> widths[] = { { 734, 305 }, { 1000, 360 }, { 300, 125 } };

    // Each setBounds computes the tip's maximum width again: 734 gives 305, 1000 gives 360 and 300
    // gives 125.
    for (const auto& [overlayWidth, maxWidth] : widths)
    {
        overlay->setBounds (0, 0, overlayWidth, 400);
        EXPECT_EQ (tip.maxWidth, maxWidth) << overlayWidth;
    }

    overlay->setScale (1.5f);
    EXPECT_EQ (tip.scale, 1.5f);
    EXPECT_FLOAT_EQ (tip.getDescriptionEditor().getFont().getHeight(), 23.0f);   // round (15 x 1.5)
}

TEST (DynamicHelpOverlay, ATitledTextShowsABlindOneSilencesAndNoneLeavesTheTipHidden)
{
    auto overlay = makeOverlay();
    overlay->setBounds (0, 0, 734, 539);
    // Spots are numbered in the order they are registered: 0 is freq, 1 is quiet and 2 is unknown.
    overlay->registerHelpSpot ({ 100, 100, 50, 50 }, "freq", HelpSpot::above);
    overlay->registerHelpSpot ({ 200, 100, 50, 50 }, "quiet", HelpSpot::below);
    overlay->registerHelpSpot ({ 300, 100, 50, 50 }, "unknown", HelpSpot::below);
    auto& tip = overlay->getTip();

    overlay->lookupHelpText (0);
    EXPECT_TRUE (tip.isShown() && tip.isVisible());
    EXPECT_EQ (tip.title, "Frequency");
    EXPECT_EQ (tip.getDescriptionEditor().getText(), "Cut-off.");
    EXPECT_EQ (tip.target, juce::Rectangle<int> (100, 100, 50, 50));
    EXPECT_EQ (tip.placement, HelpSpot::above);

    // The blind title marks the tip as shown but keeps its window invisible.
    overlay->lookupHelpText (1);
    EXPECT_TRUE (tip.isShown());
    EXPECT_FALSE (tip.isVisible());

    // Spot 2 has no help entry and 7 is past the last spot; both leave the tip neither shown nor
    // visible.
    for (const auto silent : { 2, 7 })
    {
        overlay->lookupHelpText (silent);
        EXPECT_FALSE (tip.isShown() || tip.isVisible()) << silent;
    }

    // clearHelpSpots empties the list, including a spot added just before it.
    overlay->registerHelpSpot ({}, "freq", 0);
    overlay->clearHelpSpots();
    EXPECT_TRUE (overlay->getHelpSpots().isEmpty());
}

TEST (DynamicHelpOverlay, ATipOfTheLongestTextsStaysOnTheScreen)
{
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    const auto longest = [] (const juce::String& piece)
    {
        // Each description is exactly 2000 characters of one repeated piece.
        return juce::String::repeatedString (piece, 2000).substring (0, 2000);
    };

    struct Case { const char* name; juce::String description; };
    // The descriptions are made of line breaks only, one unbroken word, wide words, or ordinary
    // words.
    const Case cases[] = {
        { "lines", longest ("\n") }, { "one word", longest ("w") }, { "wide words", longest ("WWWWWWW ") },
        { "words", longest ("word ") },
    };

    for (const auto scale : { 1.0f, 1.5f })
    {
        for (const auto& c : cases)
        {
            // The JSON is built with DynamicObject and JSON::toString, so the newlines and the
            // long text are escaped properly.
            juce::DynamicObject::Ptr entry (new juce::DynamicObject()), help (new juce::DynamicObject()), root (new juce::DynamicObject());
            entry->setProperty ("title", "Title");
            entry->setProperty ("description", c.description);
            help->setProperty ("freq", entry.get());
            root->setProperty ("help", help.get());

            DynamicHelpOverlay overlay (HelpTexts::fromTexts ({}, {}, juce::JSON::toString (root.get()), {}));
            // The overlay starts at the corner of the user area, so the spot lies on the screen.
            overlay.setBounds (screen.getX(), screen.getY(), 1200, 800);
            overlay.setScale (scale);
            overlay.registerHelpSpot ({ 500, 300, 50, 50 }, "freq", HelpSpot::below);
            overlay.lookupHelpText (0);

            auto& tip = overlay.getTip();
            EXPECT_TRUE (tip.isVisible()) << c.name;
            // At both scales the whole tip must fit inside the user area and still be at least 100
            // high.
            EXPECT_TRUE (screen.contains (tip.getScreenBounds())) << c.name << " at " << scale << ": " << tip.getBounds().toString();
            EXPECT_GE (tip.getHeight(), 100) << c.name;
        }
    }
}

TEST (DynamicHelpOverlay, LongWordsAreCutIntoLinesBeforeTheLayout)
{
    const auto word = [] (int length) { return juce::String::repeatedString ("w", length); };

    // A run of more than 32 characters gets a newline after every 32: 33 gives 32 plus 1, and 70
    // gives 32, 32 and 6. Spaces and existing newlines end a run. In the last case each character
    // takes three UTF-8 bytes and is still split after 32, so the limit counts characters, not
    // bytes.
    const std::pair<juce::String, juce::String> cases[] = {
        { "short words stay", "short words stay" },
        { word (32), word (32) },
        { word (33), word (32) + "\n" + "w" },
        { word (70) + " x", word (32) + "\n" + word (32) + "\n" + word (6) + " x" },
        { "a\n" + word (40), "a\n" + word (32) + "\n" + word (8) },
        { juce::String::repeatedString (juce::String::fromUTF8 ("\xe2\x82\xac"), 33),
          juce::String::repeatedString (juce::String::fromUTF8 ("\xe2\x82\xac"), 32) + "\n" + juce::String::fromUTF8 ("\xe2\x82\xac") },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (DynamicHelpTip::breakLongWords (text), expected) << text;
}
