#pragma once

#include "overlays/AbstractOverlay.h"

/**
    An overlay shown as a dialog window (inside the dialog window, whose title
    bar shows the title): the light window background with a shadow along its
    top edge, and the layout values its subclasses place their texts and
    buttons with. Message thread only.
*/
class WindowOverlay : public AbstractOverlay
{
public:
    explicit WindowOverlay (const juce::String& title);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** Computes the layout values from the scale; subclasses run it first. */
    void resized() override;
    void buttonClicked (juce::Button*) override    {}

    /** Also hands the scale to the overlay, button and symbol skins, even when it did not change. */
    void setScale (float newScale) override;

    /** The window background and its top shadow; subclasses paint it first and
        draw their texts over it. The title is not drawn here. */
    virtual void paintWindow (juce::Graphics&, const juce::String& windowTitle);

    const juce::String& getTitle() const noexcept   { return title; }

protected:
    const juce::String title;

    // Whole pixels at the current scale, set by resized().
    int windowWidth = 0, margin = 0, innerWidth = 0;
    int windowX = 0, windowY = 0;
    int textX = 0, textY = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowOverlay)
};
