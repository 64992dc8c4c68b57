#include "editor/BetterSlider.h"

#include "core/Parameter.h"
#include "editor/RotaryPointer.h"

namespace
{
    constexpr int snapModifiers = juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::rightButtonModifier;
    constexpr double smoothWheelFactor = 25.6;
    constexpr double fineWheelFactor = 0.1;
}

BetterSlider::BetterSlider (const juce::String& name)
    : juce::Slider (name)
{
    setRepaintsOnMouseActivity (false);
    setOpaque (false);
    setBufferedToImage (true);

    // Skins that take the travel from the slider draw it where the ruler and meter are.
    constexpr auto twoPi = juce::MathConstants<float>::twoPi;
    setRotaryParameters (twoPi + getDialAngle (0.0f), twoPi + getDialAngle (1.0f), true);

    addAndMakeVisible (ruler, 0);
}

BetterSlider::~BetterSlider() = default;

//==============================================================================
void BetterSlider::updateFromParameter (Parameter* newParameter, int index)
{
    parameter = newParameter;
    parameterIndex = index;

    if (parameter == nullptr)
        return;

    auto low = parameter->toNormalised (parameter->getAllowedLow());
    auto high = parameter->toNormalised (parameter->getAllowedHigh());

    if ((parameter->getFlags() & Parameter::Inverted) != 0)
        std::swap (low, high);

    const auto numSteps = parameter->getNumSteps();
    setRange (low, high, numSteps > 1 ? 1.0 / (numSteps - 1) : 0.0);
    setValue (snapValue (parameter->getValueNormalised(), notDragging), juce::dontSendNotification);

    wheelStep = parameter->getTickInterval (true);
    setDoubleClickReturnValue (true, parameter->toNormalised (parameter->getInitialDefault()),
                               juce::ModifierKeys::altModifier);

    if (numSteps == 0)
    {
        setTextBoxIsEditable (true);
        keepValueBoxOutOfFocus();
    }

    setRulerMarks();
    updateText();
}

bool BetterSlider::followScaleValues()
{
    if (parameter == nullptr || parameter->getScaleValues() == rulerScaleValues)
        return false;

    setRulerMarks();
    return true;
}

void BetterSlider::setRulerMarks()
{
    rulerScaleValues = parameter->getScaleValues();
    std::vector<float> marks;

    for (auto value : rulerScaleValues)
        marks.push_back (parameter->toNormalised (value));

    ruler.setMarks (std::move (marks));
}

bool BetterSlider::followParameter()
{
    if (parameter == nullptr || ! parameter->testAndClearChange (Parameter::ChangeEditor))
        return false;

    setValue (snapValue (parameter->getValueNormalised(), notDragging), juce::dontSendNotification);
    return true;
}

//==============================================================================
void BetterSlider::setScale (float newScale)
{
    scale = newScale;
    ruler.setScale (newScale);
    repaint();
}

void BetterSlider::setPointerEnabled (bool shouldBeEnabled)
{
    pointerEnabled = shouldBeEnabled;
    repaint();
}

//==============================================================================
void BetterSlider::mouseDown (const juce::MouseEvent& e)
{
    mousePressed = true;
    lastModifiers = e.mods.getRawFlags();
    juce::Slider::mouseDown (e);
}

void BetterSlider::mouseDrag (const juce::MouseEvent& e)
{
    mousePressed = true;
    lastModifiers = e.mods.getRawFlags();
    juce::Slider::mouseDrag (e);   // does nothing while the slider or a parent is disabled
}

void BetterSlider::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);
    mousePressed = false;
}

void BetterSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The value box hands its wheel events to this slider as a mouse listener,
    // and a plain label passes them on to its parent as well: one notch acts once.
    const bool passedUpFromChild = e.eventComponent == this && e.originalComponent != this;

    if (wheel.deltaY == 0.0f || passedUpFromChild)
        return;

    // A disabled control edits nothing; the parent may scroll instead.
    if (! isEnabled())
    {
        juce::Component::mouseWheelMove (e, wheel);
        return;
    }

    const auto target = juce::jlimit (getMinimum(), getMaximum(), wheelTarget (e, wheel));

    // One notch is one complete gesture, so one undo step and one host gesture.
    const ScopedDragNotification gesture (*this);
    setValue (snapValue (target, notDragging), juce::sendNotificationSync);
}

double BetterSlider::wheelTarget (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) const
{
    const bool hasScale = parameter != nullptr && ! parameter->getScaleValues().empty();

    if (hasScale && e.mods.isCtrlDown() != invertedIncrement)
        return scaleStepWheelTarget (wheel);

    return continuousWheelTarget (e, wheel);
}

int BetterSlider::wheelDirectionSign (const juce::MouseWheelDetails& wheel) const
{
    const bool swapped = invertedIncrement && parameter != nullptr
                          && (parameter->getFlags() & Parameter::Inverted) != 0;
    return (swapped ? -1 : 1) * (wheel.isReversed ? -1 : 1);
}

double BetterSlider::continuousWheelTarget (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) const
{
    const auto up = wheel.deltaY > 0.0f;
    const auto interval = getInterval();
    double step = 0.0;

    if (interval != 0.0)
    {
        if (! wheel.isSmooth)
            step = up ? interval : -interval;
    }
    else
    {
        step = (wheel.isSmooth ? wheel.deltaY * smoothWheelFactor : (up ? 1.0 : -1.0)) * wheelStep;

        if (e.mods.isShiftDown() && ! e.mods.isCommandDown())
            step *= fineWheelFactor;
    }

    return getValue() + step * wheelDirectionSign (wheel);
}

double BetterSlider::scaleStepWheelTarget (const juce::MouseWheelDetails& wheel) const
{
    const auto& values = parameter->getScaleValues();
    const auto last = (int) values.size() - 1;
    const auto positionOf = [this, &values] (int k) { return parameter->toNormalised (values[(size_t) k]); };

    const auto current = (float) getValue();
    const auto nearest = nearestScalePosition (current);

    // The ends of the range may be no ruler value: then start at the end the value lies nearer to.
    int k = current >= 0.5f ? last : 0;

    for (int i = 0; i <= last; ++i)
    {
        if (positionOf (i) == nearest)
        {
            k = i;
            break;
        }
    }

    const auto direction = (wheel.isSmooth ? 0 : (wheel.deltaY > 0.0f ? 1 : -1)) * wheelDirectionSign (wheel);
    const auto start = positionOf (k);

    // A value between two ruler values moves to the neighbour in the wheel's direction.
    if (direction > 0 && start <= current)
        ++k;
    else if (direction < 0 && start >= current)
        --k;

    return positionOf (juce::jlimit (0, last, k));
}

//==============================================================================
double BetterSlider::snapValue (double attemptedValue, DragMode)
{
    if (mousePressed && isSnappingToScale (lastModifiers))
        return nearestScalePosition ((float) attemptedValue);

    return attemptedValue;
}

bool BetterSlider::isSnappingToScale (int modifierFlags) const
{
    if (parameter == nullptr || parameter->getScaleValues().empty())
        return false;

    return ((modifierFlags & snapModifiers) != 0) != invertedIncrement;
}

float BetterSlider::nearestScalePosition (float value) const
{
    // Ties keep the earlier candidate: 0, then the ruler values in order, then 1.
    auto nearest = 0.0f;
    auto distance = value;

    for (auto scaleValue : parameter->getScaleValues())
    {
        const auto position = parameter->toNormalised (scaleValue);

        if (std::abs (position - value) < distance)
        {
            nearest = position;
            distance = std::abs (position - value);
        }
    }

    return std::abs (1.0f - value) < distance ? 1.0f : nearest;
}

//==============================================================================
double BetterSlider::getValueFromText (const juce::String& text)
{
    float normalised = 0.0f;

    if (parameter != nullptr && parameter->textWithUnitToNormalised (text, normalised))
        return normalised;

    return getValue();
}

juce::String BetterSlider::getTextFromValue (double value)
{
    if (parameter != nullptr)
        return parameter->normalisedToTextWithUnit ((float) value);

    return juce::String (value, 2);
}

//==============================================================================
void BetterSlider::paintOverChildren (juce::Graphics& g)
{
    juce::Slider::paint (g);
    paintPointer (g);
}

void BetterSlider::paintPointer (juce::Graphics& g)
{
    if (! pointerEnabled)
        return;

    // The marker's area: the slider less a value box above or below it.
    const auto position = getTextBoxPosition();
    const auto boxHeight = (position == TextBoxAbove || position == TextBoxBelow) ? getTextBoxHeight() : 0;
    drawRotaryPointer (g, getWidth(), juce::jmax (0, getHeight() - boxHeight),
                       (float) valueToProportionOfLength (getValue()), scale);
}

void BetterSlider::resized()
{
    juce::Slider::resized();
    ruler.setBounds (getLookAndFeel().getSliderLayout (*this).sliderBounds);
}

void BetterSlider::lookAndFeelChanged()
{
    juce::Slider::lookAndFeelChanged();

    // The slider makes its value box anew here. A press on the box reaches
    // the slider too, so a drag that starts on the text turns the control;
    // the box itself opens its text entry only on a click without a drag.
    for (auto* child : getChildren())
    {
        if (auto* valueBox = dynamic_cast<juce::Label*> (child))
        {
            valueBox->addMouseListener (this, false);
            valueBox->addListener (this);
        }
    }

    keepValueBoxOutOfFocus();
}

void BetterSlider::enablementChanged()
{
    juce::Slider::enablementChanged();
    keepValueBoxOutOfFocus();
}

void BetterSlider::keepValueBoxOutOfFocus()
{
    // An editable label asks for the keyboard focus and would take it at a
    // click; its text entry takes the focus by itself while it is open.
    for (auto* child : getChildren())
        if (auto* valueBox = dynamic_cast<juce::Label*> (child))
            valueBox->setWantsKeyboardFocus (false);
}

void BetterSlider::editorHidden (juce::Label*, juce::TextEditor&)
{
    // The text field had the keyboard focus only while its text was entered:
    // it goes back to the window's component that takes the keys (the editor).
    if (auto* window = getTopLevelComponent(); window != nullptr && window != this)
        window->grabKeyboardFocus();
}
