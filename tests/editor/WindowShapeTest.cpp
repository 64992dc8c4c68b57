// A see-through window cut to the outline it paints while no compositing
// manager runs, and whole while one does: the message box's rounded card.
#include <gtest/gtest.h>

#include "editor/WindowShape.h"
#include "skins/LookAndFeelOverlay.h"
#include "tests/support/ScreenBehind.h"

#include <optional>

using namespace ComponentTestSupport;
using namespace ScreenBehind;

TEST (WindowShape, AMessageBoxShowsOnlyItsRoundedCardWithoutACompositingManagerAndWhollyWithOne)
{
    // Needed so the first pass really runs without a compositing manager.
    ASSERT_FALSE (compositingManagerRuns());
    Backdrop backdrop;
    ASSERT_TRUE (backdrop.show ({ 100, 100, 800, 500 }));

    // Each pass builds its own skin, box and shape, so one pass's window cannot affect the next.
    for (const bool compositing : { false, true })
    {
        for (const auto scale : { 1.0f, 1.5f })
        {
            // The manager lives only as long as this iteration, and the optional ends it when the
            // iteration ends.
            std::optional<CompositingManagerStandIn> manager;

            if (compositing)
                manager.emplace();

            LookAndFeelOverlay skin;
            skin.scale = scale;
            std::unique_ptr<juce::AlertWindow> box (skin.createAlertWindow ("Settings", "The data folder was exported.", "OK", {}, {},
                                                                            juce::MessageBoxIconType::InfoIcon, 1, nullptr));
            box->setLookAndFeel (&skin);
            box->setTopLeftPosition (backdrop.getScreenPosition() + juce::Point<int> (100, 100));
            box->addToDesktop (skin.getAlertBoxWindowFlags());

            WindowShape shape (*box);
            // The cut follows the card outline the skin computes for this box size and scale.
            shape.show (LookAndFeelOverlay::alertBoxOutline (box->getLocalBounds().toFloat(), scale));
            box->setVisible (true);

            const auto w = box->getWidth(), h = box->getHeight();
            const auto where = juce::String (compositing ? "with" : "without") + " a compositing manager at " + juce::String (scale);

            // Waits until the card is on screen: pale grey at column 5 and white at column 2, both
            // halfway down.
            ASSERT_TRUE (pumpUntil ([&]
            {
                const auto image = ScreenCapture::grab (box->getScreenBounds());
                return isNear (image.getPixelAt (5, h / 2), juce::Colour (0xffeeeeeeu)) && isNear (image.getPixelAt (2, h / 2), juce::Colours::white);
            })) << "no card " << where;

            // The window's corners, the rim's rounded corners and the faint shadow's columns.
            const std::vector<juce::Point<int>> outside { { 0, 0 }, { w - 1, h - 1 }, { 2, 2 }, { w - 3, h - 3 }, { 1, h / 2 }, { w - 2, h / 2 } };
            std::vector<juce::Point<int>> wrong;

            // With a manager the points are checked once. Without one they are checked again until
            // every point comes out right or pumpUntil gives up.
            if (compositing)
                wrong = pointsNotShowing (backdrop, box->getScreenBounds(), outside, false);
            else
                pumpUntil ([&] { return (wrong = pointsNotShowing (backdrop, box->getScreenBounds(), outside, true)).empty(); });

            EXPECT_TRUE (wrong.empty()) << where << ", wrong at " << describe (wrong);
            // For example, the composited pass at scale 1.5 is saved as
            // message_box_composited_150.
            saveToLookAt (box->getScreenBounds(), juce::String ("message_box_") + (compositing ? "composited_" : "")
                                                  + juce::String (juce::roundToInt (scale * 100)));
        }
    }
}
