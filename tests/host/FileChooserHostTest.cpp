// The local data's file chooser in the editor as a host shows it, driven by
// real X input: the chooser belongs to the settings window, goes with it, and
// the plug-in released with a chooser open leaves nothing on the screen and
// nothing that aborts the host when it shuts down.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/host/PluginHost.h"
#include "tests/host/XInput.h"

namespace
{
constexpr auto chooserTitle = "File to be exported";

/** Opens the editor, its settings on the "Local Data" page, and the export's chooser. */
std::unique_ptr<juce::AudioProcessorEditor> openChooser (juce::AudioPluginInstance& plugin, XInput& screen)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

    if (editor == nullptr)
        return nullptr;

    editor->setTopLeftPosition (100, 100);
    editor->addToDesktop (0);
    editor->setVisible (true);

    if (! pumpUntil ([&] { return screen.isViewable ((Window) editor->getPeer()->getNativeHandle()); }))
        return editor;

    // At 100 %: the settings button at (706, 3, 24, 22) of the editor; in the
    // settings window the "Local Data" tab and the "Export Zip" button.
    screen.click (editor->getScreenPosition() + juce::Point<int> (718, 14));
    juce::Rectangle<int> settings;

    if (pumpUntil ([&] { return ! (settings = screen.findWindow ("SETTINGS")).isEmpty(); }))
    {
        screen.click (settings.getPosition() + juce::Point<int> (35, 127));
        screen.click (settings.getPosition() + juce::Point<int> (233, 246));
        pumpUntil ([&] { return ! screen.findWindow (chooserTitle).isEmpty(); });
    }

    return editor;
}
} // namespace

TEST (HostFileChooser, ReleasedWithTheChooserOpenTheInstanceLeavesNothingBehind)
{
    XInput screen;
    ASSERT_NE (screen.display, nullptr);

    // The export needs a data folder with its preferences.
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);

    for (const bool editorClosedFirst : { false, true })
    {
        auto instance = PluginHost::load();
        ASSERT_NE (instance, nullptr) << editorClosedFirst;
        auto editor = openChooser (*instance, screen);
        ASSERT_NE (editor, nullptr) << editorClosedFirst;
        ASSERT_FALSE (screen.findWindow (chooserTitle).isEmpty()) << editorClosedFirst;

        if (editorClosedFirst)
        {
            editor.reset();
            EXPECT_TRUE (pumpUntil ([&] { return screen.findWindow (chooserTitle).isEmpty(); })) << "the chooser outlived its editor";
        }

        editor.reset();
        instance.reset();
        EXPECT_TRUE (pumpUntil ([&] { return screen.findWindow (chooserTitle).isEmpty(); })) << "the chooser outlived its instance";
        EXPECT_TRUE (screen.findWindow ("SETTINGS").isEmpty()) << editorClosedFirst;
    }

    // The last instance goes; the host's shutdown then shuts the plug-in's JUCE down.
    plugin.reset();
}
