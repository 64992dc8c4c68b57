// A dialog is modal to its own editor only, and stays so through the host
// hiding and showing the editor: two product editors embedded in host
// windows, driven through the X server as a user drives them.
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "editor/NativeWindowWatch.h"
#include "overlays/NameEntryOverlay.h"
#include "tests/support/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include "tests/product_editor/EmbeddedEditor.h"
#include "tests/support/XTestPointer.h"

#include <X11/keysym.h>

using ComponentTestSupport::pump;
using ComponentTestSupport::pumpUntil;

namespace
{
/** One instance with its editor embedded in a host's window placed at x on the screen. */
struct Instance : EmbeddedEditor
{
    using EmbeddedEditor::EmbeddedEditor;

    float frequency() { return processor.getParamManager().getParameter (0).getValue(); }

    juce::Point<int> onFrequencyKnob() { return onKnob (editor->freqSlider); }

    /** The open dialog's name field, or null. */
    juce::TextEditor* nameField()
    {
        auto* window = openDialogWindow();
        auto* entry = window != nullptr ? dynamic_cast<NameEntryOverlay*> (window->getContentComponent()) : nullptr;
        return entry != nullptr ? &entry->getNameField() : nullptr;
    }

    /** The rename dialog; only one instance of a test opens one. */
    static juce::DocumentWindow* openDialogWindow()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = dynamic_cast<juce::DocumentWindow*> (desktop.getComponent (i)))
                if (window->getName() == "RENAME INSTANCE")
                    return window;

        return nullptr;
    }
};

juce::DocumentWindow& openRenameDialog (Instance& instance)
{
    instance.editor->showOverlay (BrisvaneLabsEditor::instanceNameItem, nullptr);
    auto* window = Instance::openDialogWindow();
    jassert (window != nullptr);
    return *window;
}

/** Presses and releases one key through the X server: it goes to the window
    that has the X keyboard focus. */
void typeKey (Display* display, KeySym symbol, bool shift = false)
{
    const auto shiftCode = XKeysymToKeycode (display, XK_Shift_L);

    if (shift)
        XTestFakeKeyEvent (display, shiftCode, True, CurrentTime);

    const auto code = XKeysymToKeycode (display, symbol);
    XTestFakeKeyEvent (display, code, True, CurrentTime);
    XTestFakeKeyEvent (display, code, False, CurrentTime);

    if (shift)
        XTestFakeKeyEvent (display, shiftCode, False, CurrentTime);

    XSync (display, False);
}
} // namespace

TEST (DialogModality, ADialogBlocksOnlyItsOwnEditor)
{
    Instance a (20), b (960);
    XTestPointer pointer;
    ASSERT_NE (pointer.display, nullptr);
    auto& dialog = openRenameDialog (a);
    ASSERT_TRUE (pumpUntil ([&] { return dialog.isShowing() && NativeWindowWatch::isViewable (*dialog.getPeer()); }));

    // A press on A's editor under its dialog (which comes to the front, and
    // puts A's editor first in JUCE's own idea of what lies where).
    pointer.jumpTo (a.onPlot());
    pointer.click();
    pump (50);

    const auto aBefore = a.frequency(), bBefore = b.frequency();
    pointer.jumpTo (a.onFrequencyKnob());
    pump (50);
    pointer.wheelUp();
    pump (50);
    pointer.jumpTo (b.onFrequencyKnob());
    pump (50);
    pointer.wheelUp();

    EXPECT_TRUE (pumpUntil ([&] { return b.frequency() != bBefore; })) << "another instance's editor was blocked";
    EXPECT_EQ (a.frequency(), aBefore) << "the editor under its own dialog turned";
    EXPECT_NE (a.openDialogWindow(), nullptr);
}

TEST (DialogModality, TheDialogComesBackModalWithItsFieldFocusedAfterTheHostHidItAndShowedIt)
{
    Instance a (20);
    XTestPointer pointer;
    ASSERT_NE (pointer.display, nullptr);
    auto& dialog = openRenameDialog (a);
    ASSERT_TRUE (pumpUntil ([&] { return dialog.isShowing() && NativeWindowWatch::isViewable (*dialog.getPeer()); }));

    auto* field = a.nameField();
    ASSERT_NE (field, nullptr);

    // The X server's focus-in for the dialog's window may come after its
    // field took the keys: after a click into the field (JUCE asks for the
    // focus itself) and after the window is shown again (the dialog asks).
    // JUCE then gives the focus to the window as a whole.
    const auto focusInArrivesLate = [&]
    {
        dialog.getPeer()->handleFocusGain();
        pump (20);
    };

    // The user clicks into the name field.
    pointer.jumpTo (a.onScreen (*field, field->getLocalBounds().getCentre()));
    pointer.click();
    ASSERT_TRUE (pumpUntil ([&] { return field->hasKeyboardFocus (false); }));
    focusInArrivesLate();
    ASSERT_TRUE (field->hasKeyboardFocus (false)) << "the field lost the keys to its own window";
    field->setText ({}, false);

    for (const bool minimise : { false, true })
    {
        a.host.hide (minimise);
        ASSERT_TRUE (pumpUntil ([&] { return ! a.editor->isShownOnScreen() && ! dialog.isVisible(); })) << minimise;
        a.host.show();
        ASSERT_TRUE (pumpUntil ([&] { return a.editor->isShownOnScreen() && dialog.isShowing(); })) << minimise;

        // Its field takes the keys again, the host gets none of them.
        EXPECT_TRUE (pumpUntil ([&] { return field->hasKeyboardFocus (false); })) << minimise;
        focusInArrivesLate();
        a.host.takeKeyPresses();
        typeKey (pointer.display, XK_r, true);
        EXPECT_TRUE (pumpUntil ([&] { return field->getText() == "R"; })) << minimise << ": " << field->getText();
        EXPECT_TRUE (a.host.takeKeyPresses().empty()) << minimise;
        field->setText ({}, false);

        // Still modal to its editor.
        const auto before = a.frequency();
        pointer.jumpTo (a.onFrequencyKnob());
        pump (50);
        pointer.wheelUp();
        pump (100);
        EXPECT_EQ (a.frequency(), before) << minimise;
    }
}
