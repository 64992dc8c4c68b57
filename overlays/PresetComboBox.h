#pragma once

#include <functional>

#include "skins/LookAndFeelContextMenu.h"

/**
    The toolbar's preset list. A left click opens the list of presets; a
    popup-menu click opens the state menu (reset, create, overwrite, delete,
    default state, copy, paste, share), whose chosen id goes to
    stateMenuCallback together with the box's parent, and only while that
    parent exists.

    The five flags enable the state menu's items; the editor sets them on
    every tick. Message thread only.
*/
class PresetComboBox : public juce::ComboBox
{
public:
    /** Receives the chosen id (0 when the menu was dismissed) and the box's parent. */
    using StateMenuCallback = void (*) (int result, juce::Component* parent);

    PresetComboBox();
    ~PresetComboBox() override;

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;

    /** A new scale lays the box out again. */
    virtual void setScale (float newScale);
    float getScale() const noexcept   { return scale; }

    /** The state menu as it would be shown now. */
    juce::PopupMenu makeStateMenu();

    bool canReset = false;                  // the current preset has unsaved edits
    bool userSlotSelected = false;
    bool storedUserPresetSelected = false;
    bool hasUserSlots = false;
    bool defaultStored = false;             // the user saved a default state

    StateMenuCallback stateMenuCallback = nullptr;

    /** Called just before the preset list (false) or the state menu (true)
        opens, so that both show what is stored now. */
    std::function<void (bool stateMenu)> onMenuOpening;

    /** The preset list, after onMenuOpening. */
    void showPopup() override;

private:
    LookAndFeelContextMenu menuSkin;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetComboBox)
};
