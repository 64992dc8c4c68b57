#include "editor/FontRegistry.h"

#include "BvrFonts.h"

namespace
{
    struct EmbeddedFont
    {
        const char* data;
        int size;
    };

    const EmbeddedFont fontFiles[FontRegistry::numSlots] =
    {
        { BvrFonts::OpenSansLight_ttf,          BvrFonts::OpenSansLight_ttfSize },
        { BvrFonts::OpenSansLightItalic_ttf,    BvrFonts::OpenSansLightItalic_ttfSize },
        { BvrFonts::OpenSansRegular_ttf,        BvrFonts::OpenSansRegular_ttfSize },
        { BvrFonts::OpenSansItalic_ttf,         BvrFonts::OpenSansItalic_ttfSize },
        { BvrFonts::OpenSansSemibold_ttf,       BvrFonts::OpenSansSemibold_ttfSize },
        { BvrFonts::OpenSansSemiboldItalic_ttf, BvrFonts::OpenSansSemiboldItalic_ttfSize },
        { BvrFonts::OpenSansBold_ttf,           BvrFonts::OpenSansBold_ttfSize },
        { BvrFonts::OpenSansBoldItalic_ttf,     BvrFonts::OpenSansBoldItalic_ttfSize },
        { BvrFonts::OpenSansBold_ttf,           BvrFonts::OpenSansBold_ttfSize },
        { BvrFonts::OpenSansBoldItalic_ttf,     BvrFonts::OpenSansBoldItalic_ttfSize },
    };
}

JUCE_IMPLEMENT_SINGLETON (FontRegistry)

FontRegistry::FontRegistry()
{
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
