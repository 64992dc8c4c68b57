#pragma once

#include "editor/BrisvaneLabsEditor.h"
#include "editor/RotaryVUSlider2.h"
#include "editor/SubMenuComboButton.h"
#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "product_editor/AnalyzerCurve.h"
#include "product_editor/EditorSizeRules.h"
#include "product_editor/FrequencyMagnitudeDisplay.h"
#include "product_editor/FullScreenMode.h"
#include "product_editor/ProductControlLayout.h"
#include "product_editor/ProductMenu.h"
#include "product_editor/ResizeHandle.h"
#include "product_editor/RunningMeanRing.h"
#include "skins/LookAndFeelCustom.h"

/**
    The product's editor: below the framework's toolbar, the display of the
    difference-channel filter curve, the input and output spectra, the DC
    marks and the correlation bars, with the product's dials and toggles laid
    over its lower part; a full-screen button in the toolbar; free resizing
    by the lower-right corner and the right and bottom edges; the product's
    context-menu items.

    The tick (periodicUpdate, 100 per second) collects the data items asked
    for in the previous tick, follows the parameters, runs the display
    analysis, feeds the plot's layers and meters and asks for the next data.

    Message thread only; the display's plot draws on its own render thread.
    Split by topic: the tick and control states are in
    BvrSilvaranAudioProcessorEditorTick.cpp, sizing, mouse and full screen in
    BvrSilvaranAudioProcessorEditorSize.cpp, the help spots in
    BvrSilvaranAudioProcessorEditorHelp.cpp.
*/
class BvrSilvaranAudioProcessorEditor : public BrisvaneLabsEditor,
                                        public SubMenuComboButton::Listener,
                                        public BandHandleArea::Listener,
                                        private ProductMenu::Editor
{
public:
    explicit BvrSilvaranAudioProcessorEditor (BvrSilvaranAudioProcessor& processor,
                                              const HostApplicationState& hostApplication = HostApplicationState::forThisPlatform());
    ~BvrSilvaranAudioProcessorEditor() override;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}

    /** Remembers whether Shift is held, for the band handles' wheel. */
    void modifierKeysChanged (const juce::ModifierKeys&) override;

    void periodicUpdate() override;
    void updateControlAppearance() override;
    void setFrameRate (int framesPerSecond) override;

    /** Hidden, the plot draws nothing and the processor stops analysing for
        it; shown again, the next tick draws. */
    void shownOnScreenChanged (bool shown) override;

    void buttonClicked (juce::Button*) override;
    bool keyPressed (const juce::KeyPress&, juce::Component* origin) override;

    void showContextMenu (const juce::MouseEvent&, const juce::PopupMenu& productItems) override;
    void showOverlay (int id, juce::Component* origin) override;

    /** The toolbar's spots, then the product's 22 (18 in full screen, where
        the editor cannot be resized). */
    void registerHelpSpots (DynamicHelpOverlay&) override;

    /** This product has no sub-menu buttons and no band handles: only the
        wheel over a handle of its own area does something. It moves the mix
        with Shift held, otherwise the slope, one tick interval down for an
        amount of 0 or more and up for a negative one, within the range. */
    void subMenuItemChosen (SubMenuComboButton*, int) override {}
    void bandHandleMoved (BandHandleArea*, int) override {}
    void bandHandleWheelMoved (BandHandleArea*, float amount) override;

    /** 1.25 and 1.5 stay, anything else is 1.0; sizes the editor from its
        last size (taken along to the new scale) or the default size. */
    void setUIScale (float scale) override;
    void propagateScale() override;

    //==============================================================================
    /** The default size at the current scale: the stored default, or the factory one. */
    EditorSize getDefaultEditorSize();

    /** Resizes within the limits, keeping the position; remembers the size
        for this instance unless it is the first sizing. Nothing in full screen. */
    void setEditorSize (int width, int height);

    void enterFullScreen() override         { fullScreenMode.enter(); }
    void exitFullScreen() override          { fullScreenMode.exit(); }
    bool isFullScreen() const override      { return fullScreenMode.isOn(); }

    float getUIScale() const noexcept       { return uiScale; }
    int getToolbarHeight() const noexcept   { return toolbarHeight; }

    /** For tests and the screenshot harness: the parts a user sees and touches. */
    FrequencyMagnitudeDisplay& getDisplay() noexcept    { return display; }
    bool isAnalyserFrozen() const noexcept              { return analyserFrozen; }

    BvrSilvaranAudioProcessor& productProcessor;

    //==============================================================================
    LookAndFeelCustom productSkin;

    juce::TextButton fullScreenButton;
    RotaryVUSlider2 freqSlider, mixSlider, slopeSlider;
    juce::TextButton dynamicButton, bypassButton, analyserInButton, analyserOutButton,
                     minPhaseButton, linPhaseButton, reflectButton, evenButton, oddButton;
    BetterSlider widthSlider { "Gain" }, energySlider { "Energy" };
    juce::Label widthLabel, energyLabel;
    ResizeHandle resizeHandle;

private:
    EditorSize getCurrentSize() const override     { return { getWidth(), getHeight() }; }
    EditorSizeRules getSizeRules() const override  { return EditorSizeRules (uiScale); }
    void resetSizeToDefault() override;
    void slopeDisplayChanged() override;

    void setUpToggle (juce::TextButton&, const juce::String& text, juce::Colour);
    void setUpDial (RotaryVUSlider2&, const juce::String& name, int parameterIndex, juce::Colour);
    void setUpBar (BetterSlider&, int parameterIndex);
    void setUpLabel (juce::Label&, const juce::String& text);
    void bindRuler (BetterSlider&, int parameterIndex);
    void addChildrenInOrder();
    void readDisplaySettings (bool atConstruction);
    void moveOpenGLContext (bool beforeMove);

    Parameter& parameter (int index) const;
    bool parameterChanged (int index) const;

    // The tick's steps, in order.
    void followParameterGroupOne();
    void updateMouseReadouts();
    void followParameterGroupTwo();
    bool runAnalysis();
    void deliverCurves();
    bool updateMeters();
    void showPendingMeters();

    int crosshairRows() const;
    void repaintPlot();
    void updateResizeCursor (juce::Point<int> position);

    BvrSilvaranAudioProcessor::OpenEditorMark openEditorMark { productProcessor };

    FrequencyMagnitudeDisplay display;
    FullScreenMode fullScreenMode;
    ProductMenu productMenu { productProcessor, *this };
    ProductControlLayout layout;

    // The tick's state.
    bool fastAnimations = false, highContrast = false;
    bool hostBypassed = false, item2Flag = false;
    float pendingBumpLevel = 0.0f;
    RunningMeanRing<2> correlationRing;
    AnalyzerCurve analyzer;
    std::vector<double> filterCurveDb;
    bool filterCurvePending = false;

    // Mouse state.
    juce::Point<int> pressPosition;
    bool resizing = false;
    enum class ResizeMode { corner, rightEdge, bottomEdge } resizeMode = ResizeMode::corner;
    bool analyserFrozen = false;
    bool shiftHeld = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BvrSilvaranAudioProcessorEditor)
};
