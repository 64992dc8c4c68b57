#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** One pair of a skin's colour table: a JUCE colour ID and its ARGB colour. */
struct SkinColour
{
    int colourId;
    juce::uint32 argb;
};

/** The fixed colour tables of the skins. A skin's constructor applies its
    table after its base's, so an ID ends with the colour of the last table that
    lists it, and an ID that no applied table lists keeps LookAndFeel_V4's colour. */
enum class SkinColourTable
{
    contextMenu,
    overlay,
    lfTextEditor,
    lfBubbleTextEditor,   // applied after the overlay table; leaves out the lasso, MIDI keyboard,
    overlayCheckbox,      // code editor, colour selector and key-mapping editor IDs
    overlayButton,
    toolbar
};

/** The pairs of a fixed table, in application order. */
std::vector<SkinColour> getSkinColourTable (SkinColourTable table);

/** The product-control skin's table: built from the Palette by the first call
    (safe against concurrent first calls), constant afterwards. */
const std::vector<SkinColour>& getCustomColourTable();

/** Sets every pair on a look-and-feel, in order. Message thread. */
void applySkinColours (juce::LookAndFeel& lookAndFeel, const std::vector<SkinColour>& colours);
