#pragma once

#include "skins/ScalableLookAndFeel.h"

/** The product editor's dark skin for its own controls: text and toggle
    buttons, combo boxes, labels, rotary knobs with their value boxes and
    linear sliders. Its colours come from the Palette, through a table built
    once per process.

    Message thread only. The product editor owns it and writes its scale.
*/
class LookAndFeelCustom : public juce::ScalableLookAndFeel
{
public:
    /** Where a knob's value arc starts. */
    enum class ArcOrigin
    {
        trackStart,   // the left end of the track
        top           // twelve o'clock, for values that swing both ways
    };

    LookAndFeelCustom();

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    std::unique_ptr<juce::DropShadower> createDropShadowerForComponent (juce::Component&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float, float, float, float,
                      bool, bool, bool, bool) override {}

    void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override {}

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    void drawMenuBarBackground (juce::Graphics&, int width, int height, bool isMouseOverBar,
                                juce::MenuBarComponent&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    /** Paints the whole knob of a slider into an area: disc, rings, track,
        value arc, thumb with their glows, and the slider's name. The value is
        read from the slider through its own range; the track runs from -140 to
        +140 degrees. An area with no room inside its margins draws nothing. */
    void drawRotaryKnob (juce::Graphics&, int x, int y, int width, int height,
                         juce::Slider&, ArcOrigin arcOrigin);

protected:
    /** Corner sizes at scale 1 of the button background's three rounded shapes. */
    struct ButtonCorners
    {
        float inner, rimOuter, rimInner;
    };

    void drawButtonBackgroundWithCorners (juce::Graphics&, juce::Button&, bool highlighted, bool down,
                                          ButtonCorners corners);
};

/** Fills a full ring inside an area with a faint white highlight whose
    gradient runs down from the context's origin over gradientLength times the
    area's width. The thickness is in pixels. */
void drawKnobRing (juce::Graphics&, juce::Rectangle<float> area, float thickness, float gradientLength);
