#pragma once

#include <juce_graphics/juce_graphics.h>

/** The Open Sans typefaces, built once per process from the font files
    embedded in the program and shared by every editor.

    Slots: 0 Light, 1 Light Italic, 2 Regular, 3 Italic, 4 SemiBold,
    5 SemiBold Italic, 6 Bold, 7 Bold Italic, 8 Bold and 9 Bold Italic (the
    last two are separate typeface objects built from the same files as 6
    and 7).

    The registry is built on first use from any thread and freed when the
    last processor instance goes (it registers itself with
    LastProcessorHooks); a later use builds it again. Fonts made from it keep
    their own reference to the typeface.
*/
class FontRegistry
{
public:
    static constexpr int numSlots = 10;

    ~FontRegistry();

    /** The typeface in a slot, or null for an index outside 0 to 9. */
    juce::Typeface::Ptr getTypeface (int slot) const;

    JUCE_DECLARE_SINGLETON (FontRegistry, false)

private:
    FontRegistry();

    juce::Typeface::Ptr typefaces[numSlots];

    JUCE_DECLARE_NON_COPYABLE (FontRegistry)
};
