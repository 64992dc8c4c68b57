#include "editor/FontMakers.h"

#include "editor/FontRegistry.h"

namespace
{
    juce::Font makeFontFromSlot (int slot, float height)
    {
        auto typeface = FontRegistry::getInstance()->getTypeface (slot);
        jassert (typeface != nullptr);

        // Built at JUCE's default height; setHeight limits the height and
        // leaves the font untouched when it is already the one asked for.
        juce::Font font (typeface);
        font.setHeight (height);
        return font;
    }
}

juce::Font makeRegularFont (float height)   { return makeFontFromSlot (2, height); }
juce::Font makeSemiBoldFont (float height)  { return makeFontFromSlot (4, height); }
juce::Font makeBoldFont (float height)      { return makeFontFromSlot (6, height); }
