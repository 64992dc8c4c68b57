#pragma once

#include "skins/ScalableLookAndFeel.h"
#include "skins/TooltipLook.h"

/** The light skin of the overlays and the dialog window: raised grey boxes for
    buttons and combo boxes, round tick boxes, framed labels, bevelled text
    fields, light alert windows and title bars, dark popup menus.

    The editor base installs one as JUCE's default look-and-feel, so every
    component, menu and alert window without a skin of its own draws with it.

    Used on the message thread only; it keeps no state beyond its colours and
    its scale.
*/
class LookAndFeelOverlay : public juce::ScalableLookAndFeel
{
public:
    LookAndFeelOverlay();

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    std::unique_ptr<juce::DropShadower> createDropShadowerForComponent (juce::Component&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    void changeToggleButtonWidthToFitText (juce::ToggleButton&) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool enabled, bool highlighted, bool down) override;

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;

    /** Gives a new alert window, still without buttons, what createAlertWindow
        gives its own (one to three buttons with their results and keys, the
        see-through corners), laid out and drawn with this skin, which must
        outlive it. A window of createAlertWindow takes its sizes from the
        skin it finds: the process's default while it has no parent. */
    void setUpAlertWindow (juce::AlertWindow&, const juce::StringArray& buttons);

    int getAlertBoxWindowFlags() override;

    /** A message box's card with its white rim, for a box of the bounds at
        the scale: what must show of the box's window when its faint outer
        shadow cannot. */
    static juce::Path alertBoxOutline (juce::Rectangle<float> bounds, float scale);

    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuUpDownArrow (juce::Graphics&, int width, int height, bool isScrollUpArrow) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool down,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Label* createComboBoxTextBox (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> mousePosition,
                                           juce::Rectangle<int> area) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h,
                                     int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                     bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY,
                                        int titleBarW, int titleBarH, juce::Button* minimiseButton,
                                        juce::Button* maximiseButton, juce::Button* closeButton,
                                        bool positionTitleBarButtonsOnLeft) override;

    /** The regular face at 14 x scale: the font of drawButtonText. */
    virtual juce::Font getButtonTextFont();

    /** The raised light-grey box of buttons, combo boxes and the check box's
        tick box; lighter when highlighted, darker and a pixel taller while
        down, at half opacity when disabled. */
    virtual void drawButtonBox (juce::Graphics&, float x, float y, float width, float height,
                                bool highlighted, bool down, bool enabled);

    /** The tip text wrapped to balanced lines of at most 300 x scale pixels. */
    juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour) const;

protected:
    /** Fills the label's background, then its text (unless it is being edited)
        and a one-pixel frame: black after the text, the outline colour while
        editing. The two text-field skins share this with their own font and
        colour. */
    void drawFramedLabel (juce::Graphics&, juce::Label&, const juce::Font&, juce::Colour textColour,
                          float minimumHorizontalScale, bool fillBackground);

private:
    TooltipLook getTooltipLook() const;

    /** The buttons with their results and keys, a window see-through outside
        its card, and no label drawn. */
    static void finishAlertWindow (juce::AlertWindow&, const juce::StringArray& buttons);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelOverlay)
};
