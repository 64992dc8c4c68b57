#pragma once

#include "skins/LookAndFeelOverlay.h"

/** The settings overlay's check boxes: the overlay skin whose tick box is the
    raised button box, with a check-mark icon over it when ticked. Message
    thread only. */
class LookAndFeelOverlayCheckbox : public LookAndFeelOverlay
{
public:
    LookAndFeelOverlayCheckbox();

    /** The enabled argument is not read: the box follows the component's own state. */
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool enabled, bool highlighted, bool down) override;
};
