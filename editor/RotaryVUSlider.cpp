#include "editor/RotaryVUSlider.h"

RotaryVUSlider::RotaryVUSlider()
    : BetterSlider ({})
{
    setBufferedToImage (false);
}

RotaryVUSlider::~RotaryVUSlider() = default;

float RotaryVUSlider::meterAngle (float position)
{
    return (position * 280.0f - 140.0f) * 0.017453292f;
}
