// Two instances of the bundle in one host, each with its editor, sharing one
// user preset file, driven by real X input as a user drives them: a preset
// created in one is there in the other, and an overwrite acts only on the
// user preset its dialog was opened for.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/host/PluginHost.h"
#include "tests/host/XInput.h"

namespace
{
constexpr int firstUserSlot = 8;

juce::File presetFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Brisvane Labs").getChildFile ("BVR Vantelle.conf");
}

/** One instance with its editor shown at a place of the screen. */
struct ShownInstance
{
    explicit ShownInstance (juce::Point<int> position) : plugin (PluginHost::load())
    {
        if (plugin == nullptr)
            return;

        editor.reset (plugin->createEditorIfNeeded());

        if (editor != nullptr)
        {
            editor->setTopLeftPosition (position);
            editor->addToDesktop (0);
            editor->setVisible (true);
        }
    }

    ~ShownInstance()
    {
        editor.reset();
    }

    Window window() const { return (Window) editor->getPeer()->getNativeHandle(); }

    juce::Point<int> at (int x, int y) const { return editor->getScreenPosition() + juce::Point<int> (x, y); }

    /** The live frequency as the plug-in's state has it. */
    juce::String frequency() const
    {
        return PluginHost::stateText (*plugin).fromFirstOccurrenceOf ("freq=\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

struct PresetInstancesHost : ::testing::Test
{
    void SetUp() override
    {
        presetFile().getParentDirectory().deleteRecursively();
        ASSERT_NE (input.display, nullptr);
        ASSERT_NE (a.editor, nullptr);
        ASSERT_NE (b.editor, nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return input.isViewable (a.window()) && input.isViewable (b.window()); }));
    }

    void TearDown() override
    {
        input.moveTo ({ 0, 0 });
        a.editor.reset();
        b.editor.reset();
        presetFile().getParentDirectory().deleteRecursively();
    }

    /** The preset box's state menu (a right click), then its item at a height
        below the editor's top; whileOpen runs while the menu shows. */
    void stateMenu (ShownInstance& instance, int itemY, const std::function<void()>& whileOpen = {})
    {
        input.click (instance.at (170, 14), 3);
        ASSERT_TRUE (pumpUntil ([&] { return ! input.findWindow (menuWidths, menuHeights).isEmpty(); })) << "no state menu";

        if (whileOpen)
            whileOpen();

        input.slowClick (instance.at (169, itemY));
    }

    /** Waits for a name dialog's window (360 pixels wide at scale 1, with its
        title bar), types a name into its field and confirms with Return. */
    bool nameDialog (const juce::String& name)
    {
        juce::Rectangle<int> dialog;

        if (! pumpUntil ([&] { return ! (dialog = input.findWindow ({ 360, 366 }, { 141, 200 })).isEmpty(); }))
            return false;

        // The overlay (360 x 140 at scale 1) fills the window below its title bar, inside a 1 pixel border.
        const auto content = dialog.getBottomRight() - juce::Point<int> (1 + 360, 1 + 140);
        input.click (content + juce::Point<int> (229, 76));

        // The keys go where the X server has the focus.
        if (! pumpUntil ([&] { return input.keyboardFocusIsIn (dialog); }))
            return false;

        for (int i = 0; i < 40; ++i)
            input.key ("BackSpace");

        input.type (name);
        input.key ("Return");
        return pumpUntil ([&] { return input.findWindow ({ 360, 366 }, { 141, 200 }).isEmpty(); });
    }

    // The state menu's window at scale 1.
    static constexpr juce::Range<int> menuWidths { 200, 300 }, menuHeights { 150, 300 };

    XInput input;
    ShownInstance a { { 40, 60 } }, b { { 860, 60 } };
};
} // namespace

TEST_F (PresetInstancesHost, APresetCreatedInOneInstanceIsThereInTheOther)
{
    a.plugin->getParameters()[0]->setValueNotifyingHost (0.8f);
    const auto created = a.frequency();
    ASSERT_NE (b.frequency(), created);

    stateMenu (a, 68);
    ASSERT_TRUE (nameDialog ("host one"));
    ASSERT_TRUE (pumpUntil ([] { return presetFile().loadFileAsString().contains ("_Name_=\"host one\""); }));

    // B's editor follows the file on its ticks; the host chooses the slot in B until it loads.
    EXPECT_TRUE (pumpUntil ([&] { b.plugin->setCurrentProgram (firstUserSlot); return b.frequency() == created; }))
        << "B did not load the preset A created: " << b.frequency() << " instead of " << created;
}

TEST_F (PresetInstancesHost, AnOverwriteChosenAfterTheHostSwitchedPresetsWritesNothing)
{
    stateMenu (a, 68);
    ASSERT_TRUE (nameDialog ("mine"));
    ASSERT_TRUE (pumpUntil ([] { return presetFile().loadFileAsString().contains ("_Name_=\"mine\""); }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    const auto written = presetFile().loadFileAsString();

    // The state menu opens on "mine"; the host switches to a factory preset
    // before the user picks "Overwrite/Rename..." and confirms a new name.
    stateMenu (a, 89, [&] { a.plugin->setCurrentProgram (1); juce::MessageManager::getInstance()->runDispatchLoopUntil (300); });
    ASSERT_TRUE (nameDialog ("factory in user"));

    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_EQ (presetFile().loadFileAsString(), written);
}
