/*
 * Each skin forwards the pressed state to drawStateLetters, and the two differ only in which
 * letter they brighten.
 */
#include "skins/LookAndFeelToolbarAB.h"

void LookAndFeelToolbarAB::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool down)
{
    drawStateLetters (g, button, down, true);
}

void LookAndFeelToolbarBA::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool down)
{
    drawStateLetters (g, button, down, false);
}
