/*
 * Tests BoundControls, which listens to sliders bound to TestProcessor parameters and turns their
 * edits into host notifications and undo steps. The fixture puts the level parameter at 0.5, binds
 * one rotary slider to it, registers the slider with controls and settles the processor.
 * ProcessorEar records the value changes and gesture starts and ends the host hears, in order.
 * Further tests check how setSliderMode maps preference numbers onto each registered slider's
 * dragging, how host indices are reported, how locking affects value boxes, and how sliders are
 * rebound after a default changes.
 */
#include <gtest/gtest.h>

#include "core/UndoStepDescription.h"
#include "editor/BoundControls.h"
#include "tests/core/TestProcessor.h"
#include "tests/editor/FakeMouse.h"

namespace
{
    /** What the host is told through the processor: value changes and gestures. */
    struct ProcessorEar : juce::AudioProcessorListener
    {
        // Registers on construction and unregisters on destruction; as the last fixture member it
        // is destroyed before processor.
        explicit ProcessorEar (juce::AudioProcessor& p) : processor (p)  { processor.addListener (this); }
        ~ProcessorEar() override                                           { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.push_back (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        // Gesture starts and ends go into one list in order, as (index, true) and (index, false),
        // so a test can compare the whole sequence at once.
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { gestures.push_back ({ index, true }); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override   { gestures.push_back ({ index, false }); }

        juce::AudioProcessor& processor;
        std::vector<int> changed;
        std::vector<std::pair<int, bool>> gestures;
    };

    struct BoundControlsTest : ::testing::Test
    {
        BoundControlsTest()
        {
            // Every edit gets the fixed time now, so two wheel notches in one test fall in the
            // same millisecond.
            processor.setEditClock ([this] { return now; });
            // Level is set to 0.5 before the slider binds, so the slider also begins at 0.5.
            level().setValueNormalised (true, Parameter::ChangeAll, 0.5f);
            slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
            slider.setSize (60, 80);
            slider.updateFromParameter (&level(), TestProcessor::level);
            controls.addSlider (slider);
            processor.settle();
        }

        Parameter& level() { return processor.param (TestProcessor::level); }

        int undoableSteps()
        {
            // The undo history is read under the controller's mutex.
            const juce::ScopedLock sl (processor.getController().getMutex());
            return processor.getController().getHistory().getNumUndoable();
        }

        juce::String undoText()
        {
            auto& controller = processor.getController();
            const juce::ScopedLock sl (controller.getMutex());
            // The step just before the history position is the one undo would revert; when there
            // is no step, the text is empty.
            auto* step = controller.getHistory().getStepBeforePosition();
            return step != nullptr ? describeUndoStep (controller, *step) : juce::String();
        }

        // A linear drag of the whole range over 1000 pixels.
        void dragBy (double proportion)
        {
            // Linear dragging is forced each time, so 1000 pixels sweep the whole range whatever
            // an earlier setSliderMode chose; dragBy (0.25) is 250 pixels up and takes 0.5 to
            // 0.75.
            slider.setVelocityBasedMode (false);
            slider.setMouseDragSensitivity (1000);
            const juce::Point<float> from (30.0f, 500.0f);
            FakeMouse::drag (slider, from, from - juce::Point<float> (0.0f, (float) (proportion * 1000.0)));
        }

        juce::uint32 now = 100000;
        TestProcessor processor;
        // Built from processor, which is declared before it and so exists first.
        BoundControls controls { processor };
        BetterSlider slider { "level" };
        ProcessorEar ear { processor };
    };

    using Gestures = std::vector<std::pair<int, bool>>;
}

TEST_F (BoundControlsTest, SliderModeSetsDraggingFromThePreferences)
{
    struct Case
    {
        int sliderMode, sensitivity, incrementMode;
        bool velocity;
        int dragExtent;
        double velocitySensitivity;
    };

    // The rows fit drag extent = 950 − 4 × sensitivity and velocity sensitivity = 0.6 + 0.0075 ×
    // sensitivity. For example, 100 gives 550 and 1.35, 1 gives 946 and 0.6075, and 200 gives 150
    // and 2.1.
    const Case cases[] =
    {
        { 0, 100, 0, true, 550, 1.35 },
        { 1, 100, 0, false, 550, 1.35 },
        { 0, 100, 1, false, 550, 1.35 },    // the increment mode forces linear dragging
        { 2, 100, 0, false, 550, 1.35 },    // only 0 selects velocity dragging
        { 0, 1, 0, true, 946, 0.6075 },
        { 1, 200, 0, false, 150, 2.1 },
        { 1, 199, 0, false, 153, 2.0925 },  // 199/200 in single precision: 3.99999 pixels above 150
    };

    // A second registered slider, bound to another parameter, checks that setSliderMode reaches
    // every slider and not only the first.
    BetterSlider second ("second");
    second.updateFromParameter (&processor.param (TestProcessor::polled), TestProcessor::polled);
    controls.addSlider (second);

    for (const auto& c : cases)
    {
        controls.setSliderMode (c.sliderMode, c.sensitivity, c.incrementMode);

        for (auto* s : controls.getSliders())
        {
            SCOPED_TRACE (juce::String (c.sliderMode) + " " + juce::String (c.sensitivity) + " " + juce::String (c.incrementMode));
            EXPECT_EQ (s->getVelocityBasedMode(), c.velocity);
            EXPECT_EQ (s->getMouseDragSensitivity(), c.dragExtent);
            EXPECT_NEAR (s->getVelocitySensitivity(), c.velocitySensitivity, 1e-5);
            EXPECT_EQ (s->getVelocityThreshold(), 1);
            EXPECT_DOUBLE_EQ (s->getVelocityOffset(), 0.02);
            EXPECT_FALSE (s->getVelocityModeIsSwappable());
            // Only increment mode 1 inverts the increment.
            EXPECT_EQ (s->isIncrementInverted(), c.incrementMode == 1);
        }

        // In linear mode a drag over half the extent moves half the range.
        if (! c.velocity)
        {
            // Start and end on ruler values, so a snapping drag lands there too.
            slider.setValue (0.3, juce::dontSendNotification);
            const juce::Point<float> from (30.0f, 600.0f);
            // Dragging up by half the extent moves half the range, from 0.3 to 0.8; with an extent
            // of 946 that is 473 pixels.
            FakeMouse::drag (slider, from, from - juce::Point<float> (0.0f, c.dragExtent * 0.5f));
            EXPECT_NEAR (slider.getValue(), 0.8, 1e-6) << c.dragExtent;
        }
    }
}

TEST_F (BoundControlsTest, DragIsOneHostGestureAndOneUndoStep)
{
    dragBy (0.25);

    // The value is 0.5 plus a quarter of the range.
    EXPECT_FLOAT_EQ (level().getValueNormalised(), 0.75f);
    EXPECT_EQ (ear.gestures, (Gestures { { TestProcessor::level, true }, { TestProcessor::level, false } }));
    EXPECT_GE (ear.changed.size(), 4u) << "the host hears every step of the drag";
    EXPECT_FALSE (level().isChangePending (Parameter::ChangeHost)) << "the edit path told the host itself";

    EXPECT_EQ (undoableSteps(), 1);
    // The text names the value the step restores, the 50 % the drag began from.
    EXPECT_EQ (undoText(), "Change \"Level\" parameter value back to 50.0 %");

    ASSERT_TRUE (processor.getController().undo());
    EXPECT_FLOAT_EQ (level().getValueNormalised(), 0.5f);
}

TEST_F (BoundControlsTest, DragWithoutChangeLeavesNoStepButAWholeGesture)
{
    // A zero drag presses and releases without moving.
    dragBy (0.0);

    EXPECT_EQ (ear.gestures, (Gestures { { TestProcessor::level, true }, { TestProcessor::level, false } }));
    // The value did not change, so the gesture leaves nothing to undo.
    EXPECT_EQ (undoableSteps(), 0);
}

TEST_F (BoundControlsTest, EachWheelNotchIsItsOwnGestureAndUndoStep)
{
    // Two notches in the same millisecond would merge as plain edits; as gestures they do not.
    FakeMouse::wheel (slider, 1.0f);
    FakeMouse::wheel (slider, 1.0f);

    // Each notch adds the 0.02 tick: 0.5, then 0.52, then 0.54.
    EXPECT_FLOAT_EQ (level().getValueNormalised(), 0.54f);
    EXPECT_EQ (ear.gestures, (Gestures { { TestProcessor::level, true }, { TestProcessor::level, false },
                                         { TestProcessor::level, true }, { TestProcessor::level, false } }));
    EXPECT_EQ (undoableSteps(), 2);
    // The newest step reverts the second notch, so it goes back to 0.52, shown as 52.0 %.
    EXPECT_EQ (undoText(), "Change \"Level\" parameter value back to 52.0 %");
}

TEST_F (BoundControlsTest, FollowingTheParameterSendsNothingBack)
{
    level().setValueNormalised (true, Parameter::ChangeAll, 0.8f);

    // followParameter takes the pending editor change and moves the slider to 0.8, while the
    // checks below show BoundControls passed nothing on.
    EXPECT_TRUE (slider.followParameter());
    EXPECT_FLOAT_EQ ((float) slider.getValue(), 0.8f);
    EXPECT_FALSE (slider.followParameter()) << "the editor's change bit was taken";

    EXPECT_TRUE (ear.changed.empty());
    EXPECT_TRUE (ear.gestures.empty());
    EXPECT_EQ (undoableSteps(), 0);
    EXPECT_TRUE (level().isChangePending (Parameter::ChangeHost)) << "the host's bit is left to its own observer";
}

TEST_F (BoundControlsTest, SlidersOfOtherKindsOrUnboundEditNothing)
{
    juce::Slider plain;
    plain.addListener (&controls);
    BetterSlider unbound ("unbound");
    controls.addSlider (unbound);

    // One is a plain juce::Slider with controls as its listener, the other a BetterSlider with no
    // parameter; BoundControls must ignore both.
    for (juce::Slider* s : { &plain, static_cast<juce::Slider*> (&unbound) })
    {
        // Wraps the change in a drag start and end, as a real gesture would, and the synchronous
        // notification reaches the listener at once.
        const juce::Slider::ScopedDragNotification gesture (*s);
        s->setValue (0.3, juce::sendNotificationSync);
    }

    EXPECT_TRUE (ear.changed.empty());
    EXPECT_TRUE (ear.gestures.empty());
    EXPECT_EQ (undoableSteps(), 0);
}

TEST_F (BoundControlsTest, ReportsTheHostIndexOfTheParameterAControlEdits)
{
    // The host sees the parameters in reverse order.
    TestProcessor reversed ({ 4, 3, 2, 1, 0 });
    BoundControls reversedControls (reversed);

    BetterSlider dial ("dial"), unbound ("unbound");
    dial.updateFromParameter (&reversed.param (TestProcessor::level), TestProcessor::level);
    reversedControls.addSlider (dial);
    reversedControls.addSlider (unbound);

    juce::Component window, shownButton, hiddenButton, unregistered;
    window.addAndMakeVisible (shownButton);
    window.addChildComponent (hiddenButton);
    window.addAndMakeVisible (unregistered);
    window.addToDesktop (0);
    window.setVisible (true);
    reversedControls.addParameterComponent (shownButton, TestProcessor::bypass);
    reversedControls.addParameterComponent (hiddenButton, TestProcessor::choice);

    // The dial is reported by its host index under the reversed order, 4, and not by the index it
    // was bound with.
    EXPECT_EQ (reversedControls.getControlParameterIndex (dial), 4);
    EXPECT_EQ (reversedControls.getControlParameterIndex (unbound), -1);
    EXPECT_EQ (reversedControls.getControlParameterIndex (shownButton), 3);
    EXPECT_EQ (reversedControls.getControlParameterIndex (hiddenButton), -1) << "a hidden control is not reported";
    // This component was never passed to addParameterComponent.
    EXPECT_EQ (reversedControls.getControlParameterIndex (unregistered), -1);

    // The window is taken off the desktop before the local components are destroyed.
    window.removeFromDesktop();
}

TEST_F (BoundControlsTest, LockingMakesEditableValueBoxesReadOnly)
{
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 50, 18);
    // Locking changes only the read-only flag; the position, width and height stay as they were
    // set.
    controls.lockSliderTextBoxes();

    EXPECT_FALSE (slider.isTextBoxEditable());
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_EQ (slider.getTextBoxWidth(), 50);
    EXPECT_EQ (slider.getTextBoxHeight(), 18);
}

TEST_F (BoundControlsTest, ANewDefaultBindsTheSliderAgain)
{
    BetterSlider other ("other");
    auto& polled = processor.param (TestProcessor::polled);
    other.updateFromParameter (&polled, TestProcessor::polled);
    controls.addSlider (other);

    // New ruler values reach a slider when its parameter's default changes,
    // as when a preset is applied.
    level().setScaleSpec ("30");
    polled.setScaleSpec ("0.5");
    level().setDefault (30.0);
    controls.rebindChangedDefaults();

    // The ruler holds both ends of the range plus the new value, at 0.3.
    EXPECT_EQ (slider.getRuler().getMarks(), (std::vector<float> { 0.0f, 0.3f, 1.0f }));
    // Ruler values reach every slider, rebound or not.
    std::vector<float> polledMarks;

    for (auto value : polled.getScaleValues())
        polledMarks.push_back (polled.toNormalised (value));

    EXPECT_EQ (other.getRuler().getMarks(), polledMarks);
    EXPECT_NE (polledMarks.size(), 11u);
    // The rebind also clears the pending default change.
    EXPECT_FALSE (level().isChangePending (Parameter::ChangeDefault));
}
