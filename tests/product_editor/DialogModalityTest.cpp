// A dialog is modal to its own editor only, and stays so through the host
// hiding and showing the editor: two product editors embedded in host
// windows, driven through their windows' peers as the X server drives them.
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "core/SettingsStore.h"
#include "editor/NativeWindowWatch.h"
#include "overlays/NameEntryOverlay.h"
#include "tests/support/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include "tests/support/NativeHostWindow.h"

using ComponentTestSupport::pump;
using ComponentTestSupport::pumpUntil;

namespace
{
/** One instance with its editor embedded in a host's window. */
struct Instance
{
    Instance()
    {
        SettingsStore::set (processor.getController(), "ui_scale", "scale", "1.00");
        pumpUntil ([this] { return host.isViewable(); });
        editor = std::make_unique<BvrSilvaranAudioProcessorEditor> (processor);
        editor->addToDesktop (0, (void*) host.window);
        editor->setVisible (true);
        pumpUntil ([this] { return editor->isShowing() && editor->isShownOnScreen(); });
    }

    ~Instance()
    {
        // Out of the host's window before the window goes, as a host does it.
        editor.reset();
    }

    float frequency() { return processor.getParamManager().getParameter (0).getValue(); }

    /** One notch of the wheel over the Freq dial, through the editor's window. */
    void wheelOverFrequency()
    {
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = 0.5f;
        const auto at = editor->getLocalArea (&editor->freqSlider, editor->freqSlider.getLocalBounds()).getCentre().toFloat();
        editor->getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, at, nextTime(), wheel);
        pump (20);
    }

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

    static juce::int64 nextTime()   { return time += 100; }

    NativeHostWindow host;
    BvrSilvaranAudioProcessor processor;
    std::unique_ptr<BvrSilvaranAudioProcessorEditor> editor;

    // Mouse events of every test in one increasing time line.
    static inline juce::int64 time = juce::Time::currentTimeMillis();
};

juce::DocumentWindow& openRenameDialog (Instance& instance)
{
    instance.editor->showOverlay (BrisvaneLabsEditor::instanceNameItem, nullptr);
    auto* window = Instance::openDialogWindow();
    jassert (window != nullptr);
    return *window;
}
} // namespace

TEST (DialogModality, ADialogBlocksOnlyItsOwnEditor)
{
    Instance a, b;
    openRenameDialog (a);
    ASSERT_NE (a.openDialogWindow(), nullptr);

    const auto aBefore = a.frequency(), bBefore = b.frequency();
    a.wheelOverFrequency();
    b.wheelOverFrequency();

    EXPECT_EQ (a.frequency(), aBefore) << "the editor under its own dialog turned";
    EXPECT_NE (b.frequency(), bBefore) << "another instance's editor was blocked";
}

TEST (DialogModality, TheDialogComesBackModalWithItsFieldFocusedAfterTheHostHidItAndShowedIt)
{
    Instance a;
    auto& dialog = openRenameDialog (a);
    ASSERT_TRUE (pumpUntil ([&] { return dialog.isShowing() && NativeWindowWatch::isViewable (*dialog.getPeer()); }));

    // The user clicks into the name field.
    auto* field = a.nameField();
    ASSERT_NE (field, nullptr);
    const auto at = dialog.getLocalArea (field, field->getLocalBounds()).getCentre().toFloat();
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    dialog.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, left, 1.0f, 0.0f, Instance::nextTime());
    dialog.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 1.0f, 0.0f, Instance::nextTime());
    ASSERT_TRUE (pumpUntil ([&] { return field->hasKeyboardFocus (false); }));
    field->setText ({}, false);

    for (const bool minimise : { false, true })
    {
        a.host.hide (minimise);
        ASSERT_TRUE (pumpUntil ([&] { return ! a.editor->isShownOnScreen() && ! dialog.isVisible(); })) << minimise;
        a.host.show();
        ASSERT_TRUE (pumpUntil ([&] { return a.editor->isShownOnScreen() && dialog.isShowing(); })) << minimise;

        // Its field takes the keys again, the host gets none of them.
        EXPECT_TRUE (pumpUntil ([&] { return field->hasKeyboardFocus (false); })) << minimise;
        a.host.takeKeyPresses();
        dialog.getPeer()->handleKeyPress (juce::KeyPress ('R', juce::ModifierKeys::shiftModifier, 'R'));
        pump (20);
        EXPECT_EQ (field->getText(), "R") << minimise;
        EXPECT_TRUE (a.host.takeKeyPresses().empty()) << minimise;
        field->setText ({}, false);

        // Still modal to its editor.
        const auto before = a.frequency();
        a.wheelOverFrequency();
        EXPECT_EQ (a.frequency(), before) << minimise;
    }
}
