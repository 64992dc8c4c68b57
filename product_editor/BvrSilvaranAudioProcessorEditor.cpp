// The product editor: construction, controls, layout and handlers.
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "engine/product/ProductParameters.h"
#include "plot/MagnitudePlot.h"
#include "product_editor/ProductSettings.h"
#include "skins/IconGlyphs.h"
#include "skins/Palette.h"

namespace
{
    using namespace ProductParameters;

    // Grey at 51 % brightness, the off background of every toggle made by setUpToggle.
    const juce::Colour buttonOffBackground = juce::Colour (0xff80848au).withMultipliedBrightness (0.51f);

    /** The toggles bound to a switch parameter, by what they set. */
    struct SwitchBinding { juce::TextButton BvrSilvaranAudioProcessorEditor::* button; int parameterIndex; };

    // buttonClicked walks this table to map a clicked toggle to its switch parameter. The phase
    // buttons are not listed because they share one phase parameter, and the full-screen button
    // has no parameter.
    constexpr SwitchBinding switchBindings[] = {
        { &BvrSilvaranAudioProcessorEditor::bypassButton, bypass },
        { &BvrSilvaranAudioProcessorEditor::dynamicButton, dynamic },
        { &BvrSilvaranAudioProcessorEditor::analyserInButton, analyserIn },
        { &BvrSilvaranAudioProcessorEditor::analyserOutButton, analyserOut },
        { &BvrSilvaranAudioProcessorEditor::reflectButton, reflect },
        { &BvrSilvaranAudioProcessorEditor::evenButton, even },
        { &BvrSilvaranAudioProcessorEditor::oddButton, odd },
    };
}

BvrSilvaranAudioProcessorEditor::BvrSilvaranAudioProcessorEditor (BvrSilvaranAudioProcessor& p,
                                                                  const HostApplicationState& hostApplication)
    : BrisvaneLabsEditor (p),
      productProcessor (p),
      fullScreenMode (*this, hostApplication,
                      [this] (bool on)
                      {
                          // The resize handle is hidden in full screen, where the editor cannot be
                          // resized, and the layout is redone for the new size.
                          resizeHandle.setVisible (! on);
                          resized();
                      },
                      [this] (bool beforeMove) { moveOpenGLContext (beforeMove); },
                      [this] (const juce::KeyPress& key) { return keyPressed (key, this); })
{
    // The size comes from the product's own rules.
    baseWidth = baseHeight = 0;

    // The icon glyph is drawn through symbolLookAndFeel. A click flips its state, and
    // buttonClicked then enters or leaves full screen.
    fullScreenButton.setButtonText (juce::String::charToString (IconCodePoint::desktop));
    fullScreenButton.setLookAndFeel (&symbolLookAndFeel);
    fullScreenButton.setWantsKeyboardFocus (false);
    fullScreenButton.setClickingTogglesState (true);
    fullScreenButton.setBufferedToImage (false);
    fullScreenButton.setRepaintsOnMouseActivity (true);
    fullScreenButton.addListener (this);

    // Each dial is bound to its parameter and given a default mark by bindRuler.
    setUpDial (freqSlider, "Freq", freq, Palette::mint);
    setUpDial (slopeSlider, "Slope", slope, Palette::mint);
    setUpDial (mixSlider, "Mix", mix, Palette::mint);

    setUpToggle (minPhaseButton, "Min", Palette::mint);
    setUpToggle (linPhaseButton, "Lin", Palette::mint);
    setUpToggle (dynamicButton, "Dyn Bump", Palette::mint);
    setUpToggle (evenButton, juce::String::fromUTF8 ("x\xc2\xb2"), Palette::mint);
    setUpToggle (oddButton, juce::String::fromUTF8 ("x\xc2\xb3"), Palette::mint);
    setUpToggle (reflectButton, "Reflect", Palette::mint);
    setUpToggle (bypassButton, "Bypass", Palette::accentBlue);
    setUpToggle (analyserInButton, "In", Palette::accentBlue);
    setUpToggle (analyserOutButton, "Out", Palette::accentBlue);

    setUpLabel (energyLabel, "Energy");
    setUpLabel (widthLabel, "Stereo Diff");
    setUpBar (energySlider, filterEnergyFactorNew);
    setUpBar (widthSlider, width);

    // The casts give the initializer list one element type, so all five sliders can be registered
    // in one loop.
    for (auto* slider : { static_cast<BetterSlider*> (&freqSlider), static_cast<BetterSlider*> (&mixSlider),
                          static_cast<BetterSlider*> (&slopeSlider), &widthSlider, &energySlider })
        registeredSliders.addSlider (*slider);

    // The order matters because later children lie on top.
    addChildrenInOrder();
    // The frequency range is the same 6..2000 Hz span as the analyzer's grid.
    display.setRange (-160.0f, 10.0f, 6.0f, 2000.0f);
    display.bandHandleArea.addListener (this);
    // Pending meters are pushed just before each plot frame. The destructor clears this callback.
    display.getPlot().beforeFrame = [this] { showPendingMeters(); };

    // At construction both display settings go to the plot whether or not they changed.
    readDisplaySettings (true);
    // The slope dial shows per cent or dB according to the stored setting.
    ProductSettings::applySlopeDisplay (productProcessor, ProductSettings::isOn (*controller, ProductSettings::slopeInDecibels));

    setUIScale (uiScale);

    // Item 0 makes the next reading of the filter curve deliver it.
    productProcessor.sendControl (BvrSilvaranAudioProcessor::monoInputItem, juce::var());

    // Starts the tick at 100 per second.
    setFrameRate (100);
}

BvrSilvaranAudioProcessorEditor::~BvrSilvaranAudioProcessorEditor()
{
    // The tick touches everything below: it stops before anything goes.
    windowWatch.stop();
    // Waits up to 5000 ms for the timer thread to end.
    timerThread.stopThread (5000);
    fullScreenMode.exit();
    display.bandHandleArea.removeListener (this);
    // Cleared so the plot no longer calls into an editor that is being destroyed.
    display.getPlot().beforeFrame = nullptr;
}

//==============================================================================
void BvrSilvaranAudioProcessorEditor::setUpToggle (juce::TextButton& button, const juce::String& text, juce::Colour colour)
{
    button.setButtonText (text);
    button.setLookAndFeel (&productSkin);
    button.setWantsKeyboardFocus (false);
    // The state flips before buttonClicked runs, so getToggleState() there returns the new state.
    button.setClickingTogglesState (true);
    button.addListener (this);

    button.setColour (juce::TextButton::buttonColourId, buttonOffBackground);
    button.setColour (juce::TextButton::buttonOnColourId, colour);
    button.setColour (juce::TextButton::textColourOnId, Palette::white);
    // The off text is grey: saturation removed, brightness at 60 % and alpha at 90 %.
    button.setColour (juce::TextButton::textColourOffId,
                      colour.withMultipliedSaturation (0.0f).withMultipliedBrightness (0.6f).withMultipliedAlpha (0.9f));
}

void BvrSilvaranAudioProcessorEditor::bindRuler (BetterSlider& slider, int parameterIndex)
{
    auto& bound = parameter (parameterIndex);
    // The ruler marks the parameter's initial default, normalised to 0..1.
    slider.getRuler().setDefaultMark (bound.toNormalised (bound.getInitialDefault()));
    slider.updateFromParameter (&bound, parameterIndex);
}

void BvrSilvaranAudioProcessorEditor::setUpDial (RotaryVUSlider2& dial, const juce::String& name, int parameterIndex,
                                                 juce::Colour colour)
{
    dial.setLookAndFeel (&productSkin);
    dial.setName (name);
    dial.setSliderStyle (juce::Slider::RotaryVerticalDrag);

    dial.setColour (juce::Slider::rotarySliderFillColourId, Palette::white);
    // 0xbf is about 75 % alpha. The meter below uses 0x7f, about 50 %.
    dial.setColour (juce::Slider::rotarySliderOutlineColourId, colour.withAlpha ((juce::uint8) 0xbf));
    dial.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00000000u));
    dial.meterColour = colour.withAlpha ((juce::uint8) 0x7f);
    dial.ringFactor = 0.55f;

    bindRuler (dial, parameterIndex);
}

void BvrSilvaranAudioProcessorEditor::setUpBar (BetterSlider& bar, int parameterIndex)
{
    bar.setLookAndFeel (&productSkin);
    bar.setSliderStyle (juce::Slider::LinearBarVertical);
    bar.setColour (juce::Label::textColourId, Palette::white);
    bar.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x99404040u));

    bindRuler (bar, parameterIndex);
}

void BvrSilvaranAudioProcessorEditor::setUpLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setLookAndFeel (&productSkin);
    label.setJustificationType (juce::Justification::centredTop);
    label.setBufferedToImage (true);
    label.setColour (juce::Label::textColourId, Palette::whiteMuted.withAlpha ((juce::uint8) 0xcc));
}

void BvrSilvaranAudioProcessorEditor::addChildrenInOrder()
{
    // The controls over the display are the plot's children: on Linux only
    // those are drawn over its OpenGL frame. Later ones lie on top.
    auto& plot = display.getPlot();
    plot.addAndMakeVisible (resizeHandle);

    for (auto* control : std::initializer_list<juce::Component*> { &bypassButton, &dynamicButton, &reflectButton })
        plot.addAndMakeVisible (control);

    addAndMakeVisible (analyserInButton);
    addAndMakeVisible (analyserOutButton);

    for (auto* control : std::initializer_list<juce::Component*> { &freqSlider, &mixSlider, &slopeSlider, &evenButton,
                                                                   &oddButton, &linPhaseButton, &minPhaseButton,
                                                                   &widthSlider, &widthLabel, &energyLabel, &energySlider })
        plot.addAndMakeVisible (control);

    addAndMakeVisible (fullScreenButton);
    addAndMakeVisible (display);
}

void BvrSilvaranAudioProcessorEditor::readDisplaySettings (bool atConstruction)
{
    // The plot's setters ask for a frame: only changes reach them.
    auto& plot = display.getPlot();
    const bool fast = ProductSettings::isOn (*controller, ProductSettings::fastAnimations);
    const bool contrast = ProductSettings::isOn (*controller, ProductSettings::highContrast);

    // The assignment inside the call also updates the cached flag, so the next call sees only real
    // changes.
    if (atConstruction || fast != fastAnimations)
        plot.setFastAnimations (fastAnimations = fast);

    if (atConstruction || contrast != highContrast)
        plot.setHighContrast (highContrast = contrast);
}

Parameter& BvrSilvaranAudioProcessorEditor::parameter (int index) const
{
    return productProcessor.getParamManager().getParameter (index);
}

void BvrSilvaranAudioProcessorEditor::shownOnScreenChanged (bool shown)
{
    // A hidden editor pauses the plot and clears the open-editor mark.
    display.getPlot().setPaused (! shown);
    openEditorMark.setShown (shown);
    BrisvaneLabsEditor::shownOnScreenChanged (shown);
}

void BvrSilvaranAudioProcessorEditor::slopeDisplayChanged()
{
    // Per cent and dB have rulers of their own.
    slopeSlider.followScaleValues();
    slopeSlider.updateText();
}

void BvrSilvaranAudioProcessorEditor::moveOpenGLContext (bool beforeMove)
{
    // Detached while the editor is still in the window it was attached in, so
    // that window keeps no pointer to the context.
    auto& plot = display.getPlot();

    // Does nothing when the plot does not draw with OpenGL.
    if (! plot.isDrawnWithOpenGL())
        return;

    if (beforeMove)
        plot.openGLContext.detach();
    else
        plot.openGLContext.attachTo (plot);
}

//==============================================================================
void BvrSilvaranAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000u));
}

void BvrSilvaranAudioProcessorEditor::resized()
{
    // The layout reads helpButton's x position, so the base layout runs first.
    BrisvaneLabsEditor::resized();

    layout = ProductControlLayout::compute ({ getWidth(), getHeight(), toolbarHeight, uiScale, helpButton.getX() });

    display.setBounds (layout.display);
    fullScreenButton.setBounds (layout.fullScreenButton);
    freqSlider.setBounds (layout.freqSlider);
    slopeSlider.setBounds (layout.slopeSlider);
    minPhaseButton.setBounds (layout.minPhaseButton);
    linPhaseButton.setBounds (layout.linPhaseButton);
    mixSlider.setBounds (layout.mixSlider);
    dynamicButton.setBounds (layout.dynamicButton);
    evenButton.setBounds (layout.evenButton);
    oddButton.setBounds (layout.oddButton);
    reflectButton.setBounds (layout.reflectButton);
    bypassButton.setBounds (layout.bypassButton);
    widthLabel.setBounds (layout.widthLabel);
    widthSlider.setBounds (layout.widthSlider);
    analyserInButton.setBounds (layout.analyserInButton);
    analyserOutButton.setBounds (layout.analyserOutButton);

    // The text box is restyled only when it differs, so an unchanged resize leaves the dials
    // alone.
    for (auto* dial : { &freqSlider, &slopeSlider, &mixSlider })
        if (dial->getTextBoxPosition() != juce::Slider::TextBoxBelow || dial->isTextBoxEditable() == false
            || dial->getTextBoxWidth() != layout.dialTextBoxWidth || dial->getTextBoxHeight() != layout.dialTextBoxHeight)
            dial->setTextBoxStyle (juce::Slider::TextBoxBelow, false, layout.dialTextBoxWidth, layout.dialTextBoxHeight);

    energyLabel.setBounds (layout.energyLabel);
    energySlider.setBounds (layout.energySlider);
    resizeHandle.setBounds (layout.resizeHandle);
}

//==============================================================================
void BvrSilvaranAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // The base class handles its own buttons first. A button that is not the product's simply
    // matches nothing below.
    BrisvaneLabsEditor::buttonClicked (button);

    if (button == &fullScreenButton)
    {
        if (isFullScreen())
            exitFullScreen();
        else
            enterFullScreen();

        return;
    }

    // This is the state after the click.
    const bool on = button->getToggleState();

    // A toggle matches at most one binding and sends 1 for on, 0 for off.
    for (const auto& binding : switchBindings)
        if (button == &(this->*binding.button))
            productProcessor.setParameterFromEditor (binding.parameterIndex, on ? 1.0f : 0.0f);

    if (button == &minPhaseButton || button == &linPhaseButton)
    {
        // The other button follows at once, not at the next tick: a second
        // click before that tick must act on the phase as it now is.
        const bool linear = (button == &linPhaseButton) == on;
        linPhaseButton.setToggleState (linear, juce::dontSendNotification);
        minPhaseButton.setToggleState (! linear, juce::dontSendNotification);
        productProcessor.setParameterFromEditor (phase, linear ? 1.0f : 0.0f);
    }
}

bool BvrSilvaranAudioProcessorEditor::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    // Escape leaves full screen only when no dialog blocks the editor. Every other key goes to the
    // base class.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && isFullScreen() && ! isBlockedByDialog())
    {
        exitFullScreen();
        return true;
    }

    return BrisvaneLabsEditor::keyPressed (key, origin);
}

void BvrSilvaranAudioProcessorEditor::showContextMenu (const juce::MouseEvent& e, const juce::PopupMenu& productItems)
{
    // Works on a copy so the caller's items stay as they are.
    auto menu = productItems;
    productMenu.addItemsTo (menu);
    // Scaling is offered only outside full screen.
    scaleMenuEnabled = ! isFullScreen();
    BrisvaneLabsEditor::showContextMenu (e, menu);
}

void BvrSilvaranAudioProcessorEditor::showOverlay (int id, juce::Component* origin)
{
    // The product menu handles its own ids first. Any other id goes to the base class.
    if (! productMenu.perform (id))
        BrisvaneLabsEditor::showOverlay (id, origin);
}

void BvrSilvaranAudioProcessorEditor::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    shiftHeld = modifiers.isShiftDown();
}

void BvrSilvaranAudioProcessorEditor::bandHandleWheelMoved (BandHandleArea* area, float amount)
{
    // Wheel events from any other area are ignored.
    if (area != &display.bandHandleArea)
        return;

    const auto index = shiftHeld ? mix : slope;
    const auto& moved = parameter (index);
    const auto step = moved.getTickInterval (true);
    // An amount of 0 or more moves one tick interval down, a negative amount one tick interval up.
    const auto value = moved.getValueNormalised() + (amount >= 0.0f ? -step : step);

    // The result is clamped to the normalised range 0..1.
    productProcessor.setParameterFromEditor (index, juce::jlimit (0.0f, 1.0f, value));
}
