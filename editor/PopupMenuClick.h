#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A click that opens a context menu: the right button, or any button with
    the control key held. */
inline bool isPopupMenuClick (const juce::MouseEvent& e) noexcept
{
    return e.mods.isPopupMenu() || e.mods.isCtrlDown();
}
