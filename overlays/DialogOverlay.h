#pragma once

#include "overlays/WindowOverlay.h"

/**
    The family look of the small dialogs: one explanatory text near the top
    and a right-aligned row of buttons at the bottom, a cancel button that
    only asks to be closed and a confirm button that reports and asks to be
    closed. What sets one dialog apart is its Design.

    Every size is a design size times the scale, each product truncated on
    its own. Message thread only.
*/
class DialogOverlay : public WindowOverlay
{
public:
    /** Where the row of buttons sits and how wide the confirm button is. */
    enum class ButtonRow
    {
        wide,           // a 120.5 wide confirm button 13.5 + 25.5 above the bottom
        confirmation,   // a 110.5 wide confirm button placed 105.5 from the margin, reaching into it
        single          // one 80.5 x 22.5 button
    };

    struct Design
    {
        float width, height;            // the size it is shown at
        juce::String text;              // the explanatory text; "\n" breaks a line
        ButtonRow buttonRow;
        juce::String confirmText;
        juce::String cancelText;        // empty: no cancel button
        juce::String confirmMessage;    // empty: confirming only asks to be closed
        bool fixedBaseline = false;     // the text's first baseline 30 px below the top at every scale
        bool innerLineWidth = false;    // wrapped at the window's inner width, not at its width less 30.5
        float constructionWidth = 0.0f; // when not 0, the width before the first setScale
    };

    DialogOverlay (const juce::String& title, Design design);
    ~DialogOverlay() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Also gives the overlay its design size at the scale. */
    void setScale (float newScale) override;

    /** Cancel asks to be closed; confirm runs confirm(). A dialog decides
        once: after the first decision its buttons do nothing. */
    void buttonClicked (juce::Button*) override;

    /** Whether the user has confirmed or cancelled. */
    bool hasDecided() const noexcept                  { return decided; }

    juce::TextButton& getConfirmButton() noexcept     { return confirmButton; }
    juce::TextButton& getCancelButton() noexcept      { return cancelButton; }

    /** The explanatory text as painted. */
    virtual juce::String getText() const              { return design.text; }

protected:
    /** Sends the confirm message, when the design has one, then asks to be
        closed; only the first time (a double click or Return after a click). */
    virtual void confirm();

    juce::TextButton confirmButton, cancelButton;
    const Design design;

private:
    bool decided = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DialogOverlay)
};
