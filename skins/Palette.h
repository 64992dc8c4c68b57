#pragma once

#include <juce_graphics/juce_graphics.h>

/** The framework's named colours, fixed for the whole process and read by the
    skins, the product editor, the plot and its rulers (also on the GL render
    thread: they are never written after static initialisation).

    The derived entries hold the bytes JUCE's colour operations give for them
    (accentBlue with its hue rotated by 0.5; white with its saturation
    multiplied by 0.7), stored as constants so that every JUCE version reads
    the same values.
*/
struct Palette
{
    static inline const juce::Colour white             { 0xffffffffu };
    static inline const juce::Colour midGrey           { 0xff848484u };
    static inline const juce::Colour nearBlack         { 0xff141414u };
    static inline const juce::Colour accentBlue        { 0xff99ccffu };
    static inline const juce::Colour accentBlueRotated { 0xffffcc99u };
    static inline const juce::Colour mint              { 0xff99ffc1u };
    static inline const juce::Colour coral             { 0xffff7c8eu };
    static inline const juce::Colour grey              { 0xffb0b0b0u };
    static inline const juce::Colour whiteMuted        { 0xffffffffu };
};
