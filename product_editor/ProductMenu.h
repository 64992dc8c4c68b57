#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "product_editor/EditorSizeRules.h"

class BrisvaneLabsAudioProcessor;

/** The product's items at the top of the editor's context menu (analyser and
    latency options, display preferences, full screen and the editor size),
    and what choosing each of them does. Ids of other items are not handled
    here: the editor base owns them.

    Message thread only.
*/
class ProductMenu
{
public:
    enum ItemId : int
    {
        enterFullScreenId = 10000,
        exitFullScreenId = 10001,
        resetSizeId = 60000,
        storeDefaultSizeId = 60001,
        revertDefaultSizeId = 60002,
        fastAnimationsId = 61000,
        highContrastId = 62000,
        fixedLatencyId = 70000,
        slopeInDecibelsId = 70001,
        tiltFlatId = 90000,
        tiltStylusId = 90001,
        smoothingRawId = 90010,
        smoothingTwelfthId = 90011,
        smoothingThirdId = 90012
    };

    /** What the menu does to the editor it belongs to. */
    class Editor
    {
    public:
        virtual ~Editor() = default;

        virtual bool isFullScreen() const = 0;
        virtual void enterFullScreen() = 0;
        virtual void exitFullScreen() = 0;

        /** The editor's size rules at its current UI scale, and its current size. */
        virtual EditorSizeRules getSizeRules() const = 0;
        virtual EditorSize getCurrentSize() const = 0;

        /** UI scale 1.0, then the default size. */
        virtual void resetSizeToDefault() = 0;

        /** The slope is now shown in the other unit: its control refreshes its text. */
        virtual void slopeDisplayChanged() = 0;
    };

    ProductMenu (BrisvaneLabsAudioProcessor& processor, Editor& editor);

    /** Appends the product's items, ticked and enabled from the current state. */
    void addItemsTo (juce::PopupMenu& menu) const;

    /** Performs a product item; false for any other id. */
    bool perform (int itemId);

private:
    bool isDefaultSizeStored() const;
    bool parameterIsOn (int index) const;
    void setParameter (int index, float normalised);

    BrisvaneLabsAudioProcessor& processor;
    Editor& editor;
};
