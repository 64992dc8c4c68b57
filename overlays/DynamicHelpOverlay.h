#pragma once

#include "overlays/AbstractOverlay.h"
#include "overlays/DynamicHelpTip.h"
#include "overlays/HelpSpot.h"
#include "overlays/HelpTexts.h"
#include "overlays/HelpTipSchedule.h"

/**
    Help mode: a transparent layer over the whole editor that holds the hot
    spots the editor registers, watches the mouse ten times a second and
    shows the tip of the spot the mouse rests on. It takes no clicks and
    draws nothing: the editor stays fully usable, and a click or a wheel move
    only hides the tip.

    Message thread only.
*/
class DynamicHelpOverlay : public AbstractOverlay,
                           private juce::Timer,
                           private HelpTipSchedule::Tip
{
public:
    explicit DynamicHelpOverlay (HelpTexts texts);
    ~DynamicHelpOverlay() override;

    /** Appends a spot; nothing is checked. */
    void registerHelpSpot (juce::Rectangle<int> bounds, const juce::String& key, int placement);
    void clearHelpSpots();
    const juce::Array<HelpSpot>& getHelpSpots() const noexcept   { return spots; }

    /** The tip's widest bubble follows the overlay's width; the spots are forgotten. */
    void resized() override;

    /** Lays out on a new scale, and always scales the tip and its text. */
    void setScale (float newScale) override;

    /** Hidden with the editor's window: no tip, no look for the spot under
        the mouse; shown again, the looks go on from the start, so a tip
        shows for the spot the mouse rests on. */
    void shownOnScreenChanged (bool shown) override;

    const HelpTexts& getTexts() const noexcept          { return texts; }
    DynamicHelpTip& getTip() noexcept                   { return tip; }
    const HelpTipSchedule& getSchedule() const noexcept { return schedule; }

    /** Shows the tip of a spot: its title, description and arrow; nothing for
        a spot without a titled text. A "*BLIND*" title counts as shown but
        stays unseen, so it silences the spot. */
    void lookupHelpText (int spotIndex);

    /** Whether the host is the application in front: the keyboard focus is
        in the editor's window, in the host's window around it or in another
        of the host's windows (a host shows the editor's window again without
        giving it the focus). Tips show only then, not while another
        application is in front. */
    bool isEditorWindowActive() const;

private:
    void timerCallback() override;

    // HelpTipSchedule::Tip
    bool isTipShown() override               { return tip.isShown(); }
    void hideTip() override                  { tip.hide(); }
    void showTip (int spotIndex) override    { lookupHelpText (spotIndex); }
    void placeTip() override                 { tip.updateWindowBounds(); }
    void clearArrowShift() override          { tip.arrowShift = {}; }

    const HelpTexts texts;
    juce::Array<HelpSpot> spots;
    HelpTipSchedule schedule;
    DynamicHelpTip tip { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicHelpOverlay)
};
