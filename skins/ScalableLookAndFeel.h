#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{

/** The base of every skin: JUCE's V4 look plus the UI scale it draws at.

    Sizes a skin draws are design sizes at scale 1 times `scale`: floating-point
    geometry unrounded, whole-pixel sizes truncated toward zero (their design
    constants carry a .5 where the design has one, so that 4.5 gives 4, 5 and 6
    at the scales 1, 1.25 and 1.5).

    Used on the message thread only. The owner writes `scale` and then lays out
    and repaints; the skin is not told.
*/
class ScalableLookAndFeel : public LookAndFeel_V4
{
public:
    /** The UI scale: 1.0, 1.25 or 1.5. */
    float scale = 1.0f;

protected:
    ScalableLookAndFeel() = default;

    /** A whole-pixel size: the design size times the scale, truncated toward zero. */
    int scaledPixels (float designSize) const noexcept     { return (int) (designSize * scale); }
};

} // namespace juce
