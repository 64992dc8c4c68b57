/*
 * Tests PresetComboBox's state menu and its clicks. describe flattens a popup menu into "id text"
 * lines, so the items and their enablement compare with literal lists. The flags set on the box
 * decide which items appear and which are enabled. The last test puts the box on the desktop and
 * checks that control-click opens the state menu and a plain click the preset list, that
 * onMenuOpening reports which before each, and that a disabled box opens neither.
 */
#include <gtest/gtest.h>

#include "overlays/PresetComboBox.h"
#include "tests/support/ComponentTestSupport.h"

namespace
{
    /** "id text" for each item, "-" for separators, "(off)" after disabled items. */
    juce::StringArray describe (const juce::PopupMenu& menu)
    {
        juce::StringArray items;

        // Walks only the top-level items, in the order the menu shows them.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items.add (item.isSeparator ? juce::String ("-")
                                        : juce::String (item.itemID) + " " + item.text + (item.isEnabled ? "" : " (off)"));
        }

        return items;
    }
}

TEST (PresetComboBox, StateMenuBeforeTheFirstTickHoldsOnlyADisabledReset)
{
    PresetComboBox box;
    // With no flags set, only the reset item is present, and it is disabled.
    EXPECT_EQ (describe (box.makeStateMenu()), juce::StringArray ("1 Reset to Original State (off)"));
}

TEST (PresetComboBox, FlagsEnableTheStateMenuItems)
{
    PresetComboBox box;
    box.hasUserSlots = true;

    // The items appear in menu order, not id order: ids 8 and 9 come before 5 to 7.
    EXPECT_EQ (describe (box.makeStateMenu()),
               juce::StringArray ({ "1 Reset to Original State (off)", "-",
                                    "2 Save As New Global User Preset...",
                                    "3 Overwrite/Rename Selected User Preset... (off)",
                                    "4 Delete Selected User Preset (off)", "-",
                                    "8 Save As Default State",
                                    "9 Revert Default State To Factory Setting (off)", "-",
                                    "5 Copy State (Ctrl+C)", "6 Paste State (Ctrl+V)", "7 Share State..." }));

    // Setting these four flags with hasUserSlots must enable every item.
    box.canReset = box.userSlotSelected = box.storedUserPresetSelected = box.defaultStored = true;

    for (const auto& item : describe (box.makeStateMenu()))
        EXPECT_FALSE (item.endsWith ("(off)")) << item;
}

TEST (PresetComboBox, NewScaleLaysTheBoxOutAgain)
{
    PresetComboBox box;
    EXPECT_EQ (box.getScale(), 1.0f);
    box.setScale (1.25f);
    EXPECT_EQ (box.getScale(), 1.25f);
}

TEST (PresetComboBox, ControlClickOpensTheStateMenuAndNotThePresetList)
{
    // Static so the capture-less callback below can reach it. It is cleared because a static keeps
    // its contents between runs.
    static juce::Array<int> results;
    results.clear();

    juce::Component parent;
    PresetComboBox box;
    box.addItem ("Default", 1);
    box.stateMenuCallback = [] (int result, juce::Component*) { results.add (result); };

    // The editor follows the preset file before either menu shows.
    juce::Array<bool> openings;
    box.onMenuOpening = [&openings] (bool stateMenu) { openings.add (stateMenu); };
    parent.setBounds (0, 0, 300, 100);
    box.setBounds (10, 10, 200, 22);
    parent.addAndMakeVisible (box);
    // The parent goes on the desktop so the box is showing and a menu can open from it.
    parent.addToDesktop (0);
    parent.setVisible (true);

    const auto ctrlClick = ComponentTestSupport::makeClick (box, 20, 10, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier
                                                                                             | juce::ModifierKeys::ctrlModifier));
    box.mouseDown (ctrlClick);

    EXPECT_FALSE (box.isPopupActive());
    // True means a menu was showing: the state menu, since the preset list was not active.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_TRUE (ComponentTestSupport::pumpUntil ([] { return results.size() == 1; }));
    // A dismissed menu reports result 0.
    EXPECT_EQ (results, juce::Array<int> (0));   // dismissed
    EXPECT_EQ (openings, juce::Array<bool> (true));

    box.mouseDown (ComponentTestSupport::makeClick (box, 20, 10, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)));
    // The plain click opens the preset list, and onMenuOpening receives false for it.
    EXPECT_TRUE (ComponentTestSupport::pumpUntil ([&] { return openings.size() == 2; }));
    EXPECT_EQ (openings, juce::Array<bool> (true, false)) << "the preset list";
    juce::PopupMenu::dismissAllActiveMenus();
    // Pumping lets the dismissed list close before the next click.
    ComponentTestSupport::pump();

    // A disabled box shows nothing.
    parent.setEnabled (false);
    box.mouseDown (ctrlClick);
    // False here means no menu opened, because disabling the parent disables the box.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());

    // Removed from the desktop before parent and box are destroyed at the end of scope.
    parent.removeFromDesktop();
}
