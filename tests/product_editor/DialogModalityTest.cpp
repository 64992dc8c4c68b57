// A dialog, a message box and a file chooser are modal to their own editor
// only, and stay so through the host hiding and showing the editor, stacked
// as they were: two product editors embedded in host windows, driven through
// the X server as a user drives them.
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "core/DataFolder.h"
#include "editor/NativeWindowWatch.h"
#include "editor/NativeWindows.h"
#include "overlays/NameEntryOverlay.h"
#include "overlays/SettingsOverlay.h"
#include "skins/IconGlyphs.h"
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
        return dynamic_cast<juce::DocumentWindow*> (findWindow ("RENAME INSTANCE"));
    }

    /** The newest visible window of the process with this title, or null. */
    static juce::Component* findWindow (const juce::String& title)
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = desktop.getComponent (i); window->getName() == title && window->isVisible())
                return window;

        return nullptr;
    }

    /** A click through the X server on the middle of a component of a window of the editor's own. */
    void click (XTestPointer& pointer, juce::Component& component)
    {
        pointer.jumpTo (onScreen (component, component.getLocalBounds().getCentre()));
        ComponentTestSupport::pump (50);
        pointer.click();
    }

    /** The settings window opened by its toolbar button, on the "Local Data" page. */
    SettingsOverlay* openLocalDataPage (XTestPointer& pointer)
    {
        // The information banner may lie over the toolbar: the button is pressed by its own click.
        const auto cog = juce::String::charToString (IconCodePoint::cog);

        for (auto* child : editor->getChildren())
            if (auto* button = dynamic_cast<juce::ToggleButton*> (child); button != nullptr && button->getButtonText() == cog)
                button->triggerClick();

        juce::DocumentWindow* window = nullptr;
        ComponentTestSupport::pumpUntil ([&] { window = dynamic_cast<juce::DocumentWindow*> (findWindow ("SETTINGS"));
                                               return window != nullptr && NativeWindowWatch::isViewable (*window->getPeer()); });
        auto* settings = window != nullptr ? dynamic_cast<SettingsOverlay*> (window->getContentComponent()) : nullptr;

        if (settings != nullptr)
        {
            click (pointer, settings->tabButtons[SettingsOverlay::localDataPage]);
            ComponentTestSupport::pumpUntil ([] { return SettingsOverlay::getLastSettingsPage() == SettingsOverlay::localDataPage; });
        }

        return settings;
    }
};

/** The newest visible window with the title once it is on the screen, or null. */
juce::Component* waitForWindow (const juce::String& title)
{
    juce::Component* window = nullptr;
    pumpUntil ([&] { window = Instance::findWindow (title);
                     return window != nullptr && window->getPeer() != nullptr && NativeWindowWatch::isViewable (*window->getPeer()); });
    return window;
}

/** The first visible text field inside a component. */
juce::TextEditor* findTextEditor (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (! child->isVisible())
            continue;

        if (auto* field = dynamic_cast<juce::TextEditor*> (child))
            return field;

        if (auto* field = findTextEditor (*child))
            return field;
    }

    return nullptr;
}

Window nativeWindowOf (juce::Component& component)
{
    return (Window) component.getPeer()->getNativeHandle();
}

/** Where a window lies in the X server's stacking order of the screen's
    top-level windows (window-manager frames), bottom first; -1 when unknown. */
int stackingPlace (Display* display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    // Up to the root's child that holds the window.
    for (;;)
    {
        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return -1;

        if (children != nullptr)
            XFree (children);

        if (parent == root)
            break;

        window = parent;
    }

    if (XQueryTree (display, root, &root, &parent, &children, &count) == 0)
        return -1;

    int place = -1;

    for (unsigned int i = 0; i < count; ++i)
        if (children[i] == window)
            place = (int) i;

    if (children != nullptr)
        XFree (children);

    return place;
}

/** Every window of the list stacked above the one before it. */
bool stackedInOrder (Display* display, std::initializer_list<Window> bottomToTop)
{
    int below = -1;

    for (const auto window : bottomToTop)
    {
        const auto place = stackingPlace (display, window);

        if (place <= below)
            return false;

        below = place;
    }

    return true;
}

/** A wheel notch over each editor's Freq dial, A's first. */
/** A press on A's editor under what blocks it (which comes to the front,
    and puts A's editor first in JUCE's own idea of what lies where), then a
    wheel notch over each editor's Freq dial: B's turns, A's does not. */
void expectOnlyTheOtherDialTurns (XTestPointer& pointer, Instance& a, Instance& b, const char* blockedBy)
{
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
    EXPECT_EQ (a.frequency(), aBefore) << "the editor under " << blockedBy << " turned";
}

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

    expectOnlyTheOtherDialTurns (pointer, a, b, "its own dialog");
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

TEST (DialogModality, AMessageBoxBelongsToItsWindowBlocksOnlyItsEditorAndGoesUnansweredWithIt)
{
    Instance a (20), b (960);
    XTestPointer pointer;
    ASSERT_NE (pointer.display, nullptr);

    // The local data the deletion would delete.
    const juce::File globalConf (getDataFolder ("global.conf"));
    ASSERT_TRUE (a.processor.getPreferences().save());
    auto* settings = a.openLocalDataPage (pointer);
    ASSERT_NE (settings, nullptr);
    auto& settingsWindow = *settings->getTopLevelComponent();

    a.click (pointer, settings->deleteDataButton);
    auto* box = waitForWindow ("Deletion of local data");
    ASSERT_NE (box, nullptr);

    // A window of its own over the settings window, for the window manager
    // too, without a task-bar entry and without JUCE's process-wide modal state.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (box->getPeer()->getStyleFlags() & juce::ComponentPeer::windowAppearsOnTaskbar, 0);
    EXPECT_EQ (NativeWindows::getTransientFor (nativeWindowOf (*box)), NativeWindows::findTopLevel (nativeWindowOf (settingsWindow)));
    EXPECT_TRUE (stackedInOrder (pointer.display, { a.host.window, nativeWindowOf (settingsWindow), nativeWindowOf (*box) }));

    expectOnlyTheOtherDialTurns (pointer, a, b, "the box");

    // It goes and comes back with its editor, above its window, with the keys:
    // its first button's "y" answers it.
    a.host.hide (false);
    EXPECT_TRUE (pumpUntil ([&] { return ! box->isVisible() && ! settingsWindow.isVisible(); }));
    a.host.show();
    EXPECT_TRUE (pumpUntil ([&] { return box->isShowing() && NativeWindowWatch::isViewable (*box->getPeer()); }));
    EXPECT_TRUE (pumpUntil ([&] { return stackedInOrder (pointer.display, { a.host.window, nativeWindowOf (settingsWindow),
                                                                          nativeWindowOf (*box) }); }));
    EXPECT_TRUE (pumpUntil ([&] { return box->getPeer()->isFocused(); }));
    typeKey (pointer.display, XK_y);
    EXPECT_TRUE (pumpUntil ([] { return Instance::findWindow ("Deletion of local data") == nullptr
                                        && waitForWindow ("Confirm deletion of local data") != nullptr; }));

    // The editor goes with the second question open: unanswered, it deletes nothing.
    a.editor.reset();
    EXPECT_TRUE (pumpUntil ([] { return Instance::findWindow ("Confirm deletion of local data") == nullptr; }));
    pump (100);
    EXPECT_TRUE (globalConf.existsAsFile());
}

TEST (DialogModality, TheChooserComesBackAboveItsSettingsWindowWithItsFieldFocused)
{
    XTestPointer pointer;
    ASSERT_NE (pointer.display, nullptr);

    for (const auto scale : { 1.0f, 1.5f })
    {
        Instance a (20, scale);
        ASSERT_TRUE (a.processor.getPreferences().save()) << "nothing to export";
        auto* settings = a.openLocalDataPage (pointer);
        ASSERT_NE (settings, nullptr) << scale;
        auto& settingsWindow = *settings->getTopLevelComponent();

        a.click (pointer, settings->exportButton);
        auto* chooser = waitForWindow ("File to be exported");
        ASSERT_NE (chooser, nullptr) << scale;

        // The user clicks into the chooser's file name and types.
        auto* field = findTextEditor (*chooser);
        ASSERT_NE (field, nullptr) << scale;
        a.click (pointer, *field);
        ASSERT_TRUE (pumpUntil ([&] { return field->hasKeyboardFocus (false); })) << scale;
        field->setText ({}, false);

        a.host.hide (false);
        ASSERT_TRUE (pumpUntil ([&] { return ! chooser->isVisible() && ! settingsWindow.isVisible(); })) << scale;
        a.host.show();
        ASSERT_TRUE (pumpUntil ([&] { return chooser->isShowing() && NativeWindowWatch::isViewable (*chooser->getPeer())
                                             && NativeWindowWatch::isViewable (*settingsWindow.getPeer()); })) << scale;

        // Stacked as before: editor, settings window, chooser; the field has the keys again.
        EXPECT_TRUE (pumpUntil ([&] { return stackedInOrder (pointer.display, { a.host.window, nativeWindowOf (settingsWindow),
                                                                              nativeWindowOf (*chooser) }); }))
            << scale << ": the chooser lies under its settings window";
        EXPECT_TRUE (pumpUntil ([&] { return field->hasKeyboardFocus (false) && chooser->getPeer()->isFocused(); })) << scale;
        typeKey (pointer.display, XK_r);
        EXPECT_TRUE (pumpUntil ([&] { return field->getText() == "r"; })) << scale << ": " << field->getText();
    }
}

TEST (DialogModality, AMessageBoxOverTheEditorGoesAndComesBackWithItAndGoesWithIt)
{
    // A help file that cannot be read: help mode says so in a box over the editor.
    const juce::File helpFile (getDataFolder (juce::String (JucePlugin_Name) + "_help.json"));
    ASSERT_TRUE (helpFile.create() && helpFile.replaceWithText ("{ \"help\": "));

    Instance a (20);
    XTestPointer pointer;
    ASSERT_NE (pointer.display, nullptr);
    const auto question = juce::String::charToString (IconCodePoint::question);

    for (auto* child : a.editor->getChildren())
        if (auto* button = dynamic_cast<juce::ToggleButton*> (child); button != nullptr && button->getButtonText() == question)
            button->triggerClick();

    auto* box = waitForWindow ("Help.json Error");
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (NativeWindows::getTransientFor (nativeWindowOf (*box)), NativeWindows::findTopLevel (a.host.window));

    a.host.hide (true);
    EXPECT_TRUE (pumpUntil ([&] { return ! box->isVisible(); }));
    a.host.show();
    EXPECT_TRUE (pumpUntil ([&] { return box->isShowing() && NativeWindowWatch::isViewable (*box->getPeer()); }));
    EXPECT_TRUE (pumpUntil ([&] { return stackedInOrder (pointer.display, { a.host.window, nativeWindowOf (*box) }); }));

    a.editor.reset();
    EXPECT_TRUE (pumpUntil ([] { return Instance::findWindow ("Help.json Error") == nullptr; }));
    helpFile.deleteFile();
}
