#pragma once

#include "skins/ScalableLookAndFeel.h"
#include "skins/TooltipLook.h"

/** The editor toolbar's dark skin: buttons, toggles and the preset box sit on
    a rounded box of three stacked grey gradients; texts are white over a faint
    black copy of themselves.

    Message thread only. The editor base owns it and writes its scale; painting
    a combo box copies the box's popup-menu background into this skin's table,
    so the menus it draws take the background of the box painted last.
*/
class LookAndFeelToolbar : public juce::ScalableLookAndFeel
{
public:
    LookAndFeelToolbar();

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void changeToggleButtonWidthToFitText (juce::ToggleButton&) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float, float, float, float,
                      bool, bool, bool, bool) override {}

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Label* createComboBoxTextBox (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuUpDownArrow (juce::Graphics&, int width, int height, bool isScrollUpArrow) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> mousePosition,
                                           juce::Rectangle<int> area) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    /** The tip text centred on balanced lines of at most 360 x scale pixels. */
    juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour) const;

    /** The face of button texts, at its unscaled design height (drawButtonText scales it). */
    virtual juce::Font getButtonTextFont();

    /** Paints the three-layer box of a toolbar control; pressed boxes are
        darker, disabled ones dimmer. */
    void drawToolbarButtonBox (juce::Graphics&, bool pressed, bool enabled, juce::Colour base,
                               float width, float height);

protected:
    /** The text area of a toolbar button; its shadow copy lies one pixel right and down. */
    static juce::Rectangle<int> getButtonTextArea (const juce::Button&);

    /** A button text's colour: its on or off text colour, at half alpha when disabled. */
    static juce::Colour getButtonTextColour (const juce::Button&);

    /** Draws a text's shadow copy one pixel right of and below the area, then the text in it. */
    static void drawTextWithShadow (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area,
                                    juce::Colour shadowColour, juce::Colour textColour);

    /** The A/B switch: "A" and "B" side by side on the box, one of them bright. */
    void drawStateLetters (juce::Graphics&, juce::ToggleButton&, bool down, bool aIsBright);

    static constexpr juce::uint32 textShadowColour = 0x55000000;

private:
    TooltipLook getTooltipLook() const;
};
