// The dialog window of an editor embedded in a host's window: it goes and
// comes back with the editor, and the keys it does not use reach the host.
#include "tests/editor/EditorTestSupport.h"

#include "tests/support/NativeHostWindow.h"

using namespace ComponentTestSupport;

namespace
{
    struct DialogInHostWindowTest : EditorTest
    {
        DialogInHostWindowTest()
        {
            pumpUntil ([this] { return host.isViewable(); });
            editor = openEditor();
            editor->addToDesktop (0, (void*) host.window);
            editor->setVisible (true);
            editor->showOverlay (BrisvaneLabsEditor::MenuId::instanceNameItem, nullptr);
        }

        ~DialogInHostWindowTest() override
        {
            // Out of the host's window before the window goes, as a host does it.
            editor.reset();
        }

        NativeHostWindow host;
        std::unique_ptr<TestEditor> editor;
    };
}

TEST_F (DialogInHostWindowTest, TheDialogIsHiddenWithTheEditorAndShownWithIt)
{
    auto* dialog = editor->overlayDialog.get();
    ASSERT_NE (dialog, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return dialog->isShowing(); }));

    for (const bool minimise : { false, true })
    {
        host.hide (minimise);
        EXPECT_TRUE (pumpUntil ([&] { return ! editor->isShownOnScreen() && ! dialog->isVisible(); })) << minimise;

        host.show();
        EXPECT_TRUE (pumpUntil ([&] { return editor->isShownOnScreen() && dialog->isShowing(); })) << minimise;
        EXPECT_EQ (editor->overlayDialog.get(), dialog) << minimise;
    }
}

TEST_F (DialogInHostWindowTest, KeysTheDialogDoesNotUseGoToTheHostsWindow)
{
    auto* dialog = editor->overlayDialog.get();
    ASSERT_NE (dialog, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return dialog->isShowing(); }));
    host.takeKeyPresses();

    ASSERT_NE (dialog->getPeer(), nullptr);
    EXPECT_TRUE (dialog->getPeer()->handleKeyPress (juce::KeyPress (' ')));
    EXPECT_EQ (host.takeKeyPresses(), std::vector<KeySym> { XK_space });
}

TEST_F (DialogInHostWindowTest, TheDialogOpensCentredOverTheEditorWhereverTheHostPutIt)
{
    auto* dialog = editor->overlayDialog.get();
    ASSERT_NE (dialog, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return dialog->isShowing(); }));

    // The host's window, where the window manager placed it, holds the editor at its top-left corner.
    const auto [hostX, hostY] = host.screenPosition();
    const auto editorOnScreen = editor->getLocalBounds() + juce::Point<int> (hostX, hostY);
    const auto centre = dialog->getScreenBounds().getCentre();
    EXPECT_LE (std::abs (centre.x - editorOnScreen.getCentreX()), 1);
    EXPECT_LE (std::abs (centre.y - editorOnScreen.getCentreY()), 1);
}
