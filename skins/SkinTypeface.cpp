#include "skins/SkinTypeface.h"

#include "editor/FontMakers.h"

juce::Typeface::Ptr getSkinTypeface()
{
    // A regular font carries the registry's shared typeface; its height is irrelevant here.
    return makeRegularFont (14.0f).getTypefacePtr();
}
