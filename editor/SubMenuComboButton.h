#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A button that opens a sub-menu of choices, for products with such
    buttons; this product has none. Its listener hears the item chosen. */
class SubMenuComboButton
{
public:
    struct Listener
    {
        virtual ~Listener() = default;

        virtual void subMenuItemChosen (SubMenuComboButton*, int itemId) = 0;
    };
};
