/*
 * Builds the product's part of the editor's popup menu from the current parameter values and
 * stored settings, and turns a chosen item id back into a parameter change, a settings toggle or
 * an editor call. addItemsTo and perform both read the same two tables, so each id, label and flag
 * is written down once. perform checks those tables before its switch and returns false for ids it
 * does not own. Nothing is cached between building and performing, so each menu shows the state at
 * the moment it opens.
 */
#include "product_editor/ProductMenu.h"

#include "core/BrisvaneLabsAudioProcessor.h"
#include "engine/product/ProductParameters.h"
#include "product_editor/ProductSettings.h"

namespace
{
    // A row's position in smoothingItems is the smoothing parameter's integer value: Raw is 0,
    // 1/12 oct is 1 and 1/3 oct is 2. Reordering the rows changes which value each item ticks and
    // sets.
    struct ChoiceItem { int id; const char* text; };

    constexpr ChoiceItem smoothingItems[] = { { ProductMenu::smoothingRawId, "Raw" },
                                              { ProductMenu::smoothingTwelfthId, "1/12 oct" },
                                              { ProductMenu::smoothingThirdId, "1/3 oct" } };

    // Pairs a menu id with the stored flag it toggles. Adding a row gives both a ticked menu item
    // and its handling in perform; only the slope row gets an extra step there.
    struct SettingItem { int id; const char* text; ProductSettings::Flag flag; };

    constexpr SettingItem settingItems[] = { { ProductMenu::slopeInDecibelsId, "Filter Slope in dB", ProductSettings::slopeInDecibels },
                                             { ProductMenu::fastAnimationsId, "Fast Animations", ProductSettings::fastAnimations },
                                             { ProductMenu::highContrastId, "High Contrast", ProductSettings::highContrast } };
}

ProductMenu::ProductMenu (BrisvaneLabsAudioProcessor& p, Editor& e)
    : processor (p), editor (e)
{
}

bool ProductMenu::parameterIsOn (int index) const
{
    // Reads the parameter's current value as a bool, so a ticked item always shows the live value
    // and never a cached one.
    return processor.getParamManager().getParameter (index).getValueBool();
}

void ProductMenu::setParameter (int index, float normalised)
{
    // Takes a normalised value from 0 to 1 and hands it to the processor's editor-side setter.
    processor.setParameterFromEditor (index, normalised);
}

bool ProductMenu::isDefaultSizeStored() const
{
    // The same presence test as the size lookup: the values are scale-1 pixels.
    double width = 0, height = 0;
    ProductSettings::readDefaultSize (processor.getController(), width, height);
    // Revert writes 0 for both values, and readDefaultSize also gives 0 for a missing value, so a
    // reverted size and one never stored pass through the same test.
    return EditorSizeRules::hasStoredDefault (width, height);
}

void ProductMenu::addItemsTo (juce::PopupMenu& menu) const
{
    auto& controller = processor.getController();

    menu.addItem (fixedLatencyId, "Fixed Latency (Click Free A/B-ing)", true, parameterIsOn (ProductParameters::fixedLatency));
    menu.addSeparator();

    // Tilt is two-state: exactly one of its two items is ticked from this one bool.
    const bool tiltOn = parameterIsOn (ProductParameters::analyserTilt);
    juce::PopupMenu tilt;
    tilt.addItem (tiltFlatId, "Flat", true, ! tiltOn);
    tilt.addItem (tiltStylusId, "Stylus: Vertical", true, tiltOn);
    menu.addSubMenu ("Analyzer Tilt", tilt);

    // An integer outside 0 to 2 ticks no smoothing item.
    const int smoothing = processor.getParamManager().getParameter (ProductParameters::analyzerSmoothing).getValueInt();
    juce::PopupMenu smoothingMenu;

    for (int choice = 0; choice < (int) std::size (smoothingItems); ++choice)
        smoothingMenu.addItem (smoothingItems[choice].id, smoothingItems[choice].text, true, smoothing == choice);

    menu.addSubMenu ("Analyzer Smoothing", smoothingMenu);

    for (const auto& item : settingItems)
        menu.addItem (item.id, item.text, true, ProductSettings::isOn (controller, item.flag));

    menu.addSeparator();
    menu.addSectionHeader ("Plugin Size");

    // In full screen, Reset and the Defaults submenu are greyed out. Revert also needs a stored
    // default before it is enabled.
    const bool fullScreen = editor.isFullScreen();

    if (fullScreen)
        menu.addItem (exitFullScreenId, "Exit Fullscreen");
    else
        menu.addItem (enterFullScreenId, "Fullscreen");

    menu.addItem (resetSizeId, "Reset Plugin Size To Default", ! fullScreen);

    juce::PopupMenu defaults;
    defaults.addItem (storeDefaultSizeId, "Use This Plugin's Size As New Default", ! fullScreen);
    defaults.addItem (revertDefaultSizeId, "Revert To Factory Settings", ! fullScreen && isDefaultSizeStored());
    menu.addSubMenu ("Defaults", defaults, ! fullScreen);

    menu.addSeparator();
}

bool ProductMenu::perform (int itemId)
{
    auto& controller = processor.getController();

    // The settings table is checked first. On a match, toggle writes the flipped flag and returns
    // the new state.
    for (const auto& item : settingItems)
    {
        if (item.id != itemId)
            continue;

        const bool on = ProductSettings::toggle (controller, item.flag);

        // The slope row also switches the parameter's display unit. It does this before telling
        // the editor, so the control reads its new text when it refreshes.
        if (itemId == slopeInDecibelsId)
        {
            ProductSettings::applySlopeDisplay (processor, on);
            editor.slopeDisplayChanged();
        }

        return true;
    }

    for (int choice = 0; choice < (int) std::size (smoothingItems); ++choice)
    {
        if (smoothingItems[choice].id == itemId)
        {
            auto& smoothing = processor.getParamManager().getParameter (ProductParameters::analyzerSmoothing);
            // The menu index is converted to the parameter's normalised position; for example,
            // choice 2 becomes wherever the value 2 lies in that parameter's range.
            setParameter (ProductParameters::analyzerSmoothing, smoothing.toNormalised (choice));
            return true;
        }
    }

    switch (itemId)
    {
        case enterFullScreenId:     editor.enterFullScreen(); return true;
        case exitFullScreenId:      editor.exitFullScreen(); return true;
        case resetSizeId:           editor.resetSizeToDefault(); return true;

        case storeDefaultSizeId:
        {
            // The current size at the current UI scale is converted by the size rules into the
            // stored form, which is scale-1 pixels.
            const auto stored = editor.getSizeRules().toStoredDefault (editor.getCurrentSize());
            ProductSettings::storeDefaultSize (controller, stored.width, stored.height);
            return true;
        }

        case revertDefaultSizeId:   ProductSettings::storeDefaultSize (controller, 0, 0); return true;

        case fixedLatencyId:
            // Flips from the live value: on writes 0 and off writes 1.
            setParameter (ProductParameters::fixedLatency, parameterIsOn (ProductParameters::fixedLatency) ? 0.0f : 1.0f);
            return true;

        case tiltFlatId:            setParameter (ProductParameters::analyserTilt, 0.0f); return true;
        case tiltStylusId:          setParameter (ProductParameters::analyserTilt, 1.0f); return true;
        // Returning false lets the editor base handle its own ids.
        default:                    return false;
    }
}
