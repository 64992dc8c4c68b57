#pragma once

#include "editor/WindowShape.h"
#include "overlays/HelpBubbleGeometry.h"
#include "skins/LfBubbleTextEditor.h"

/**
    The speech bubble of help mode: a small window of its own on the desktop,
    always on top, taking neither clicks nor keys, with a bold title, the
    wrapped description and an arrow pointing at its hot spot. The window is
    the bubble plus a margin on every side for the shadow and the arrow.

    Without a compositing manager, X cannot show the margin's transparency
    or the shadow: the window is then cut to the bubble and its arrow.

    Message thread only.
*/
class DynamicHelpTip : public juce::Component
{
public:
    /** owner: the help overlay, whose coordinates target and the bubble use. */
    explicit DynamicHelpTip (juce::Component& owner);
    ~DynamicHelpTip() override;

    void paint (juce::Graphics&) override;
    void resized() override {}

    /** The bubble in the owner's coordinates, for the current target,
        placement and description. Places the description inside the window
        and sets arrowShift. */
    juce::Rectangle<int> computeBounds();

    /** Puts the window around the bubble, in screen coordinates, and
        decides the side its arrow leaves from. */
    void updateWindowBounds();

    /** Shows the text in the description, laid out at the bubble's width
        and as tall as it is, but never beyond the screen of the target;
        what does not fit there is cut off. */
    void setDescription (const juce::String& text);

    /** The text with every word longer than maxWordLength characters cut
        into lines of that length. JUCE measures the rest of a long word
        again for every line it fills, so a word of thousands of characters
        would keep the message thread busy for seconds. */
    static juce::String breakLongWords (const juce::String& text);

    static constexpr int maxWordLength = 32;

    /** Shown as far as help mode is concerned. A "*BLIND*" tip is shown
        without its window on screen, so that it silences its spot. */
    bool isShown() const noexcept       { return shown; }
    void show (bool blind);
    void hide();

    juce::TextEditor& getDescriptionEditor() noexcept   { return descriptionEditor; }

    juce::String title;
    int placement = -1;
    juce::Rectangle<int> target;        // owner coordinates
    int maxWidth = 300;                 // before scaling
    float scale = 1.0f;
    juce::Point<int> arrowShift;

private:
    /** The bubble with its arrow, in the window's coordinates: what is
        painted white, and what the window is cut to. */
    juce::Path outline() const;

    /** The owner's top-left corner on the screen, from the X server. */
    juce::Point<int> ownerOnScreen() const;

    /** The user area of the display the target is on. */
    juce::Rectangle<int> targetScreenArea() const;

    juce::Component& owner;
    LfBubbleTextEditor bubbleSkin;
    juce::TextEditor descriptionEditor;
    bool shown = false;
    HelpBubbleGeometry::ArrowSide arrowSide = HelpBubbleGeometry::ArrowSide::none;
    WindowShape shape { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicHelpTip)
};
