#pragma once

#include "product_editor/Ruler.h"

#include <optional>
#include <vector>

/** The level labels along the left edge of the plot, and the level readout
    under the mouse while the crosshair is held.

    Message thread only.
*/
class VerticalRuler : public Ruler
{
public:
    void paint (juce::Graphics& g) override;

    /** One label per 10 dB inside the range (its two ends excluded) that
        lies above the control area at the bottom. */
    std::vector<Label> getScaleLabels() const;

    /** The readout tag at the crosshair's level; none over the control area. */
    std::optional<Tag> getReadoutTag() const;
};
