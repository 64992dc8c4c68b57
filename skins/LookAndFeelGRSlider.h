#pragma once

#include "skins/LookAndFeelCustom.h"

/** The product's dark skin with the knob's value arc starting at the top
    centre, for values that swing to either side of a middle. */
class LookAndFeelGRSlider : public LookAndFeelCustom
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;
};
