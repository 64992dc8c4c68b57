#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the product editor's controls go, from the editor's size, the toolbar
    height, the UI scale and the x of the toolbar's help button.

    Controls marked "in the plot" are in the plot's coordinates: the plot fills
    the display, whose top is the toolbar's bottom. The bottom row is placed
    from the editor's height, so it keeps its distance from the bottom edge
    whatever the editor's size.

    Design constants are whole pixels at scale 1, rounded as floor (c x s + 0.5).
    Pure arithmetic: any thread.
*/
struct ProductControlLayout
{
    struct Input
    {
        int width = 0, height = 0;      ///< the editor's
        int toolbarHeight = 29;
        float scale = 1.0f;
        int helpButtonX = 0;
    };

    static ProductControlLayout compute (const Input& input);

    /** floor (c x s + 0.5) for a design constant c. */
    static int scaled (double designSize, float scale) noexcept;

    // In the editor.
    juce::Rectangle<int> display, fullScreenButton, analyserInButton, analyserOutButton;

    // In the plot.
    juce::Rectangle<int> freqSlider, slopeSlider, minPhaseButton, linPhaseButton, mixSlider,
                         dynamicButton, evenButton, oddButton, reflectButton,
                         energyLabel, energySlider, bypassButton, widthLabel, widthSlider,
                         resizeHandle;

    /** Width and height of each dial's text box, below the dial. */
    int dialTextBoxWidth = 0, dialTextBoxHeight = 0;

    /** Resize zones, in the editor. */
    juce::Rectangle<int> cornerZone, rightEdgeZone, bottomEdgeZone;
};
