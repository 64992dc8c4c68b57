/*
 * Tests how BetterSlider works with the Parameter it is bound to. The slider runs in normalised 0
 * to 1 values and takes its interval, wheel step, texts and double-click value from the parameter.
 * It steps or snaps to the parameter's ruler values with Ctrl, with a right-button drag or with an
 * inverted increment. Most tests build a BoundSlider, which owns a parameter and sets up a rotary
 * slider with a 1000-pixel linear drag, and feed it events through FakeMouse. The last two tests
 * place the slider in a desktop window and send events through the window's peer, so JUCE itself
 * chooses whether the value-box label or the slider gets them.
 */
#include <gtest/gtest.h>

#include "core/ParameterSubclasses.h"
#include "editor/BetterSlider.h"
#include "skins/LookAndFeelCustom.h"
#include "tests/editor/FakeMouse.h"

namespace
{
    using Mods = juce::ModifierKeys;
    // These are plain ints rather than ModifierKeys, so the case tables can store the flags and
    // combine them with |; Mods (c.mods) turns them back into ModifierKeys.
    constexpr int ctrl = Mods::ctrlModifier;
    constexpr int shift = Mods::shiftModifier;

    // 0 to 200 % with one decimal: tick interval 0.01, default ruler every 20 %.
    std::unique_ptr<Parameter> makeAmount (juce::uint32 flags = 0)
    {
        // The 100.0 is the initial default. On the 0 to 200 range it normalises to 0.5, the
        // starting value and double-click value the first test expects. It is also the value
        // Alt-click and double-click return to after setDefault moves the current default.
        auto amount = std::make_unique<Parameter> ("amount", "Amount", "%", 1, "", flags, 0.0, 200.0, 100.0);
        // A plain wheel notch moves by this scale's tick interval, so 0.5 becomes 0.51 in the
        // wheel test.
        amount->buildDefaultScale();
        return amount;
    }

    // Five steps: slider interval 0.25.
    std::unique_ptr<Parameter> makeFiveSteps()
    {
        // A range of 0 to 4 gives five values, so the normalised interval is 1 / 4 = 0.25, and 2
        // normalises to 0.5, the value the first test reads after binding.
        return std::make_unique<DiscreteParameter> ("mode", "Mode", "", 0, 4, 2, "");
    }

    // Ruler values at the normalised positions 0.2, 0.5 and 0.8 and no others.
    std::unique_ptr<Parameter> makeThreeMarks()
    {
        // On this 0 to 100 range a plain notch moves by 0.02 normalised, taking 0.45 to 0.47 in
        // the ruler test.
        auto marked = std::make_unique<Parameter> ("marked", "Marked", "", 1, "", 0, 0.0, 100.0, 50.0);
        marked->setScaleSpec (":20:80:30");
        return marked;
    }

    // Because parameter is declared before slider, the slider is destroyed first, so the Parameter
    // handed to it as a raw pointer outlives it.
    struct BoundSlider
    {
        explicit BoundSlider (std::unique_ptr<Parameter> p) : parameter (std::move (p))
        {
            slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
            slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 20);
            slider.setSize (60, 80);
            slider.setMouseDragSensitivity (1000);
            slider.setVelocityModeParameters (1.0, 1, 0.0, false);   // no key swaps the drag mode, as in the editor
            // Binding comes last. The false above is JUCE's read-only flag, so the box starts
            // editable, and the first test checks that a continuous binding keeps it so. Index 0
            // is what getParameterIndex later reports.
            slider.updateFromParameter (parameter.get(), 0);
        }

        std::unique_ptr<Parameter> parameter;
        BetterSlider slider { "dial" };
    };
}

TEST (BetterSlider, BindingTakesRangeStepsTextsAndResetValueFromTheParameter)
{
    BoundSlider continuous (makeAmount());
    auto& slider = continuous.slider;

    EXPECT_EQ (slider.getParameterIndex(), 0);
    EXPECT_EQ (slider.getMinimum(), 0.0);
    // The slider range is normalised rather than the parameter's 0 to 200, so every slider value
    // below is a proportion of the range.
    EXPECT_EQ (slider.getMaximum(), 1.0);
    // A continuous parameter gives no slider interval; its step shows up only as the wheel step,
    // the 0.01 tick.
    EXPECT_EQ (slider.getInterval(), 0.0);
    EXPECT_FLOAT_EQ ((float) slider.getValue(), 0.5f);
    EXPECT_FLOAT_EQ ((float) slider.getWheelStep(), 0.01f);
    EXPECT_TRUE (slider.isTextBoxEditable());
    EXPECT_FLOAT_EQ ((float) slider.getDoubleClickReturnValue(), 0.5f);

    // 0.25 of 200 is 50, shown with the parameter's one decimal and its unit.
    EXPECT_EQ (slider.getTextFromValue (0.25), "50.0 %");
    // 150 out of 200 is 0.75.
    EXPECT_FLOAT_EQ ((float) slider.getValueFromText ("150 %"), 0.75f);
    // The current value is 0.5, so 0.5 comes back.
    EXPECT_FLOAT_EQ ((float) slider.getValueFromText ("loud"), 0.5f) << "unreadable text keeps the value";

    BetterSlider stepped ("stepped");
    // Read-only here, to see whether binding a stepped parameter changes the flag.
    stepped.setTextBoxStyle (juce::Slider::TextBoxBelow, true, 60, 20);
    auto fiveSteps = makeFiveSteps();
    stepped.updateFromParameter (fiveSteps.get(), 3);
    EXPECT_EQ (stepped.getInterval(), 0.25);
    EXPECT_EQ (stepped.getValue(), 0.5);
    EXPECT_FALSE (stepped.isTextBoxEditable()) << "a stepped parameter leaves the text box as it was";

    BetterSlider unbound ("unbound");
    EXPECT_EQ (unbound.getParameterIndex(), -1);
    // Without a parameter the text falls back to the plain number, with no unit.
    EXPECT_EQ (unbound.getTextFromValue (0.25), "0.25");
}

TEST (BetterSlider, WheelNotchesMoveByTheIntervalOrTheTickInterval)
{
    struct Case
    {
        const char* what;
        std::unique_ptr<Parameter> (*make)();
        double start;
        float deltaY;
        int mods;
        bool smooth, reversed;
        double expected;
    };

    // makeAmount has a defaulted argument, so it does not match the no-argument pointer in
    // Case::make; these captureless lambdas do, and they convert to it.
    const auto amount = [] { return makeAmount(); };
    const auto inverted = [] { return makeAmount (Parameter::Inverted); };

    // Shift gives a tenth of the 0.01 tick, which is 0.001. Starting from 0.995, a step of 0.01
    // would pass the end of the range, so the value is clamped to 1.0. An inverted parameter on
    // its own still moves up, to 0.51.
    const Case cases[] =
    {
        { "stepped: the interval wins over the wheel step", makeFiveSteps, 0.5, 1.0f, 0, false, false, 0.75 },
        { "stepped, down",                                  makeFiveSteps, 0.5, -1.0f, 0, false, false, 0.25 },
        { "stepped, smooth events do not step",             makeFiveSteps, 0.5, 0.3f, 0, true, false, 0.5 },
        { "continuous: the tick interval",                  amount, 0.5, 1.0f, 0, false, false, 0.51 },
        { "continuous, down",                               amount, 0.5, -0.5f, 0, false, false, 0.49 },
        { "continuous, shift: a tenth",                     amount, 0.5, 1.0f, shift, false, false, 0.501 },
        { "continuous, smooth: by the delta",               amount, 0.5, 0.1f, 0, true, false, 0.5256 },
        { "continuous, reversed",                           amount, 0.5, 1.0f, 0, false, true, 0.49 },
        { "clamped at the end of the range",                amount, 0.995, 1.0f, 0, false, false, 1.0 },
        { "inverted parameter, plain increment",            inverted, 0.5, 1.0f, 0, false, false, 0.51 },
    };

    for (const auto& c : cases)
    {
        // Each case gets a fresh parameter and slider, so no case sees another's value.
        BoundSlider bound (c.make());
        bound.slider.setValue (c.start, juce::dontSendNotification);
        FakeMouse::wheel (bound.slider, c.deltaY, Mods (c.mods), c.smooth, c.reversed);
        EXPECT_NEAR (bound.slider.getValue(), c.expected, 1e-6) << c.what;
    }

    // With the increment inverted, an inverted parameter's wheel runs the other way.
    BoundSlider swapped (makeAmount (Parameter::Inverted));
    swapped.slider.setInvertedIncrement (true);
    swapped.slider.setValue (0.5, juce::dontSendNotification);
    // This uses Ctrl because, with the increment inverted, Ctrl gives the plain tick step, as the
    // ruler test shows. The inverted parameter then turns that step downward, from 0.5 to 0.49.
    FakeMouse::wheel (swapped.slider, 1.0f, Mods (ctrl));
    EXPECT_NEAR (swapped.slider.getValue(), 0.49, 1e-6);
}

TEST (BetterSlider, ControlWheelStepsFromOneRulerValueToTheNext)
{
    struct Case
    {
        double start;
        float deltaY;
        int mods;
        bool invertedIncrement;
        double expected;
    };

    // Ctrl-wheel goes to the next ruler value in the notch's direction: 0.45 goes up to 0.5 or
    // down to 0.2, and 0.5 goes up to 0.8. From 0.8 there is nothing beyond, so the value stays.
    // An inverted increment swaps the roles: the plain wheel steps between ruler values and Ctrl
    // moves by the 0.02 tick.
    const Case cases[] =
    {
        { 0.45, 1.0f, ctrl, false, 0.5 },
        { 0.45, -1.0f, ctrl, false, 0.2 },
        { 0.5, 1.0f, ctrl, false, 0.8 },
        { 0.8, 1.0f, ctrl, false, 0.8 },     // no ruler value beyond the last
        { 0.05, 1.0f, ctrl, false, 0.2 },    // nearest is the end of the range: starts at the first value
        { 0.95, -1.0f, ctrl, false, 0.8 },
        { 0.45, 1.0f, 0, true, 0.5 },        // inverted increment: plain wheel steps
        { 0.45, 1.0f, 0, false, 0.47 },      // plain wheel: by the tick interval
        { 0.45, 1.0f, ctrl, true, 0.47 },
    };

    for (const auto& c : cases)
    {
        BoundSlider bound (makeThreeMarks());
        bound.slider.setInvertedIncrement (c.invertedIncrement);
        bound.slider.setValue (c.start, juce::dontSendNotification);
        FakeMouse::wheel (bound.slider, c.deltaY, Mods (c.mods));
        EXPECT_NEAR (bound.slider.getValue(), c.expected, 1e-6)
            << "from " << c.start << " delta " << c.deltaY << " mods " << c.mods << " inverted " << c.invertedIncrement;
    }
}

TEST (BetterSlider, DragsSnapToRulerValuesWithControlOrRightButton)
{
    struct Case
    {
        int mods;
        bool invertedIncrement;
        double target, expected;
    };

    constexpr int left = Mods::leftButtonModifier;
    constexpr int right = Mods::rightButtonModifier;

    // Snapping goes to the nearest ruler value or range end. 0.45 is 0.05 from 0.5 and 0.25 from
    // 0.2, so it snaps to 0.5. 0.05 is nearer 0.0 than 0.2, and 0.97 is nearer 1.0 than 0.8. Ctrl
    // or the right button snaps, and an inverted increment swaps the roles of a plain left drag
    // and a Ctrl drag.
    const Case cases[] =
    {
        { left, false, 0.45, 0.45 },
        { left | ctrl, false, 0.45, 0.5 },
        { right, false, 0.45, 0.5 },
        { left, true, 0.45, 0.5 },
        { left | ctrl, true, 0.45, 0.45 },
        { left | ctrl, false, 0.05, 0.0 },   // the end of the range is nearer than the first ruler value
        { left | ctrl, false, 0.97, 1.0 },
    };

    for (const auto& c : cases)
    {
        BoundSlider bound (makeThreeMarks());
        bound.slider.setInvertedIncrement (c.invertedIncrement);
        // Every drag starts on the ruler value 0.2.
        bound.slider.setValue (0.2, juce::dontSendNotification);

        // A linear drag over 1000 pixels sweeps the whole range.
        const juce::Point<float> from (30.0f, 500.0f);
        // The offset is upward, toward negative y. Reaching 0.45 from 0.2 takes 250 pixels up,
        // from y = 500 to y = 250, while reaching 0.05 takes 150 pixels down.
        FakeMouse::drag (bound.slider, from, from - juce::Point<float> (0.0f, (float) ((c.target - 0.2) * 1000.0)), Mods (c.mods));
        EXPECT_NEAR (bound.slider.getValue(), c.expected, 1e-5)
            << "to " << c.target << " mods " << c.mods << " inverted " << c.invertedIncrement;
    }

    // Outside a press nothing snaps.
    BoundSlider released (makeThreeMarks());
    EXPECT_EQ (released.slider.snapValue (0.45, juce::Slider::absoluteDrag), 0.45);
}

TEST (BetterSlider, AltClickAndDoubleClickReturnToTheInitialDefault)
{
    for (const bool doubleClick : { false, true })
    {
        BoundSlider bound (makeAmount());
        auto& parameter = *bound.parameter;

        // A preset moved the current default; the reset still goes to the initial one.
        parameter.setDefault (150.0);
        // The binding is redone after the move, so the reset to 0.5 is checked with the moved
        // default, 150 or 0.75 normalised, already bound.
        bound.slider.updateFromParameter (&parameter, 0);
        // 0.9 differs from both defaults, so a reset to either one would show.
        bound.slider.setValue (0.9, juce::dontSendNotification);

        // The double-click handler is called directly with a built event, while the Alt-click goes
        // through FakeMouse::click with the left button and Alt held.
        if (doubleClick)
            bound.slider.mouseDoubleClick (FakeMouse::event (bound.slider, {}, {}, {}, false));
        else
            FakeMouse::click (bound.slider, Mods (Mods::leftButtonModifier | Mods::altModifier));

        EXPECT_FLOAT_EQ ((float) bound.slider.getValue(), 0.5f) << (doubleClick ? "double-click" : "Alt-click");
    }
}

TEST (BetterSlider, DisabledSliderIgnoresWheelAndDrags)
{
    BoundSlider bound (makeAmount());
    juce::Component parent;
    parent.addAndMakeVisible (bound.slider);
    // Disabling the parent is enough, since JUCE's isEnabled is false for a child of a disabled
    // component.
    parent.setEnabled (false);

    FakeMouse::wheel (bound.slider, 1.0f);
    // If it were not ignored, this 200-pixel drag up would move the value by 200 / 1000 = 0.2 of
    // the range.
    FakeMouse::drag (bound.slider, { 30.0f, 500.0f }, { 30.0f, 300.0f });
    EXPECT_FLOAT_EQ ((float) bound.slider.getValue(), 0.5f);
}

namespace
{
    /** Counts the gestures and value changes a slider reports. */
    struct GestureCounter : juce::Slider::Listener
    {
        void sliderValueChanged (juce::Slider*) override   { ++changes; }
        // Counted as gestures. The window test expects one for a single wheel notch, so the slider
        // reports a notch through this callback as well.
        void sliderDragStarted (juce::Slider*) override    { ++gestures; }

        int changes = 0, gestures = 0;
    };

    /** A bound slider in a window of its own: events go through the window's
        peer, so JUCE routes them to the component under the pointer as it
        does for real input. */
    struct SliderInWindow
    {
        explicit SliderInWindow (juce::Slider::SliderStyle style)
        {
            auto& slider = bound.slider;
            slider.setLookAndFeel (&skin);
            slider.setSliderStyle (style);
            slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 20);
            slider.setBounds (0, 0, 60, 80);
            slider.addListener (&counter);
            // The window has the slider's size and the slider sits at its origin, so a point in
            // slider coordinates, such as valueBoxCentre, is the same point in the window.
            window.setBounds (100, 100, 60, 80);
            window.addAndMakeVisible (slider);
            // Putting the window on the desktop gives it the peer that mouse and wheelNotch send
            // events through.
            window.addToDesktop (0);
            window.setVisible (true);
        }

        ~SliderInWindow()
        {
            // Members are destroyed in reverse order, so counter goes before the slider. Removing
            // the listener here leaves the slider with no pointer to it, and the skin is detached
            // the same way.
            bound.slider.removeListener (&counter);
            bound.slider.setLookAndFeel (nullptr);
        }

        juce::Label& valueBox()
        {
            for (auto* child : bound.slider.getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    return *label;

            // This throws rather than returning a reference to nothing; gtest reports an escaped
            // exception as a test failure.
            throw std::logic_error ("no value box");
        }

        juce::Point<float> valueBoxCentre()   { return valueBox().getBounds().getCentre().toFloat(); }

        void mouse (juce::Point<float> position, juce::ModifierKeys mods)
        {
            // Each event is stamped 50 ms after the last, so JUCE sees them in order; these stamps
            // also decide what counts as a double click.
            time += 50;
            window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                                juce::MouseInputSource::defaultPressure,
                                                juce::MouseInputSource::defaultOrientation, time);
        }

        void wheelNotch (juce::Point<float> position)
        {
            // Value-initialised, so the event is not smooth, not reversed and has no X movement: a
            // single discrete notch up.
            juce::MouseWheelDetails details {};
            details.deltaY = 50.0f / 256.0f;
            time += 50;
            window.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, position, time, details);
        }

        LookAndFeelCustom skin;   // the product's skin, whose value box is a plain label
        BoundSlider bound { makeAmount() };
        GestureCounter counter;
        juce::Component window;
        juce::int64 time = juce::Time::currentTimeMillis();
    };
}

TEST (BetterSlider, OneWheelNotchOverTheValueBoxIsOneTickAndOneGesture)
{
    for (const auto style : { juce::Slider::LinearBarVertical, juce::Slider::RotaryVerticalDrag })
    {
        SliderInWindow s (style);
        s.wheelNotch (s.valueBoxCentre());

        // One tick is 0.01, so 0.5 becomes 0.51. If the notch were delivered twice, the value
        // would read 0.52 and the counter would show two gestures.
        EXPECT_NEAR (s.bound.slider.getValue(), 0.51, 1e-6) << style;
        EXPECT_EQ (s.counter.gestures, 1) << style;
        EXPECT_EQ (s.counter.changes, 1) << style;
    }
}

TEST (BetterSlider, ADragStartingOnTheValueTextTurnsTheDialAndAClickOpensTheEntry)
{
    SliderInWindow s (juce::Slider::RotaryVerticalDrag);
    const auto start = s.valueBoxCentre();
    const juce::ModifierKeys left (Mods::leftButtonModifier);

    s.mouse (start, left);
    s.mouse (start.translated (0.0f, -20.0f), left);
    s.mouse (start.translated (0.0f, -40.0f), left);
    // The release carries no buttons, which ends the drag.
    s.mouse (start.translated (0.0f, -40.0f), {});

    EXPECT_GT (s.bound.slider.getValue(), 0.5) << "dragging up from the text turns the dial up";
    EXPECT_EQ (s.counter.gestures, 1);
    EXPECT_FALSE (s.valueBox().isBeingEdited()) << "a drag opens no text entry";

    s.time += 1000;                                         // not a double click
    s.mouse (start, left);
    s.mouse (start, {});
    EXPECT_TRUE (s.valueBox().isBeingEdited()) << "a click without a drag still opens it";
    // Closes the open entry, discarding its text, before the window is destroyed.
    s.valueBox().hideEditor (true);
}
