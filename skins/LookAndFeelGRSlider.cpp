/*
 * Draws rotary sliders as the dark skin's knob, with the value arc starting at twelve o'clock.
 */
#include "skins/LookAndFeelGRSlider.h"

void LookAndFeelGRSlider::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                            float, float, float, juce::Slider& slider)
{
    drawRotaryKnob (g, x, y, width, height, slider, ArcOrigin::top);
}
