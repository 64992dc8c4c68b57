#include "editor/FontMakers.h"

#include "editor/FontRegistry.h"

namespace
{
    juce::Font makeFontFromSlot (int slot, float height)
    {
        // The registry is null while it is being built (a maker called from
        // inside its construction); a slot is null when its face failed to load.
        auto* registry = FontRegistry::getInstance();
        return makeFontOnTypeface (registry != nullptr ? registry->getTypeface (slot) : nullptr, height);
    }
}

juce::Font makeFontOnTypeface (juce::Typeface::Ptr typeface, float height)
{
    // Built at JUCE's default height; setHeight limits the height and
    // leaves the font untouched when it is already the one asked for.
    auto font = typeface != nullptr ? juce::Font (typeface)
                                    : juce::Font (juce::Font::getDefaultSansSerifFontName(),
                                                  juce::Font::getDefaultStyle(), 14.0f);
    font.setHeight (height);
    return font;
}

juce::Font makeRegularFont (float height)   { return makeFontFromSlot (2, height); }
juce::Font makeSemiBoldFont (float height)  { return makeFontFromSlot (4, height); }
juce::Font makeBoldFont (float height)      { return makeFontFromSlot (6, height); }
