/*
 * Tests for the product's popup menu, run against a real processor and a fake editor that records
 * full-screen state, scale and size, and counts size resets and slope-display refreshes. Each
 * check builds a fresh popup through itemsShown, so ticks and enabling always reflect the
 * processor's current parameters and settings. Items are flattened into id, text, enabled and
 * ticked, submenus included. perform is checked both for the side effects of handled ids and for
 * returning false on ids the menu leaves alone.
 */
#include "product_editor/ProductMenu.h"

#include "core/SettingsStore.h"
#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "engine/product/SlopeParameter.h"
#include "product_editor/ProductSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace ProductParameters;

struct FakeEditor : ProductMenu::Editor
{
    // Entering and leaving full screen only flip a flag. The size rules are built from scale, so a
    // test can change scale to see how the default-size items react.
    bool isFullScreen() const override          { return fullScreen; }
    void enterFullScreen() override             { fullScreen = true; }
    void exitFullScreen() override              { fullScreen = false; }
    EditorSizeRules getSizeRules() const override   { return EditorSizeRules (scale); }
    EditorSize getCurrentSize() const override  { return size; }
    void resetSizeToDefault() override          { ++resets; }
    void slopeDisplayChanged() override         { ++slopeRefreshes; }

    bool fullScreen = false;
    float scale = 1.0f;
    EditorSize size { 734, 539 };
    int resets = 0, slopeRefreshes = 0;
};

struct Item
{
    int id; juce::String text; bool enabled, ticked;
    // All four fields must match, and operator<< lets gtest print both sides of a failed
    // comparison.
    bool operator== (const Item& o) const { return id == o.id && text == o.text && enabled == o.enabled && ticked == o.ticked; }
};

std::ostream& operator<< (std::ostream& s, const Item& i)
{
    return s << i.id << " \"" << i.text << "\" enabled " << i.enabled << " ticked " << i.ticked;
}

/** Every item with an id, submenus included, in menu order. */
std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> items;

    // The true argument walks into submenus. Headers, separators and submenu parents have id 0 and
    // are skipped.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();

        if (item.itemID != 0)
            items.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked });
    }

    return items;
}

std::vector<Item> itemsShown (ProductMenu& menu)
{
    juce::PopupMenu popup;
    menu.addItemsTo (popup);
    return itemsOf (popup);
}

// The pointer points into the vector. find (itemsShown (menu), id)->ticked stays valid because the
// temporary vector lives until the end of the full expression.
const Item* find (const std::vector<Item>& items, int id)
{
    for (const auto& item : items)
        if (item.id == id)
            return &item;

    return nullptr;
}

juce::String setting (BvrSilvaranAudioProcessor& p, const char* section, const char* key)
{
    juce::String text;
    // An absent key leaves the empty default in text.
    SettingsStore::get (p.getController(), section, key, {}, text);
    return text;
}

class ProductMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings document is shared by the process: start every test from factory settings.
        for (const auto& flag : { ProductSettings::fastAnimations, ProductSettings::highContrast, ProductSettings::slopeInDecibels })
            SettingsStore::set (processor.getController(), flag.section, flag.key, "0");

        // 0 x 0 means no custom default size, which disables Revert To Factory Settings.
        ProductSettings::storeDefaultSize (processor.getController(), 0, 0);
    }

    bool parameterOn (int index)   { return processor.getParamManager().getParameter (index).getValueBool(); }

    BvrSilvaranAudioProcessor processor;
    FakeEditor editor;
    // Declared after processor and editor, so both exist before the menu is built from them.
    ProductMenu menu { processor, editor };
};
} // namespace

TEST_F (ProductMenuTest, ItemsIdsTextsTicksAndEnabling)
{
    // Tilt at 0 ticks Flat, and fixed latency at 1 ticks its item. The smoothing ticks are read
    // from the parameter, so exactly one of the three is expected ticked.
    processor.setParameterFromEditor (analyserTilt, 0.0f);
    processor.setParameterFromEditor (fixedLatency, 1.0f);

    const std::vector<Item> expected {
        { 70000, "Fixed Latency (Click Free A/B-ing)", true, true },
        { 90000, "Flat", true, true },
        { 90001, "Stylus: Vertical", true, false },
        { 90010, "Raw", true, processor.getParamManager().getParameter (analyzerSmoothing).getValueInt() == 0 },
        { 90011, "1/12 oct", true, processor.getParamManager().getParameter (analyzerSmoothing).getValueInt() == 1 },
        { 90012, "1/3 oct", true, processor.getParamManager().getParameter (analyzerSmoothing).getValueInt() == 2 },
        { 70001, "Filter Slope in dB", true, false },
        { 61000, "Fast Animations", true, false },
        { 62000, "High Contrast", true, false },
        { 10000, "Fullscreen", true, false },
        { 60000, "Reset Plugin Size To Default", true, false },
        { 60001, "Use This Plugin's Size As New Default", true, false },
        { 60002, "Revert To Factory Settings", false, false },
    };

    EXPECT_EQ (itemsShown (menu), expected);

    juce::PopupMenu popup;
    menu.addItemsTo (popup);
    juce::StringArray headersAndSubmenus;

    // Without the recursive flag only top-level entries are seen, so this collects the section
    // headers and submenu parents in order.
    for (juce::PopupMenu::MenuItemIterator it (popup); it.next();)
        if (it.getItem().isSectionHeader || it.getItem().subMenu != nullptr)
            headersAndSubmenus.add (it.getItem().text);

    EXPECT_EQ (headersAndSubmenus.joinIntoString ("|"), "Analyzer Tilt|Analyzer Smoothing|Plugin Size|Defaults");
}

TEST_F (ProductMenuTest, FullScreenShowsExitAndDisablesTheSizeItems)
{
    // A stored default would enable Revert, yet full screen disables all three size items.
    ProductSettings::storeDefaultSize (processor.getController(), 800, 500);
    editor.fullScreen = true;
    const auto items = itemsShown (menu);

    EXPECT_EQ (find (items, 10000), nullptr);
    ASSERT_NE (find (items, 10001), nullptr);
    EXPECT_EQ (find (items, 10001)->text, "Exit Fullscreen");
    EXPECT_TRUE (find (items, 10001)->enabled);

    for (const int id : { 60000, 60001, 60002 })
        EXPECT_FALSE (find (items, id)->enabled) << id;

    // perform returns true for every id the menu handles.
    EXPECT_TRUE (menu.perform (ProductMenu::exitFullScreenId));
    EXPECT_FALSE (editor.fullScreen);
    EXPECT_TRUE (menu.perform (ProductMenu::enterFullScreenId));
    EXPECT_TRUE (editor.fullScreen);
}

TEST_F (ProductMenuTest, ParameterItemsSetTheirParameters)
{
    // The item toggles, so two performs return the parameter to where it started.
    const bool latencyBefore = parameterOn (fixedLatency);
    menu.perform (ProductMenu::fixedLatencyId);
    EXPECT_NE (parameterOn (fixedLatency), latencyBefore);
    menu.perform (ProductMenu::fixedLatencyId);
    EXPECT_EQ (parameterOn (fixedLatency), latencyBefore);

    menu.perform (ProductMenu::tiltStylusId);
    EXPECT_TRUE (parameterOn (analyserTilt));
    EXPECT_TRUE (find (itemsShown (menu), 90001)->ticked);
    menu.perform (ProductMenu::tiltFlatId);
    EXPECT_FALSE (parameterOn (analyserTilt));

    // The order 2, 0, 1 makes every choice differ from the one before it.
    for (const auto& [id, choice] : { std::pair { 90012, 2 }, std::pair { 90010, 0 }, std::pair { 90011, 1 } })
    {
        EXPECT_TRUE (menu.perform (id));
        EXPECT_EQ (processor.getParamManager().getParameter (analyzerSmoothing).getValueInt(), choice) << id;
        EXPECT_TRUE (find (itemsShown (menu), id)->ticked) << id;
    }
}

TEST_F (ProductMenuTest, SettingItemsToggleTheirEntries)
{
    menu.perform (ProductMenu::fastAnimationsId);
    EXPECT_EQ (setting (processor, "animations", "fast"), "1");
    EXPECT_TRUE (find (itemsShown (menu), 61000)->ticked);
    menu.perform (ProductMenu::fastAnimationsId);
    EXPECT_EQ (setting (processor, "animations", "fast"), "0");

    menu.perform (ProductMenu::highContrastId);
    EXPECT_EQ (setting (processor, "highcontrast", "active"), "1");

    // The reference form of dynamic_cast throws if the parameter is not a SlopeParameter.
    auto& slopeParameter = dynamic_cast<SlopeParameter&> (processor.getParamManager().getParameter (slope));
    menu.perform (ProductMenu::slopeInDecibelsId);
    EXPECT_EQ (setting (processor, "filterslope", "decibel"), "1");
    EXPECT_TRUE (slopeParameter.isDecibelDisplay());
    EXPECT_EQ (editor.slopeRefreshes, 1);
    menu.perform (ProductMenu::slopeInDecibelsId);
    EXPECT_FALSE (slopeParameter.isDecibelDisplay());
    EXPECT_EQ (editor.slopeRefreshes, 2);
}

TEST_F (ProductMenuTest, DefaultSizeIsStoredInScaleOnePixelsAndCountsAsPresentAtEveryScale)
{
    // At scale 1 and 734 x 539 the stored height excludes the 29-pixel toolbar: 539 - 29 = 510.
    menu.perform (ProductMenu::storeDefaultSizeId);
    EXPECT_EQ (setting (processor, "custom_default_editor_size", "w"), "734");
    EXPECT_EQ (setting (processor, "custom_default_editor_size", "h"), "510");
    EXPECT_TRUE (find (itemsShown (menu), 60002)->enabled);

    // The stored 734 x 510 are scale-1 pixels: still present at 125 and 150 %.
    for (const auto scale : { 1.25f, 1.5f })
    {
        editor.scale = scale;
        EXPECT_TRUE (find (itemsShown (menu), 60002)->enabled) << scale;
    }

    editor.scale = 1.5f;
    editor.size = { 1500, 943 };    // (943 - 43) / 1.5 = 600
    menu.perform (ProductMenu::storeDefaultSizeId);
    // The width is unscaled the same way: 1500 / 1.5 = 1000.
    EXPECT_EQ (setting (processor, "custom_default_editor_size", "w"), "1000");
    EXPECT_EQ (setting (processor, "custom_default_editor_size", "h"), "600");

    // Reverting writes a width of "0", which counts as no custom default and disables Revert
    // again.
    menu.perform (ProductMenu::revertDefaultSizeId);
    EXPECT_EQ (setting (processor, "custom_default_editor_size", "w"), "0");
    EXPECT_FALSE (find (itemsShown (menu), 60002)->enabled);

    menu.perform (ProductMenu::resetSizeId);
    EXPECT_EQ (editor.resets, 1);
}

TEST_F (ProductMenuTest, OtherIdsAreLeftToTheEditorBase)
{
    // The list includes ids right next to handled ones, such as 90002, 90009 and 60003, and none
    // of them may be claimed.
    for (const int id : { 0, 1, 5, 20, 99, 90002, 90009, 60003 })
        EXPECT_FALSE (menu.perform (id)) << id;
}

TEST (ProductSettings, StoredTextsReadAsAtoiDoes)
{
    // As with atoi, leading spaces are skipped and trailing text is ignored, so any nonzero
    // integer prefix, negatives included, reads as on. "0.9" reads as 0 and is off.
    for (const auto* on : { "1", "2", " 1", "-1", "1x" })
        EXPECT_TRUE (ProductSettings::readsAsOn (on)) << on;

    for (const auto* off : { "", "0", "x1", "0.9" })
        EXPECT_FALSE (ProductSettings::readsAsOn (off)) << off;
}
