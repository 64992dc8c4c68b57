// The dialog window on a real X display: title bar, window style, listeners.
#include <gtest/gtest.h>

#include "overlays/BVRDialog.h"
#include "overlays/WindowOverlay.h"
#include "tests/support/ComponentTestSupport.h"

using namespace ComponentTestSupport;

TEST (DialogWindow, TitleBarFollowsTheScaleAndTheFirstScaleAlwaysApplies)
{
    // The title bar is 30 times the scale, rounded: 37.5 at 1.25 becomes 38, and 1.5 gives 45.
    struct Case { float scale; int titleBar; };
    const Case cases[] = { { 1.0f, 30 }, { 1.25f, 38 }, { 1.5f, 45 } };

    for (const auto& c : cases)
    {
        BVRDialog dialog ("TITLE");
        // A new dialog starts at scale 0, so any first scale, even 1.0, is a change and gets
        // applied.
        EXPECT_EQ (dialog.getScale(), 0.0f);
        dialog.setScale (c.scale);
        EXPECT_EQ (dialog.getTitleBarHeight(), c.titleBar) << c.scale;

        // Its own skin draws the title bar at its own scale.
        auto* skin = dynamic_cast<juce::ScalableLookAndFeel*> (&dialog.getLookAndFeel());
        ASSERT_NE (skin, nullptr);
        EXPECT_EQ (skin->scale, c.scale);
        // The dialog's skin is its own and not the shared default, so scaling one dialog does not
        // change how other components are drawn.
        EXPECT_NE (skin, &juce::Desktop::getInstance().getDefaultLookAndFeel());
    }
}

TEST (DialogWindow, OwnsItsOverlayAndHasNoTaskBarEntry)
{
    juce::Component::SafePointer<juce::Component> overlay;

    {
        BVRDialog dialog ("TITLE");
        auto content = std::make_unique<WindowOverlay> ("TITLE");
        content->setSize (200, 100);
        overlay = content.get();
        // The dialog owns the overlay from here on; the SafePointer lets the test see that the
        // overlay is deleted when the dialog goes out of scope.
        dialog.setContentOwned (content.release(), true);
        dialog.setResizable (false, false);
        dialog.setDropShadowEnabled (true);
        dialog.setUsingNativeTitleBar (false);
        // addToDesktop creates the peer whose style flags are checked below.
        dialog.addToDesktop();

        auto* peer = dialog.getPeer();
        ASSERT_NE (peer, nullptr);
        EXPECT_EQ (peer->getStyleFlags() & juce::ComponentPeer::windowAppearsOnTaskbar, 0);
        EXPECT_NE (peer->getStyleFlags() & juce::ComponentPeer::windowHasCloseButton, 0);
        EXPECT_FALSE (dialog.isResizable());
        EXPECT_EQ (dialog.getBackgroundColour(), juce::Colour (0xffeeeeeeu));
        EXPECT_NE (overlay.getComponent(), nullptr);
    }

    EXPECT_EQ (overlay.getComponent(), nullptr);
}

TEST (DialogWindow, CloseButtonTellsTheListenersNewestFirstUntilOneDeletesTheWindow)
{
    struct Recorder : BVRDialog::Listener
    {
        Recorder (juce::StringArray& log, const char* name, std::unique_ptr<BVRDialog>* toDelete = nullptr)
            : calls (log), id (name), deletes (toDelete) {}

        void dialogClosed (BVRDialog*) override
        {
            calls.add (id);

            if (deletes != nullptr)
                deletes->reset();
        }

        juce::StringArray& calls;
        const char* id;
        std::unique_ptr<BVRDialog>* deletes;
    };

    juce::StringArray calls;
    auto dialog = std::make_unique<BVRDialog> ("TITLE");
    Recorder first (calls, "first"), deleting (calls, "deleting", &dialog), last (calls, "last");

    // last is added twice, but the expected log holds it only once, so a listener added twice is
    // still called once.
    for (auto* listener : { &first, &deleting, &last, &last })
        dialog->addListener (listener);

    dialog->closeButtonPressed();
    // The newest listener is called first; deleting resets the dialog, and first is never called,
    // so the calls stop once the window is gone.
    EXPECT_EQ (calls, juce::StringArray ({ "last", "deleting" }));
    EXPECT_EQ (dialog, nullptr);
}

TEST (DialogWindow, OpensCentredOverItsOwnerAndWhollyOnTheUserArea)
{
    const juce::Rectangle<int> userArea (0, 30, 1920, 1050);   // a panel along the top
    const juce::Point<int> size (692, 587);                    // the settings window at 150 %

    struct Case { const char* where; juce::Rectangle<int> owner; juce::Rectangle<int> expected; };
    // Centred over the owner: x = 600 + (734 − 692) / 2 = 621 and y = 300 + (539 − 587) / 2 = 276.
    // At the bottom right the window is pushed back inside: 1920 − 692 = 1228, and 1080 − 587 =
    // 493.
    const Case cases[] = {
        { "in the middle", { 600, 300, 734, 539 }, { 621, 276, 692, 587 } },
        { "at the bottom right edge", { 1500, 900, 734, 539 }, { 1228, 493, 692, 587 } },
        { "over the top left corner", { -300, -200, 734, 539 }, { 0, 30, 692, 587 } },
        { "unknown: the user area's centre", {}, { 614, 262, 692, 587 } },
    };

    // Over the top left corner the window is moved to the area's origin (0, 30); with no owner it
    // is centred on the area, (1920 − 692) / 2 = 614 and 30 + (1050 − 587) / 2 = 261.5, which
    // becomes 262.
    for (const auto& c : cases)
        EXPECT_EQ (BVRDialog::placeOver (c.owner, size, userArea), c.expected) << c.where;

    // One larger than the area keeps its title bar and its left edge on it.
    EXPECT_EQ (BVRDialog::placeOver ({ 100, 100, 300, 200 }, { 2000, 1200 }, userArea), juce::Rectangle<int> (0, 30, 2000, 1200));
}
