/*
 * Builds the meter dial base, painted without a cached image.
 */
#include "editor/RotaryVUSlider.h"

RotaryVUSlider::RotaryVUSlider()
    : BetterSlider ({})
{
    setBufferedToImage (false);
}

RotaryVUSlider::~RotaryVUSlider() = default;
