#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A component laid out and drawn from design sizes at UI scale 1.

    A design constant c becomes scaled (c): the integer part of c x scale.
    Constants are written with a .5 fraction where that makes the three UI
    scales (1, 1.25, 1.5) land on the intended whole pixels.

    Message thread only.
*/
class ScalableComponent : public juce::Component
{
public:
    ScalableComponent() = default;

    /** Stores the UI scale and repaints; subclasses that own scalable parts
        pass it on. */
    virtual void setScale (float newScale);

    float getScale() const noexcept                         { return scale; }

    /** A design constant at a scale, truncated towards zero. */
    static int scaledAt (float designConstant, float uiScale) noexcept  { return (int) (designConstant * uiScale); }

    /** A design constant at the current scale. */
    int scaled (float designConstant) const noexcept        { return scaledAt (designConstant, scale); }

protected:
    float scale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScalableComponent)
};
