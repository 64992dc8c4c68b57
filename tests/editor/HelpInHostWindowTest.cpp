// Help mode in an editor embedded in a host's window that the host hides and
// shows again (closing and reopening its plug-in window, or minimising and
// restoring itself): the tips work again as soon as the editor shows.
#include "tests/editor/EditorTestSupport.h"

#include "tests/support/NativeHostWindow.h"

#include <unistd.h>

using namespace ComponentTestSupport;

namespace
{
    struct HelpInHostWindowTest : EditorTest
    {
        HelpInHostWindowTest()
        {
            pumpUntil ([this] { return host.isViewable(); });
            editor = openEditor();
            editor->addToDesktop (0, (void*) host.window);
            editor->setVisible (true);
            pumpUntil ([this] { return editor->isShowing(); });

            // A click on the help button: help mode starts and the editor's window takes the focus.
            editor->helpButton.setToggleState (true, juce::dontSendNotification);
            editor->buttonClicked (&editor->helpButton);
            editor->getPeer()->grabFocus();
        }

        ~HelpInHostWindowTest() override
        {
            // Out of the host's window before the window goes, as a host does it.
            editor.reset();
        }

        ::Window editorWindow()    { return (::Window) editor->getPeer()->getNativeHandle(); }

        /** Rests the pointer on the settings button's spot, placed by the X
            server (JUCE's idea of where an embedded window is goes stale). */
        void pointAtSettings()
        {
            XWarpPointer (host.display, None, editorWindow(), 0, 0, 0, 0,
                          editor->settingsButton.getBounds().getCentreX(), editor->settingsButton.getBounds().getCentreY());
            XSync (host.display, False);
        }

        bool tipShows()
        {
            auto& tip = editor->helpOverlay->getTip();
            return pumpUntil ([&] { return tip.isShown() && tip.isVisible() && tip.title == "Preferences"; });
        }

        /** The settings button where the X server has it on the screen. */
        juce::Rectangle<int> settingsOnScreen()
        {
            int x = 0, y = 0;
            ::Window child = 0;
            XTranslateCoordinates (host.display, editorWindow(), DefaultRootWindow (host.display), 0, 0, &x, &y, &child);
            return editor->settingsButton.getBounds() + juce::Point<int> (x, y);
        }

        /** Whether the tip's bubble lies right below the spot, with its arrow's margin between them. */
        bool tipIsBelowSettings()
        {
            const auto spot = settingsOnScreen();
            const auto window = editor->helpOverlay->getTip().getScreenBounds();
            return window.getX() < spot.getCentreX() && spot.getCentreX() < window.getRight()
                && std::abs (window.getY() - spot.getBottom()) <= HelpBubbleGeometry::windowMargin (1.0f);
        }

        NativeHostWindow host;
        std::unique_ptr<TestEditor> editor;
    };

    /** Another top-level window, of this process or of another application. */
    struct OtherWindow : NativeHostWindow
    {
        explicit OtherWindow (unsigned long pid)
        {
            setProcessId (pid);
            ComponentTestSupport::pumpUntil ([this] { return isViewable(); });
        }
    };
}

TEST_F (HelpInHostWindowTest, TipsShowAgainAfterTheHostHidesAndShowsTheEditor)
{
    OtherWindow hostsMainWindow ((unsigned long) getpid());
    pointAtSettings();
    ASSERT_TRUE (tipShows());
    EXPECT_TRUE (tipIsBelowSettings());

    for (const bool minimise : { false, true })
    {
        host.hide (minimise);
        ASSERT_TRUE (pumpUntil ([&] { return ! editor->isShownOnScreen(); })) << minimise;
        EXPECT_FALSE (editor->helpOverlay->getTip().isVisible()) << minimise;

        // The editor's window comes back, the focus stays in the host's main window (as in
        // Ardour); the window manager may have placed it anew, so the pointer goes to the spot again.
        host.show();
        ASSERT_TRUE (pumpUntil ([&] { return host.isViewable() && editor->isShownOnScreen(); })) << minimise;
        hostsMainWindow.activate();
        pointAtSettings();

        EXPECT_TRUE (editor->helpButton.getToggleState()) << minimise;
        EXPECT_TRUE (tipShows()) << "no tip after the host showed the editor again, minimised: " << minimise;
        EXPECT_TRUE (tipIsBelowSettings()) << minimise;
    }
}

TEST_F (HelpInHostWindowTest, TheTipStaysBesideItsSpotWhenTheHostsWindowMoves)
{
    for (const auto& place : { juce::Point<int> (400, 300), juce::Point<int> (60, 500) })
    {
        XMoveWindow (host.display, host.window, place.x, place.y);
        XSync (host.display, False);
        pump (300);

        pointAtSettings();
        EXPECT_TRUE (tipShows()) << place.toString();
        EXPECT_TRUE (tipIsBelowSettings()) << place.toString() << ": tip at " << editor->helpOverlay->getTip().getScreenBounds().toString()
                                           << ", spot at " << settingsOnScreen().toString();
    }
}

TEST_F (HelpInHostWindowTest, NoTipWhileAnotherApplicationIsInFront)
{
    // Pid 1 is never this test.
    OtherWindow otherApplication (1), unmarked (0), hostsMainWindow ((unsigned long) getpid());
    pointAtSettings();

    for (auto* other : { &otherApplication, &unmarked })
    {
        other->activate();
        pump (1500);
        EXPECT_FALSE (editor->helpOverlay->getTip().isShown()) << other->window;

        hostsMainWindow.activate();
        EXPECT_TRUE (tipShows()) << other->window;
    }

    host.activate();
    EXPECT_TRUE (tipShows());
}
