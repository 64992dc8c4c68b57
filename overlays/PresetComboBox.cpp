/*
 * Routes clicks on the preset box. A plain click goes to the combo box's own list through
 * showPopup, which first calls onMenuOpening(false). A popup-menu click builds the state menu from
 * the current flags and shows it asynchronously, handing the chosen id to stateMenuCallback.
 * resized copies the scale into the menu's look-and-feel, so setScale reaches the menu through it.
 */
#include "overlays/PresetComboBox.h"

#include "editor/PopupMenuClick.h"

PresetComboBox::PresetComboBox()
{
    setRepaintsOnMouseActivity (false);
    setPaintingIsUnclipped (true);

    // Keys belong to the host: with the focus the box would take the arrow
    // keys and change the preset.
    setWantsKeyboardFocus (false);
}

PresetComboBox::~PresetComboBox() = default;

void PresetComboBox::mouseDown (const juce::MouseEvent& e)
{
    // A control-click would open the preset list too: it opens the state menu only.
    if (! isPopupMenuClick (e))
    {
        juce::ComboBox::mouseDown (e);
        return;
    }

    // A disabled box, or one with no callback, shows no menu and does not call onMenuOpening.
    if (! isEnabled() || stateMenuCallback == nullptr)
        return;

    if (onMenuOpening != nullptr)
        onMenuOpening (true);

    // forComponent ties the result to the parent, so a choice that arrives after the parent is
    // deleted is not delivered.
    makeStateMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                   juce::ModalCallbackFunction::forComponent (stateMenuCallback, getParentComponent()));
}

juce::PopupMenu PresetComboBox::makeStateMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuSkin);
    // The item ids are what the callback receives, with 0 left for a dismissed menu. Ids 2 to 9
    // appear only when user slots exist.
    menu.addItem (1, "Reset to Original State", canReset);

    if (hasUserSlots)
    {
        menu.addSeparator();
        menu.addItem (2, "Save As New Global User Preset...");
        menu.addItem (3, "Overwrite/Rename Selected User Preset...", userSlotSelected);
        menu.addItem (4, "Delete Selected User Preset", storedUserPresetSelected);
        menu.addSeparator();
        menu.addItem (8, "Save As Default State");
        menu.addItem (9, "Revert Default State To Factory Setting", defaultStored);
        menu.addSeparator();
        menu.addItem (5, "Copy State (Ctrl+C)");
        menu.addItem (6, "Paste State (Ctrl+V)");
        menu.addItem (7, "Share State...");
    }

    return menu;
}

void PresetComboBox::showPopup()
{
    if (onMenuOpening != nullptr)
        onMenuOpening (false);

    juce::ComboBox::showPopup();
}

void PresetComboBox::resized()
{
    juce::ComboBox::resized();
    menuSkin.scale = scale;
}

void PresetComboBox::setScale (float newScale)
{
    if (newScale == scale)
        return;

    scale = newScale;
    resized();
}
