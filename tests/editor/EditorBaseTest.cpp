// The editor base without a window: construction, settings, layout, UI
// scale, menus, the state text and the banner.
#include "editor/UpdateEndpoint.h"
#include "tests/editor/EditorTestSupport.h"

using namespace ComponentTestSupport;

namespace
{
    namespace P = ProductParameters;

    /** "id text" per item, "[header]" for section headers, "-" for separators,
        "(ticked)" after ticked items. */
    juce::StringArray describe (const juce::PopupMenu& menu)
    {
        // Turns a menu into one line per top-level item so a whole menu can be compared as a
        // string array; the iterator is made without its recursive flag, so submenu contents are
        // not listed.
        juce::StringArray items;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            // Separators and section headers are tested first because their ids mean nothing here;
            // a normal item gives, for example, "21 125% (ticked)".
            if (item.isSeparator)
                items.add ("-");
            else if (item.isSectionHeader)
                items.add ("[" + item.text + "]");
            else
                items.add (juce::String (item.itemID) + " " + item.text + (item.isTicked ? " (ticked)" : ""));
        }

        return items;
    }
}

TEST_F (EditorTest, FirstConstructionWritesItsSettingsAndTicksAt25PerSecond)
{
    // The fixture's fresh data folder makes this a first start, so every setting read below must
    // have been written by this constructor.
    BrisvaneLabsEditor editor (processor, platform.services());

    EXPECT_EQ (setting ("ui_scale", "scale"), "1.0");
    EXPECT_EQ (setting ("refreshRate", "fps"), "25");
    // Both versions equal the build's own, so no newer version is known yet.
    EXPECT_EQ (setting ("current_version", "version"), "1.1.0");
    EXPECT_EQ (setting ("last_update_check", "version"), "1.1.0");
    // The constructor installs its look and feel as the desktop default, seen here through the
    // typeface it picks for a plain 12 point font.
    EXPECT_EQ (juce::Desktop::getInstance().getDefaultLookAndFeel().getTypefaceForFont (juce::Font (12.0f))->getName(),
               "Open Sans");   // the overlay skin became the default
    EXPECT_TRUE (editor.isOpaque());
}

TEST_F (EditorTest, StoredScaleIsReadWithTheOneScaleRule)
{
    // Each pair is stored text and the scale it must read as: a comma works as the decimal point
    // ("1,25" gives 1.25), trailing zeros are accepted ("1.50"), and anything other than 1.0, 1.25
    // or 1.5, or unreadable text, falls back to 1.0.
    const std::pair<const char*, float> cases[] = { { "1,25", 1.25f }, { "1.50", 1.5f }, { "3", 1.0f },
                                                    { "0.5", 1.0f }, { "1.3", 1.0f }, { "abc", 1.0f } };

    for (const auto& [stored, expected] : cases)
    {
        storeSetting ("ui_scale", "scale", stored);
        EXPECT_EQ (openEditor()->uiScale, expected) << stored;
    }
}

TEST_F (EditorTest, NewBuildForgetsANewerVersionSeenByAnOlderOne)
{
    // The stored current version 1.0.0 differs from the build 1.1.0, so the 1.2.0 recorded under
    // that older build is dropped: latestVersion becomes the build version and both settings are
    // rewritten.
    storeSetting ("current_version", "version", "1.0.0");
    storeSetting ("last_update_check", "version", "1.2.0");

    auto editor = openEditor();
    EXPECT_EQ (editor->latestVersion, "1.1.0");
    EXPECT_EQ (setting ("current_version", "version"), "1.1.0");
    EXPECT_EQ (setting ("last_update_check", "version"), "1.1.0");

    // The same build opened again keeps what it learnt.
    storeSetting ("last_update_check", "version", "1.2.0");
    // Now current_version already matches the build, so the stored 1.2.0 is kept and read back as
    // latest.
    EXPECT_EQ (openEditor()->latestVersion, "1.2.0");
}

TEST_F (EditorTest, FrameRateIsLimitedTo5To100)
{
    auto editor = openEditor();
    // Each tuple is requested rate, resulting rate and timer interval in milliseconds, which is
    // 1000 divided by the rate in whole numbers: 5 gives 200, 100 gives 10, 30 gives 33; 0 and -3
    // clamp up to 5, 250 down to 100.
    const std::tuple<int, int, int> cases[] = { { 0, 5, 200 }, { -3, 5, 200 }, { 250, 100, 10 }, { 30, 30, 33 } };

    for (const auto& [asked, rate, interval] : cases)
    {
        editor->setFrameRate (asked);
        EXPECT_EQ (editor->frameRate, rate) << asked;
        EXPECT_EQ (editor->timerThread.interval, interval) << asked;
        // The tick thread is left running after every change of rate.
        EXPECT_TRUE (editor->timerThread.isThreadRunning()) << asked;
    }

    // An unreadable stored rate gives the lower bound 5, not the first-start value 25.
    storeSetting ("refreshRate", "fps", "abc");
    EXPECT_EQ (openEditor()->frameRate, 5);
}

TEST_F (EditorTest, ToolbarLayoutAtScale1)
{
    auto editor = openEditor();
    ASSERT_EQ (editor->getBounds().getWidth(), 400);
    ASSERT_EQ (editor->getHeight(), 328);

    // Bounds at scale 1 with a 28 pixel toolbar: A and B share one slot, as do the two copy
    // buttons, and the preset arrows split the 22 pixel height into two 11 pixel halves; the
    // curtain covers the whole editor.
    const std::pair<juce::Component*, juce::Rectangle<int>> layout[] = {
        { &editor->undoButton,           { 3, 3, 24, 22 } },
        { &editor->redoButton,           { 28, 3, 24, 22 } },
        { &editor->presetBox,            { 66, 3, 154, 22 } },
        { &editor->previousPresetButton, { 221, 3, 24, 11 } },
        { &editor->nextPresetButton,     { 221, 14, 24, 11 } },
        { &editor->stateAButton,         { 259, 3, 36, 22 } },
        { &editor->stateBButton,         { 259, 3, 36, 22 } },
        { &editor->copyAToBButton,       { 296, 3, 36, 22 } },
        { &editor->copyBToAButton,       { 296, 3, 36, 22 } },
        { &editor->helpButton,           { 347, 3, 24, 22 } },
        { &editor->settingsButton,       { 372, 3, 24, 22 } },
        { &editor->curtain,              { 0, 0, 400, 328 } },
    };

    for (const auto& [component, bounds] : layout)
        EXPECT_EQ (component->getBounds(), bounds) << bounds.toString();

    EXPECT_EQ (editor->helpButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffffa500u));
    EXPECT_EQ (editor->stateAButton.getTooltip(), "State A");
    EXPECT_EQ (editor->copyBToAButton.getButtonText(), "A < B");
}

TEST_F (EditorTest, UIScaleSnapsResizesAndIsStored)
{
    auto editor = openEditor();

    struct Case { float asked, scale; int width, height, toolbar; const char* stored; };
    // Fields are requested scale, resulting scale, width, height, toolbar height and stored text;
    // sizes are 400, 328 and 28 times the scale, so 1.25 gives 500, 410 and 35 and 1.5 gives 600,
    // 492 and 42. A request that snaps to 1.0 is stored as "1.00", always with two decimals.
    const Case cases[] = { { 1.25f, 1.25f, 500, 410, 35, "1.25" }, { 1.5f, 1.5f, 600, 492, 42, "1.50" },
                           { 1.3f, 1.0f, 400, 328, 28, "1.00" }, { 2.0f, 1.0f, 400, 328, 28, "1.00" } };

    for (const auto& c : cases)
    {
        editor->setUIScale (c.asked);
        EXPECT_EQ (editor->uiScale, c.scale) << c.asked;
        EXPECT_EQ (editor->toolbarHeight, c.toolbar) << c.asked;
        EXPECT_EQ (editor->getWidth(), c.width) << c.asked;
        EXPECT_EQ (editor->getHeight(), c.height) << c.asked;
        EXPECT_EQ (setting ("ui_scale", "scale"), c.stored) << c.asked;
        // The preset box receives the scale too, so a change reaches child controls and not only
        // the editor's size.
        EXPECT_EQ (editor->presetBox.getScale(), c.scale) << c.asked;
    }
}

TEST_F (EditorTest, RegisteredSlidersTakeTheScaleTheSliderModeTheNewDefaultAndReportTheirParameter)
{
    auto editor = openEditor();
    BetterSlider freq ("freq");   // destroyed before the editor, as a product's controls are
    freq.updateFromParameter (&param (P::freq), P::freq);
    // Once registered, the slider receives the editor's later scale and mode changes, including
    // its ruler.
    editor->registeredSliders.addSlider (freq);

    editor->setUIScale (1.25f);
    EXPECT_EQ (freq.getScale(), 1.25f);
    EXPECT_EQ (freq.getRuler().getScale(), 1.25f);

    for (const bool velocity : { false, true })
    {
        // Mode 0 turns velocity-based dragging on and mode 1 turns it off; the other two arguments
        // stay fixed here.
        editor->setSliderMode (velocity ? 0 : 1, 100, 0);
        EXPECT_EQ (freq.getVelocityBasedMode(), velocity);
    }

    // A registered slider reports the host index of the parameter it was bound to.
    EXPECT_EQ (editor->getControlParameterIndex (freq), processor.getHostIndex (P::freq));

    // The tick binds a slider again when its parameter's default changed.
    param (P::freq).setDefault (200.0);
    // Changing the default leaves a pending ChangeDefault flag, and one tick consumes it while
    // rebinding the slider.
    ASSERT_TRUE (param (P::freq).isChangePending (Parameter::ChangeDefault));
    editor->tick();
    EXPECT_FALSE (param (P::freq).isChangePending (Parameter::ChangeDefault));
}

TEST_F (EditorTest, CurtainTurnsHalfTransparentAtTick3AndGoesAtTick4)
{
    auto editor = openEditor();
    // After two ticks the curtain is still a fully opaque child.
    editor->tick (2);
    EXPECT_EQ (editor->curtain.getParentComponent(), editor.get());
    EXPECT_EQ (editor->curtain.getAlpha(), 1.0f);

    editor->tick();
    EXPECT_NEAR (editor->curtain.getAlpha(), 0.5f, 0.01f);
    EXPECT_EQ (editor->curtain.getParentComponent(), editor.get());

    editor->tick();
    EXPECT_EQ (editor->curtain.getParentComponent(), nullptr);

    // 4 + 60 = 64 ticks have run, yet the count reads 50, so the counter stops there.
    editor->tick (60);
    EXPECT_EQ (editor->tickCount, 50);
}

TEST_F (EditorTest, ContextMenuOffersScaleInstanceAndStateItems)
{
    auto editor = openEditor();
    editor->setUIScale (1.25f);

    juce::PopupMenu productItems;
    productItems.addItem (1000, "Product item");

    // The instance item carries the processor's current instance name, so its expected text is
    // built from that name.
    const auto instanceItem = "99 Instance: " + processor.getInstanceName();
    // Product items come first, then the scale section with 125% ticked after setUIScale (1.25f),
    // then the instance item, then the state items, each group set off by a separator.
    juce::StringArray expected { "1000 Product item", "[User Interface Scale]", "20 100%", "21 125% (ticked)",
                                 "22 150%", "-", instanceItem.toRawUTF8(), "-",
                                 "5 Copy State (Ctrl+C)", "6 Paste State (Ctrl+V)", "7 Share State..." };

    EXPECT_EQ (describe (editor->makeContextMenu (productItems)), expected);

    editor->scaleMenuEnabled = false;
    // With the scale section off and no product items, the instance item comes first, so no
    // leading separator is added either.
    EXPECT_EQ (describe (editor->makeContextMenu ({}))[0], instanceItem);
}

TEST_F (EditorTest, MenuResultsReachOnlyALiveEditor)
{
    auto editor = openEditor();

    // The callback is static and receives the editor as a plain component pointer, which it checks
    // before acting.
    BrisvaneLabsEditor::contextMenuCallback (BrisvaneLabsEditor::scale150Item, editor.get());
    EXPECT_EQ (editor->uiScale, 1.5f);

    juce::Label notAnEditor;
    // None of the following changes the scale: a component that is not an editor, a null pointer,
    // the result 0, and the share item.
    BrisvaneLabsEditor::contextMenuCallback (BrisvaneLabsEditor::scale100Item, &notAnEditor);
    BrisvaneLabsEditor::contextMenuCallback (BrisvaneLabsEditor::scale100Item, nullptr);
    BrisvaneLabsEditor::contextMenuCallback (0, editor.get());
    BrisvaneLabsEditor::contextMenuCallback (BrisvaneLabsEditor::shareStateItem, editor.get());   // a dialog: not yet
    EXPECT_EQ (editor->uiScale, 1.5f);
}

TEST_F (EditorTest, CopyAndPasteGoThroughTheClipboardByKeysAndMenu)
{
    auto editor = openEditor();
    // Copy is command+C; paste is given as a capital V with shift also held, and is still matched.
    const juce::KeyPress copy ('c', juce::ModifierKeys::commandModifier, 0);
    const juce::KeyPress paste ('V', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);

    param (P::freq).setValue (true, 250.0);
    EXPECT_TRUE (editor->keyPressed (copy, editor.get()));
    // The clipboard holds the state as XML with the product's root tag first and freq written with
    // one decimal.
    EXPECT_TRUE (platform.clipboard.text.startsWith ("<BVRVantelle freq=\"250.0\" "));

    param (P::freq).setValue (true, 90.0);
    EXPECT_TRUE (editor->keyPressed (paste, editor.get()));
    EXPECT_DOUBLE_EQ (param (P::freq).getValue(), 250.0);

    param (P::freq).setValue (true, 90.0);
    // showOverlay with the paste item pastes straight away, with no dialog, just as the key does.
    editor->showOverlay (BrisvaneLabsEditor::pasteStateItem, nullptr);
    EXPECT_DOUBLE_EQ (param (P::freq).getValue(), 250.0);

    // A key without the command modifier, or a command key with no binding, gives false so it can
    // go elsewhere.
    EXPECT_FALSE (editor->keyPressed (juce::KeyPress ('c'), editor.get()));
    EXPECT_FALSE (editor->keyPressed (juce::KeyPress ('x', juce::ModifierKeys::commandModifier, 0), editor.get()));
}

TEST_F (EditorTest, RefusedPasteSaysSoInTheBanner)
{
    auto editor = openEditor();
    // State under a different root tag is refused whole, so freq keeps 90.
    platform.clipboard.text = "<OtherPlugin freq=\"250.0\"/>";
    param (P::freq).setValue (true, 90.0);

    editor->pasteStateFromClipboard();

    EXPECT_DOUBLE_EQ (param (P::freq).getValue(), 90.0);
    ASSERT_NE (editor->infoBanner, nullptr);
    EXPECT_EQ (editor->infoBanner->getText(), "Paste refused: the clipboard holds the state of another plug-in.");
    // The banner spans the editor's full width and the 28 pixel toolbar height at scale 1.
    EXPECT_EQ (editor->infoBanner->getBounds(), juce::Rectangle<int> (0, 0, 400, 28));
}

TEST_F (EditorTest, BannerIsReplacedClosedByItsChangeMessageAndOpensTheProductPage)
{
    auto editor = openEditor();
    // The second call replaces the first banner, so exactly one InfoBanner child remains.
    editor->showInfoBanner (juce::Colours::red, "first", {}, 0);
    editor->showInfoBanner (juce::Colour (0xff9acd32u), "second", "updateNotificationBanner_download", 0);

    int banners = 0;

    for (auto* child : editor->getChildren())
        banners += dynamic_cast<InfoBanner*> (child) != nullptr ? 1 : 0;

    EXPECT_EQ (banners, 1);
    ASSERT_EQ (editor->infoBanner->getText(), "second");

    // A click on a banner with the download action opens the product page through the recording
    // launcher; the launch is awaited by pumping messages.
    editor->infoBanner->mouseUp (makeClick (*editor->infoBanner, 50, 10));
    EXPECT_TRUE (pumpUntil ([&] { return platform.launcher.addresses.size() == 1; }));
    EXPECT_EQ (platform.launcher.addresses[0], UpdateEndpoint::productPageAddress);
    EXPECT_NE (editor->infoBanner, nullptr);   // the notice stays until it is closed

    // Without a browser, the banner says where the page is.
    platform.launcher.opens = false;
    // When the launcher reports failure, the new text arrives asynchronously, so the wait is for
    // the text to change.
    editor->infoBanner->mouseUp (makeClick (*editor->infoBanner, 50, 10));
    ASSERT_TRUE (pumpUntil ([&] { return editor->infoBanner != nullptr && editor->infoBanner->getText() != "second"; }));
    EXPECT_EQ (editor->infoBanner->getText(),
               "No web browser could be opened. Visit " + juce::String (UpdateEndpoint::productPageAddress) + " instead.");

    // The change message asks the editor to close the banner, which happens once messages are
    // pumped.
    editor->infoBanner->sendChangeMessage();
    EXPECT_TRUE (pumpUntil ([&] { return editor->infoBanner == nullptr; }));
}

TEST_F (EditorTest, RightClickOpensTheContextMenuUnlessTheEditorIsDisabled)
{
    auto editor = openEditor();
    const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);

    // A right press opens a popup menu; dismissAllActiveMenus returns true only when a menu was
    // open, so it both proves the menu came and closes it.
    editor->mouseDown (makeClick (*editor, 200, 150, rightButton));
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    pump();   // the dismissed menu goes

    editor->mouseDown (makeClick (*editor, 200, 150));   // a plain click
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());

    editor->setEnabled (false);
    // A disabled editor ignores the right press, leaving no menu to dismiss.
    editor->mouseDown (makeClick (*editor, 200, 150, rightButton));
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    pump();
}
