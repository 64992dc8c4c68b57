/*
 * Checks FullScreenMode on a plain editor and processor, with no product code. Entering moves the
 * editor into an always-on-top kiosk window that fills its display, and upkeep keeps it there or
 * re-enters once the host is active again. Exiting puts back the parent, bounds or desktop window
 * the editor had. Each test makes its processor with a chosen wrapper type, since whether a hidden
 * placeholder is left in the host window differs between wrappers. The editor records every mode
 * and window change so their order can be checked.
 */
#include "product_editor/FullScreenMode.h"

#include "tests/support/ComponentTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Host state the tests flip by hand through active; it never reports running as an extension.
struct FakeHostApplication : HostApplicationState
{
    bool isActive() const override          { return active; }
    bool runsAsExtension() const override   { return false; }

    bool active = true;
};

/** A plain editor with the mode, and a record of the mode changes. */
struct PlainEditor : juce::AudioProcessorEditor
{
    // The first callback records each mode change as on or off. The second is called before and
    // after the editor changes window, and after it records whether the editor then has a peer.
    PlainEditor (juce::AudioProcessor& p, const HostApplicationState& host)
        : juce::AudioProcessorEditor (p),
          mode (*this, host,
                [this] (bool on) { changes.add (on ? "on" : "off"); },
                [this] (bool before) { windowChanges.add (before ? "leaving" : (getPeer() != nullptr ? "arrived" : "gone")); })
    {
        setSize (734, 539);
    }

    // Leaves full screen as the editor goes, which is what clears kiosk mode when
    // ReentersOnceTheHostIsActiveAgain destroys the editor.
    ~PlainEditor() override     { mode.exit(); }

    FullScreenMode mode;
    juce::StringArray changes, windowChanges;
};

struct PlainProcessor : juce::AudioProcessor
{
    const juce::String getName() const override                    { return "plain"; }
    void prepareToPlay (double, int) override                      {}
    void releaseResources() override                               {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override                   { return 0.0; }
    bool acceptsMidi() const override                              { return false; }
    bool producesMidi() const override                             { return false; }
    // host must be set before the editor is made; the fixture's createEditor does so.
    juce::AudioProcessorEditor* createEditor() override            { return new PlainEditor (*this, *host); }
    bool hasEditor() const override                                { return true; }
    int getNumPrograms() override                                  { return 1; }
    int getCurrentProgram() override                               { return 0; }
    void setCurrentProgram (int) override                          {}
    const juce::String getProgramName (int) override               { return {}; }
    void changeProgramName (int, const juce::String&) override     {}
    void getStateInformation (juce::MemoryBlock&) override         {}
    void setStateInformation (const void*, int) override           {}

    const HostApplicationState* host = nullptr;
};

/** A host window that deletes its children when it goes, as plug-in wrappers do. */
struct OwningHostWindow : juce::Component
{
    // Deletes every child, so an editor or placeholder left in it is deleted along with it.
    ~OwningHostWindow() override    { deleteAllChildren(); }
};

class FullScreenModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A desktop window at 50, 60 as the default parent, so restored bounds inside it differ
        // from screen bounds.
        window.setBounds (50, 60, 900, 700);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    /** A processor as the given wrapper makes it, and its new editor. */
    PlainEditor* createEditor (juce::AudioProcessor::WrapperType wrapper)
    {
        // The wrapper type is read when a processor is constructed; resetting it straight after
        // keeps it from reaching later processors.
        juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
        processor = std::make_unique<PlainProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        processor->host = &host;
        // createEditorIfNeeded goes through PlainProcessor::createEditor, so the cast holds.
        return static_cast<PlainEditor*> (processor->createEditorIfNeeded());
    }

    PlainEditor* openEditor (juce::AudioProcessor::WrapperType wrapper)
    {
        auto* editor = createEditor (wrapper);
        editor->setTopLeftPosition (10, 20);
        parent->addAndMakeVisible (editor);
        return editor;
    }

    static juce::Rectangle<int> displayOf (juce::Component& c)
    {
        return juce::Desktop::getInstance().getDisplays().getDisplayForRect (c.getScreenBounds())->totalArea;
    }

    FakeHostApplication host;
    std::unique_ptr<PlainProcessor> processor;
    juce::Component window;
    // Tests replace this before openEditor to put the editor into a host window of their own.
    juce::Component* parent = &window;
};
} // namespace

TEST_F (FullScreenModeTest, EnteringFillsTheDisplayAndLeavingRestoresParentAndBounds)
{
    std::unique_ptr<PlainEditor> editor (openEditor (juce::AudioProcessor::wrapperType_VST3));
    const auto display = displayOf (*editor);

    editor->mode.enter();
    EXPECT_TRUE (editor->mode.isOn());
    auto* fullScreenWindow = editor->mode.getWindow();
    ASSERT_NE (fullScreenWindow, nullptr);
    EXPECT_EQ (editor->getParentComponent(), fullScreenWindow);
    EXPECT_TRUE (fullScreenWindow->isOnDesktop());
    EXPECT_TRUE (fullScreenWindow->isAlwaysOnTop());
    EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), fullScreenWindow);
    // Compared with the area of the display the editor was on before entering.
    EXPECT_EQ (editor->getScreenBounds(), display);
    EXPECT_EQ (editor->mode.getPlaceholder(), nullptr);   // only the VST and AudioUnit wrappers leave one

    editor->mode.enter();                            // a second time changes nothing
    EXPECT_EQ (editor->changes.joinIntoString (","), "on");

    // A resize while on is undone by the next upkeep.
    editor->setBounds (0, 0, 300, 200);
    editor->mode.upkeep();
    EXPECT_EQ (editor->getScreenBounds(), display);

    editor->mode.exit();
    EXPECT_FALSE (editor->mode.isOn());
    EXPECT_EQ (editor->getParentComponent(), &window);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (10, 20, 734, 539));
    EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), nullptr);
    EXPECT_EQ (editor->mode.getWindow(), nullptr);
    EXPECT_EQ (editor->changes.joinIntoString (","), "on,off");
    // One leaving, arrived pair for entering and one for exiting.
    EXPECT_EQ (editor->windowChanges.joinIntoString (","), "leaving,arrived,leaving,arrived");

    editor->mode.exit();
    EXPECT_EQ (editor->changes.joinIntoString (","), "on,off");
}

TEST_F (FullScreenModeTest, AnEditorWithoutParentGoesBackToTheDesktop)
{
    std::unique_ptr<PlainEditor> editor (createEditor (juce::AudioProcessor::wrapperType_VST));
    editor->setTopLeftPosition (40, 30);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);

    editor->mode.enter();
    EXPECT_EQ (editor->mode.getPlaceholder(), nullptr);
    editor->mode.exit();

    // Back in a desktop window of its own, with the same title bar flag and the bounds it had.
    ASSERT_NE (editor->getPeer(), nullptr);
    EXPECT_EQ (editor->getPeer()->getStyleFlags() & juce::ComponentPeer::windowHasTitleBar,
               juce::ComponentPeer::windowHasTitleBar);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (40, 30, 734, 539));
}

TEST_F (FullScreenModeTest, ReentersOnceTheHostIsActiveAgain)
{
    std::unique_ptr<PlainEditor> editor (openEditor (juce::AudioProcessor::wrapperType_VST3));
    editor->mode.enter();

    // While the host is inactive, repeated upkeep records no change.
    host.active = false;
    editor->mode.upkeep();
    editor->mode.upkeep();
    EXPECT_EQ (editor->changes.joinIntoString (","), "on");

    host.active = true;
    editor->mode.upkeep();
    // Once active again, one upkeep leaves and re-enters, and kiosk mode is held by the mode's
    // window again.
    EXPECT_EQ (editor->changes.joinIntoString (","), "on,off,on");
    EXPECT_TRUE (editor->mode.isOn());
    EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), editor->mode.getWindow());

    editor->mode.upkeep();
    EXPECT_EQ (editor->changes.joinIntoString (","), "on,off,on");
    editor.reset();
    EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), nullptr);
}

TEST_F (FullScreenModeTest, AHostWindowTornDownDuringFullScreenTakesTheEditorWithIt)
{
    auto hostWindow = std::make_unique<OwningHostWindow>();
    hostWindow->setBounds (0, 0, 800, 600);
    parent = hostWindow.get();

    // A SafePointer because the host window, not the test, deletes the editor; it reads null once
    // that happens.
    juce::Component::SafePointer<PlainEditor> editor (openEditor (juce::AudioProcessor::wrapperType_VST));
    editor->mode.enter();

    auto* placeholder = editor->mode.getPlaceholder();
    ASSERT_NE (placeholder, nullptr);
    EXPECT_EQ (placeholder->getParentComponent(), hostWindow.get());
    EXPECT_FALSE (placeholder->isVisible());

    // Deleting the host window deletes the placeholder, and the editor goes with it.
    hostWindow.reset();

    EXPECT_EQ (editor.getComponent(), nullptr);
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), nullptr);
}

TEST_F (FullScreenModeTest, APlaceholderOutlivingItsHostWindowLeavesTheEditorAlone)
{
    auto hostWindow = std::make_unique<juce::Component>();
    parent = hostWindow.get();

    std::unique_ptr<PlainEditor> editor (openEditor (juce::AudioProcessor::wrapperType_AudioUnit));
    editor->mode.enter();
    // The test owns the placeholder from here, since this host window does not delete its
    // children.
    std::unique_ptr<juce::Component> placeholder (editor->mode.getPlaceholder());
    ASSERT_NE (placeholder, nullptr);

    // The window goes without deleting its children; the placeholder is deleted later.
    hostWindow.reset();
    // Deleting the orphaned placeholder ends full screen and leaves the editor detached from
    // everything, though still alive in its unique_ptr.
    placeholder.reset();

    EXPECT_FALSE (editor->mode.isOn());
    EXPECT_EQ (editor->getParentComponent(), nullptr);
    EXPECT_FALSE (editor->isOnDesktop());
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), nullptr);
}
