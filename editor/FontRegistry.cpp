/*
 * Builds the shared typefaces once, one per slot, from font data embedded in the program, and
 * hands them out by slot index. JUCE's singleton macros hold the one instance. The constructor
 * registers deleteInstance with LastProcessorHooks, and the destructor clears the singleton
 * pointer, so a later getInstance builds the registry afresh.
 */
#include "editor/FontRegistry.h"

#include "BvrResources.h"
#include "core/LastProcessorHooks.h"

namespace
{
    struct EmbeddedFont
    {
        const char* data;
        int size;
    };

    // Indexed by slot, so its order must match the slot list in FontRegistry.h; entries 8 and 9
    // name the same data as 6 and 7, yet each becomes its own typeface object.
    const EmbeddedFont fontFiles[FontRegistry::numSlots] =
    {
        { BvrResources::opensanslightwebfont_ttf,          BvrResources::opensanslightwebfont_ttfSize },
        { BvrResources::opensanslightitalicwebfont_ttf,    BvrResources::opensanslightitalicwebfont_ttfSize },
        { BvrResources::opensansregularwebfont_ttf,        BvrResources::opensansregularwebfont_ttfSize },
        { BvrResources::opensansitalicwebfont_ttf,         BvrResources::opensansitalicwebfont_ttfSize },
        { BvrResources::opensanssemiboldwebfont_ttf,       BvrResources::opensanssemiboldwebfont_ttfSize },
        { BvrResources::opensanssemibolditalicwebfont_ttf, BvrResources::opensanssemibolditalicwebfont_ttfSize },
        { BvrResources::opensansboldwebfont_ttf,           BvrResources::opensansboldwebfont_ttfSize },
        { BvrResources::opensansbolditalicwebfont_ttf,     BvrResources::opensansbolditalicwebfont_ttfSize },
        { BvrResources::opensansboldwebfont_ttf,           BvrResources::opensansboldwebfont_ttfSize },
        { BvrResources::opensansbolditalicwebfont_ttf,     BvrResources::opensansbolditalicwebfont_ttfSize },
    };
}

JUCE_IMPLEMENT_SINGLETON (FontRegistry)

FontRegistry::FontRegistry()
{
    // Fonts live as long as the plug-in does, not as long as an editor.
    LastProcessorHooks::add (&FontRegistry::deleteInstance);

    // A slot whose face fails to load stays null; makeFontOnTypeface turns that null into JUCE's
    // default face.
    for (int slot = 0; slot < numSlots; ++slot)
        typefaces[slot] = juce::Typeface::createSystemTypefaceFor (fontFiles[slot].data,
                                                                   (size_t) fontFiles[slot].size);
}

FontRegistry::~FontRegistry()
{
    clearSingletonInstance();
}

juce::Typeface::Ptr FontRegistry::getTypeface (int slot) const
{
    return juce::isPositiveAndBelow (slot, numSlots) ? typefaces[slot] : nullptr;
}
