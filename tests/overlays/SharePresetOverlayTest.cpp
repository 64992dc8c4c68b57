/*
 * Tests the overlay that turns a saved plugin state into a share code with an optional preset
 * name, shows it read-only, copies it and opens a mail. The ShareWindow fixture wires the overlay
 * to a RecordingPlatform, which records clipboard and launcher use, and collects the banner
 * messages it reports. Typing goes through the name field's text insertion and then pumps events,
 * since the code only refreshes once the field notifies its listener. Layout and painting are
 * checked at several scales on one reused window.
 */
#include <gtest/gtest.h>

#include "overlays/SharePresetOverlay.h"
#include "tests/support/ComponentTestSupport.h"
#include "tests/support/RecordingPlatform.h"

using namespace ComponentTestSupport;

namespace
{
    // Starting code with no _preset_name attribute, so an empty name must give it back unchanged.
    const juce::String state ("<BVRVantelle freq=\"100.0\" mix=\"50.0\" bypass=\"Off\"/>");

    struct ShareWindow
    {
        RecordingPlatform platform;
        juce::StringArray problems;     // what the editor's banner was asked to show
        // Members initialise in declaration order, so platform and problems exist before the
        // overlay takes platform.services() and the lambda that appends to problems.
        SharePresetOverlay window { state, platform.services(), [this] (const juce::String& text) { problems.add (text); } };

        /** Types over the whole name field; the field tells its listener later. */
        void typeName (const juce::String& text)
        {
            window.presetNameEditor.selectAll();
            type (text);
        }

        void type (const juce::String& text)
        {
            window.presetNameEditor.insertTextAtCaret (text);
            pump();
        }
    };
}

TEST (SharePresetOverlay, TheNameGoesFirstAndIsReplacedNotAdded)
{
    struct Case { const char* name; juce::String code, presetName, expected; };
    const juce::String named ("<BVRVantelle _preset_name=\"Warm\" freq=\"100.0\" mix=\"50.0\" bypass=\"Off\"/>");

    // The name goes in as the first attribute and replaces any earlier one. An empty name removes
    // it, while a single space counts as a name and is kept.
    const Case cases[] = {
        { "no name", state, {}, state },
        { "a name", state, "Warm", named },
        { "the same name again", named, "Warm", named },
        { "another name", named, "Cold (2)", "<BVRVantelle _preset_name=\"Cold (2)\" freq=\"100.0\" mix=\"50.0\" bypass=\"Off\"/>" },
        { "the name emptied", named, {}, state },
        { "one space", state, " ", "<BVRVantelle _preset_name=\" \" freq=\"100.0\" mix=\"50.0\" bypass=\"Off\"/>" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SharePresetOverlay::buildShareCode (c.code, c.presetName), c.expected) << c.name;
}

TEST (SharePresetOverlay, TypingANameRewritesTheCodeShown)
{
    ShareWindow share;
    EXPECT_EQ (share.window.codeEditor.getText(), state);
    EXPECT_EQ (share.window.getShareCode(), state);

    share.typeName ("A");
    EXPECT_EQ (share.window.codeEditor.getText(), "<BVRVantelle _preset_name=\"A\" freq=\"100.0\" mix=\"50.0\" bypass=\"Off\"/>");

    share.type ("B");
    EXPECT_EQ (share.window.getShareCode(), "<BVRVantelle _preset_name=\"AB\" freq=\"100.0\" mix=\"50.0\" bypass=\"Off\"/>");
    EXPECT_EQ (share.window.codeEditor.getText(), share.window.getShareCode());

    // setText bypasses the typing helpers, so the test pumps by hand before checking that an
    // emptied name gives back the plain state.
    share.window.presetNameEditor.setText ({});
    pump();
    EXPECT_EQ (share.window.getShareCode(), state);
    EXPECT_EQ (share.window.codeEditor.getText(), state);
}

TEST (SharePresetOverlay, TheNameFieldTakesOnlyWhatNeedsNoEscaping)
{
    ShareWindow share;
    auto& field = share.window.presetNameEditor;

    // The five characters that would need XML escaping are dropped, leaving "abcdef".
    share.typeName ("a<b&c\"d'e>f");
    EXPECT_EQ (field.getText(), "abcdef");

    // Forty characters are cut to the field's 32-character limit.
    share.typeName (juce::String::repeatedString ("x", 40));
    EXPECT_EQ (field.getText().length(), 32);

    EXPECT_EQ (field.getTextToShowWhenEmpty(), "Preset Name (optional)");
    EXPECT_TRUE (share.window.codeEditor.isReadOnly());
}

TEST (SharePresetOverlay, CopyPutsExactlyTheCodeOnTheClipboard)
{
    ShareWindow share;
    share.typeName ("Warm");
    // Calls the button handler directly instead of simulating a mouse click.
    share.window.buttonClicked (&share.window.copyButton);

    EXPECT_TRUE (share.window.getShareCode().contains ("_preset_name=\"Warm\""));
    EXPECT_EQ (share.platform.clipboard.text, share.window.getShareCode());
    // After copying, the whole code is selected in the code editor.
    EXPECT_EQ (share.window.codeEditor.getHighlightedRegion(), juce::Range<int> (0, share.window.getShareCode().length()));
}

TEST (SharePresetOverlay, TheMailCarriesTheCodeBetweenItsMarkers)
{
    EXPECT_EQ (SharePresetOverlay::makeMail ("<X a=\"1\"/>").toString (true),
               "mailto:?subject=BVR%20Vantelle%20Preset&body=This%20e-mail%20contains%20a%20BVR%20Vantelle%20Preset."
               "%20To%20load%20it%2C%20just%20copy%20and%20paste%20the%20code%20below%20into%20a%20BVR%20Vantelle%20"
               "instance.%0A%0A--------%20copy%20code%20below%20this%20line%20--------%0A%0A%3CX%20a%3D%221%22%2F%3E"
               "%0A%0A--------%20copy%20code%20above%20this%20line%20--------%0A%0A%0A");

    ShareWindow share;
    share.window.buttonClicked (&share.window.emailButton);
    // With no name typed, the share code equals state, so the launcher must have received exactly
    // one address built from it. No banner message is expected on success.
    EXPECT_EQ (share.platform.launcher.addresses, juce::StringArray (SharePresetOverlay::makeMail (state).toString (true)));
    EXPECT_TRUE (share.problems.isEmpty());

    // No mail program: the banner says what to do instead.
    share.platform.launcher.opens = false;
    // The recording launcher now reports failure, so the overlay must pass exactly one message to
    // the banner callback.
    share.window.buttonClicked (&share.window.emailButton);
    EXPECT_EQ (share.problems, juce::StringArray ("No mail program could be opened. Use \"Copy to Clipboard\" instead."));
}

TEST (SharePresetOverlay, LayoutAtTheThreeScales)
{
    struct Bounds { int x, y, w, h; };
    struct Case { float scale; int width, height; Bounds name, code, copy, email; };
    // Sizes scale from 440×370. For example, 370 × 1.25 = 462.5 is expected as 463, and 370 × 1.5
    // = 555.
    const Case cases[] = {
        { 1.0f, 440, 370, { 15, 75, 410, 20 }, { 12, 104, 416, 215 }, { 15, 329, 197, 26 }, { 227, 329, 197, 26 } },
        { 1.25f, 550, 463, { 19, 94, 512, 25 }, { 15, 130, 520, 269 }, { 19, 412, 247, 33 }, { 285, 412, 247, 33 } },
        { 1.5f, 660, 555, { 23, 113, 615, 30 }, { 18, 156, 624, 323 }, { 23, 493, 296, 39 }, { 342, 493, 296, 39 } },
    };

    const auto rectangle = [] (Bounds b) { return juce::Rectangle<int> (b.x, b.y, b.w, b.h); };
    ShareWindow share;

    for (const auto& c : cases)
    {
        share.window.setScale (c.scale);
        EXPECT_EQ (share.window.getWidth(), c.width) << c.scale;
        EXPECT_EQ (share.window.getHeight(), c.height) << c.scale;
        EXPECT_EQ (share.window.presetNameEditor.getBounds(), rectangle (c.name)) << c.scale;
        EXPECT_EQ (share.window.codeEditor.getBounds(), rectangle (c.code)) << c.scale;
        EXPECT_EQ (share.window.copyButton.getBounds(), rectangle (c.copy)) << c.scale;
        EXPECT_EQ (share.window.emailButton.getBounds(), rectangle (c.email)) << c.scale;
        // The code font is 13 px at scale 1 and grows by the same factor.
        EXPECT_FLOAT_EQ (share.window.codeEditor.getFont().getHeight(), 13.0f * c.scale) << c.scale;
    }
}

TEST (SharePresetOverlay, PaintedAtTwoScales)
{
    // Pictures to look at: VANTELLE_TEST_IMAGES names a folder.
    const auto folder = juce::SystemStats::getEnvironmentVariable ("VANTELLE_TEST_IMAGES", {});
    ShareWindow share;
    share.typeName ("Warm Pad");

    for (const auto scale : { 1.0f, 1.5f })
    {
        share.window.setScale (scale);
        const auto image = render (share.window);

        // The instructions are drawn dark over the light window.
        const auto textRow = juce::Rectangle<int> ((int) (15.5f * scale), (int) (20.5f * scale),
                                                   (int) (200.5f * scale), (int) (12.5f * scale));
        int darkPixels = 0;
        for (int y = textRow.getY(); y < textRow.getBottom(); ++y)
            for (int x = textRow.getX(); x < textRow.getRight(); ++x)
                darkPixels += image.getPixelAt (x, y).getBrightness() < 0.4f ? 1 : 0;

        EXPECT_GT (darkPixels, 50) << scale;
        // A pixel near the bottom-left corner must be close to the light grey background.
        EXPECT_TRUE (isNear (image.getPixelAt (3, image.getHeight() - 3), juce::Colour (0xffeeeeeeu))) << scale;

        if (folder.isNotEmpty())
        {
            // Images are named by percent scale, giving share-100.png and share-150.png.
            const auto file = juce::File (folder).getChildFile ("share-" + juce::String ((int) (scale * 100)) + ".png");
            // FileOutputStream writes after any existing content, so the old image is removed
            // first.
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (image, out);
        }
    }
}
