/*
 * Builds the shared editor base: the constructor sets up the skins, toolbar, preset box and
 * curtain, reads the stored UI scale and frame rate, and marks every parameter pending so the
 * first tick refreshes the controls. Menu results reach showOverlay, and dialog decisions and
 * banner actions arrive as action strings; both lead to preset, state, scale and settings helpers.
 * Those helpers change the state through the controller and then resynchronise the host's values
 * and display. Refusals and launch problems appear in a single information banner over the
 * toolbar. The destructor stops the window watch, tick thread and URL request before dialogs,
 * banner and the shared default skin are released.
 */
#include "editor/BrisvaneLabsEditor.h"

#include "core/SettingsStore.h"
#include "editor/HitTestOrder.h"
#include "editor/HostKeys.h"
#include "editor/LiveEditorRegistry.h"
#include "editor/PopupMenuClick.h"
#include "editor/PresetActions.h"
#include "editor/StateText.h"
#include "editor/UIScale.h"
#include "editor/UpdateEndpoint.h"
#include "editor/VersionText.h"
#include "overlays/EditInstanceNameOverlay.h"
#include "overlays/PresetConfirmationOverlays.h"
#include "overlays/PresetNameOverlays.h"
#include "overlays/SharePresetOverlay.h"
#include "skins/IconGlyphs.h"

namespace
{
    /** The overlay skins of the open editors, oldest first. The newest is
        JUCE's default look-and-feel, so dialogs and alert windows keep a skin
        of ours as long as any editor is open. Message thread. */
    std::vector<juce::LookAndFeel*>& defaultSkins()
    {
        // A function-local static, built on first use and shared by every editor in the process.
        static std::vector<juce::LookAndFeel*> skins;
        return skins;
    }

    juce::String iconText (juce::juce_wchar codePoint)
    {
        // A toolbar glyph is one code point, given to the button as its text.
        return juce::String::charToString (codePoint);
    }

    /** Shown when a pasted state text or a preset action is refused. */
    const juce::Colour refusalColour (0xffffa500u);
    // Milliseconds a refusal banner stays before it closes itself.
    constexpr int refusalShownMs = 4000;
}

BrisvaneLabsEditor::BrisvaneLabsEditor (BrisvaneLabsAudioProcessor& processor, PlatformServices platformServices)
    : juce::AudioProcessorEditor (processor),
      audioProcessor (processor),
      platform (platformServices),
      latestVersion (VersionText::getBuildVersion()),
      controller (&processor.getController())
{
    // Runs before any other constructor step, so the version bookkeeping is done before settings
    // are read.
    runVersionBookkeeping();

    sliderModeDirty = true;
    setOpaque (true);
    baseWidth = 400;
    baseHeight = 300;
    asyncUrl.addListener (this);

    // The toolbar height follows the initial scale; the stored scale read next changes only
    // uiScale, and the size follows when setUIScale runs.
    toolbarHeight = UIScale::toolbarHeight (uiScale);
    readStoredUIScale();

    // This editor's overlay skin becomes the newest entry and the desktop default; the destructor
    // removes it and falls back to the previous one.
    defaultSkins().push_back (&overlayLookAndFeel);
    juce::Desktop::getInstance().setDefaultLookAndFeel (&overlayLookAndFeel);
    tooltipWindow.setLookAndFeel (&toolbarLookAndFeel);
    tooltipWindow.setOpaque (false);

    setUpToolbarButton (undoButton, symbolLookAndFeel, iconText (IconCodePoint::arrowLeft), {});
    setUpToolbarButton (redoButton, symbolLookAndFeel, iconText (IconCodePoint::arrowRight), {});
    setUpToolbarButton (helpButton, symbolLookAndFeel, iconText (IconCodePoint::question), {});
    helpButton.setRepaintsOnMouseActivity (true);
    // The help icon's "on" text colour is the same value as the refusal banner's colour.
    helpButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffa500u));
    setUpToolbarButton (settingsButton, symbolLookAndFeel, iconText (IconCodePoint::cog), {});
    setUpToolbarButton (stateAButton, stateALookAndFeel, {}, "State A");
    setUpToolbarButton (stateBButton, stateBLookAndFeel, {}, "State B");
    setUpToolbarButton (copyAToBButton, toolbarLookAndFeel, "A > B", "Copy A to B");
    setUpToolbarButton (copyBToAButton, toolbarLookAndFeel, "A < B", "Copy B to A");

    // The preset box is added between the undo/redo buttons and the preset step buttons.
    fillPresetBox();

    setUpToolbarButton (previousPresetButton, symbolLookAndFeel, iconText (IconCodePoint::caretUp), {});
    setUpToolbarButton (nextPresetButton, symbolLookAndFeel, iconText (IconCodePoint::caretDown), {});

    // Added after the toolbar and kept on top, the curtain hides every control until the first
    // ticks have run.
    curtain.setAlwaysOnTop (true);
    curtain.setPaintingIsUnclipped (true);
    addAndMakeVisible (curtain);

    // The editor hears key presses that reach it, including those through its own children.
    addKeyListener (this);

    // The first tick then refreshes every control from its parameter.
    auto& parameters = processor.getParamManager();

    // Every parameter is flagged as changed for the editor, whatever its current value.
    for (int i = 0; i < parameters.getNumParameters(); ++i)
        parameters.getParameter (i).setChangePending (Parameter::ChangeEditor);

    tickCount = noticeCycle = 0;
    // Registered only after all members are set up; the destructor asks for its removal once no
    // tick is running.
    LiveEditorRegistry::add (this);
    HitTestOrder::followThePointer();

    setOpaque (true);
    // Clears any focus left on other components before the editor claims the keys.
    juce::Component::unfocusAllComponents();

    // No control keeps the keyboard focus; the editor takes the keys its
    // window receives and passes on those it does not use.
    setWantsKeyboardFocus (true);

    // Qualified so the base version runs even in a derived class; during construction an override
    // could not run anyway.
    BrisvaneLabsEditor::setFrameRate (readStoredFrameRate());
}

BrisvaneLabsEditor::~BrisvaneLabsEditor()
{
    // The watch stops first, so no shown/hidden callback reaches an editor being torn down.
    windowWatch.stop();
    // Waits up to 5000 ms for a running tick to finish.
    timerThread.stopThread (5000);
    LiveEditorRegistry::removeWhenIdle (this);
    // An open menu could otherwise call back into this editor after it is gone.
    juce::PopupMenu::dismissAllActiveMenus();
    // The request is stopped before the listener is removed, so no result arrives halfway through.
    asyncUrl.stop();
    asyncUrl.removeListener (this);
    closeOverlayDialog();
    closeHelpOverlay();
    removeInfoBanner();

    // The tooltip window drops its skin before the skin members are destroyed.
    tooltipWindow.setLookAndFeel (nullptr);

    auto& skins = defaultSkins();
    // Removes every entry for this editor's skin; the newest remaining skin becomes the default,
    // or none when the list is empty.
    skins.erase (std::remove (skins.begin(), skins.end(), &overlayLookAndFeel), skins.end());
    juce::Desktop::getInstance().setDefaultLookAndFeel (skins.empty() ? nullptr : skins.back());
}

//==============================================================================
void BrisvaneLabsEditor::setUpToolbarButton (juce::ToggleButton& button, juce::LookAndFeel& skin,
                                             const juce::String& text, const juce::String& tooltip)
{
    button.setLookAndFeel (&skin);
    // Buttons never take the keyboard focus, so keys keep reaching the editor's keyPressed.
    button.setWantsKeyboardFocus (false);
    button.setButtonText (text);
    button.setTooltip (tooltip);
    button.addListener (this);
    addAndMakeVisible (button);
}

void BrisvaneLabsEditor::fillPresetBox()
{
    auto& manager = audioProcessor.getParamManager();

    presetBox.setLookAndFeel (&toolbarLookAndFeel);
    presetBox.setEditableText (false);
    presetBox.setJustificationType (juce::Justification::centredLeft);

    // Item ids are record index + 1, because a ComboBox uses id 0 for "nothing selected": with 3
    // factory presets, record 3 gets id 4.
    for (int i = 0; i < manager.factoryPresetCount; ++i)
        presetBox.addItem (controller->getPresetName (i), i + 1);

    // User presets follow the factory ones after a separator, and only when there are any.
    if (manager.userPresetCount > 0)
    {
        presetBox.addSeparator();

        for (int i = manager.factoryPresetCount; i < (int) manager.records.size(); ++i)
        {
            presetBox.addItem (controller->getPresetName (i), i + 1);
            // A user slot whose record is not stored stays listed but cannot be chosen.
            presetBox.setItemEnabled (i + 1, manager.records[(size_t) i].stored);
        }
    }

    presetBox.stateMenuCallback = &BrisvaneLabsEditor::contextMenuCallback;
    presetBox.onMenuOpening = [this] (bool stateMenu) { presetMenuOpening (stateMenu); };
    presetBox.addListener (this);
    // No notification, so filling the box does not trigger comboBoxChanged and select the preset
    // again.
    presetBox.setSelectedId (manager.currentPreset + 1, juce::dontSendNotification);
    addAndMakeVisible (presetBox);
}

juce::String BrisvaneLabsEditor::readSetting (const juce::String& section, const juce::String& key)
{
    juce::String value;
    // The result of get is ignored; a missing key leaves the value empty.
    SettingsStore::get (*controller, section, key, {}, value);
    return value;
}

void BrisvaneLabsEditor::writeSetting (const juce::String& section, const juce::String& key, const juce::String& value)
{
    SettingsStore::set (*controller, section, key, value);
}

void BrisvaneLabsEditor::readStoredUIScale()
{
    const auto stored = readSetting ("ui_scale", "scale");

    // An empty stored value counts as missing, and "1.0" is written back while uiScale keeps its
    // initial value.
    if (stored.isNotEmpty())
        uiScale = UIScale::fromSettingText (stored);
    else
        writeSetting ("ui_scale", "scale", "1.0");
}

int BrisvaneLabsEditor::readStoredFrameRate()
{
    juce::String stored;

    // A stored value is taken as it stands; text that is not a number gives 0.
    if (SettingsStore::get (*controller, "refreshRate", "fps", {}, stored))
        return stored.getIntValue();

    // With nothing stored, 25 ticks per second is both written and returned.
    writeSetting ("refreshRate", "fps", "25");
    return 25;
}

//==============================================================================
void BrisvaneLabsEditor::paint (juce::Graphics& g)
{
    // The editor is declared opaque, so its whole area must be painted.
    g.fillAll (juce::Colour (0xff000000u));
}

void BrisvaneLabsEditor::mouseDown (const juce::MouseEvent& e)
{
    // A disabled editor shows no context menu.
    if (isEnabled() && isPopupMenuClick (e))
        showContextMenu (e, {});
}

void BrisvaneLabsEditor::resized()
{
    const auto s = [this] (double designLength) { return UIScale::scaled (designLength, uiScale); };
    const auto w = getWidth();

    curtain.setBounds (getLocalBounds());

    // If s(n) returns n and the width is 400: settings at x 372, help at 347, undo at 3, redo at
    // 28.
    settingsButton.setBounds (w - s (1) - s (3) - s (24), s (3), s (24), s (22));
    helpButton.setBounds (settingsButton.getX() - (s (24) + s (1)), s (3), s (24), s (22));
    undoButton.setBounds (s (3), s (3), s (24), s (22));
    redoButton.setBounds (undoButton.getRight() + s (1), s (3), s (24), s (22));

    presetBox.setScale (uiScale);
    // Continuing that example: 371 - 52 + 1 - 24 - 72 - 70 = 154, so the preset box is 154 wide
    // instead of 214, at x 66.
    const auto spaceLeft = helpButton.getRight() - redoButton.getRight() + s (1) - s (24) - 2 * s (36) - 5 * s (14);
    presetBox.setBounds (redoButton.getRight() + s (14), s (3), juce::jmin (s (214), spaceLeft), s (22));

    // The previous and next buttons stack in one toolbar-high cell, each half the height.
    previousPresetButton.setBounds (presetBox.getRight() + s (1), s (3), s (24), s (11));
    nextPresetButton.setBounds (presetBox.getRight() + s (1), previousPresetButton.getBottom(), s (24), s (11));

    const juce::Rectangle<int> stateArea (previousPresetButton.getRight() + s (14), s (3), s (36), s (22));
    // Both state buttons take the same area, as do both copy buttons.
    stateAButton.setBounds (stateArea);
    stateBButton.setBounds (stateArea);

    const juce::Rectangle<int> copyArea (stateArea.getRight() + s (1), s (3), s (36), s (22));
    copyAToBButton.setBounds (copyArea);
    copyBToAButton.setBounds (copyArea);

    if (infoBanner != nullptr)
        infoBanner->setBounds (0, 0, w, toolbarHeight);

    if (helpOverlay != nullptr)
        helpOverlay->setBounds (getLocalBounds());
}

//==============================================================================
void BrisvaneLabsEditor::comboBoxChanged (juce::ComboBox* box)
{
    // Id 0 means no selection, so there is no preset to select.
    if (box != &presetBox || presetBox.getSelectedId() == 0)
        return;

    // The id is converted back to the record index before selecting the preset.
    controller->selectPreset (presetBox.getSelectedId() - 1);
    audioProcessor.syncAllParametersToHost();
    audioProcessor.refreshHostDisplay();
}

bool BrisvaneLabsEditor::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Under an open dialog the editor's own keys do nothing; the host's still work.
    if (isBlockedByDialog())
        return HostKeys::passOn (*this, key);

    // Upper-casing lets Ctrl+C and Ctrl+c behave alike; the command modifier is Ctrl, or Cmd on
    // macOS.
    const auto letter = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());

    if (key.getModifiers().isCommandDown() && letter == 'C')
    {
        copyStateToClipboard();
        return true;
    }

    if (key.getModifiers().isCommandDown() && letter == 'V')
    {
        pasteStateFromClipboard();
        return true;
    }

    // The rest belongs to the host, whose window no longer has the focus.
    return HostKeys::passOn (*this, key);
}

void BrisvaneLabsEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The null checks keep a null source from matching a member that is null.
    if (infoBanner != nullptr && source == infoBanner.get())
        removeInfoBanner();
    else if (helpOverlay != nullptr && source == helpOverlay.get())
        closeHelpOverlay();
    else if (overlayDialog != nullptr && source == currentOverlay)
        closeOverlayDialog();
}

void BrisvaneLabsEditor::actionListenerCallback (const juce::String& message)
{
    // Messages are compared in full; an unknown message does nothing.
    if (message == "addUserPresetOverlay_add")
        createUserPreset();
    else if (message == "overwriteUserPresetOverlay_add")
        overwriteUserPreset();
    else if (message == "deleteUserPresetOverlay_delete")
        deleteUserPreset();
    else if (message == "revertDefaultPresetOverlay_revert")
        revertDefaultPreset();
    else if (message == "overwriteDefaultPresetOverlay_overwrite")
        storeLiveStateAsDefault();
    else if (message == "updateNotificationBanner_download")
        platform.launcher.openAddress (juce::URL (UpdateEndpoint::productPageAddress),
                                       LaunchProblem::showWhenNotOpened (makeLaunchProblemShower(),
                                                                         LaunchProblem::webPage (UpdateEndpoint::productPageAddress)));
    else if (message == "infoOverlay_checkForUpdate")
        startUpdateCheck();
    else if (message.startsWith ("changeSettings_"))
        if (auto* settings = currentOverlayAs<SettingsOverlay>())
            applySettingsChange (message, *settings);
}

//==============================================================================
juce::PopupMenu BrisvaneLabsEditor::makeContextMenu (const juce::PopupMenu& productItems)
{
    // The product's items come first, and the base items are appended to a copy of them.
    auto menu = productItems;
    menu.setLookAndFeel (&contextMenuLookAndFeel);

    if (scaleMenuEnabled)
    {
        menu.addSectionHeader ("User Interface Scale");
        // A tick appears only when uiScale equals a choice exactly, as it does after setUIScale
        // snaps it.
        menu.addItem (scale100Item, "100%", true, uiScale == 1.0f);
        menu.addItem (scale125Item, "125%", true, uiScale == 1.25f);
        menu.addItem (scale150Item, "150%", true, uiScale == 1.5f);
        menu.addSeparator();
    }

    menu.addItem (instanceNameItem, "Instance: " + audioProcessor.getInstanceName());
    menu.addSeparator();
    menu.addItem (copyStateItem, "Copy State (Ctrl+C)");
    menu.addItem (pasteStateItem, "Paste State (Ctrl+V)");
    menu.addItem (shareStateItem, "Share State...");
    return menu;
}

void BrisvaneLabsEditor::showContextMenu (const juce::MouseEvent& e, const juce::PopupMenu& productItems)
{
    const auto position = e.getMouseDownScreenPosition();

    // The menu anchors at a zero-sized area at the mouse-down point; a callback bound to this
    // component does not run once the editor is deleted.
    makeContextMenu (productItems)
        .showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ position.x, position.y, 0, 0 }),
                        juce::ModalCallbackFunction::forComponent (contextMenuCallback,
                                                                   static_cast<juce::Component*> (this)));
}

void BrisvaneLabsEditor::contextMenuCallback (int result, juce::Component* component)
{
    // Callbacks on any other component are ignored; a dismissed menu returns 0, which showOverlay
    // ignores.
    if (auto* editor = dynamic_cast<BrisvaneLabsEditor*> (component))
        editor->showOverlay (result, component);
}

void BrisvaneLabsEditor::presetMenuOpening (bool stateMenu)
{
    // The list and the menu's items show what the file holds now.
    refreshToolbarFromState();

    // Only the state menu records its targets; showOverlay uses them once.
    if (stateMenu)
        presetMenuTargets = takePresetMenuTargets();
}

BrisvaneLabsEditor::PresetMenuTargets BrisvaneLabsEditor::takePresetMenuTargets()
{
    return { PresetActions::takeCurrentTarget (*controller), PresetActions::takeTarget (*controller, 0) };
}

void BrisvaneLabsEditor::showOverlay (int id, juce::Component*)
{
    // A preset command acts on what the user saw when the state menu opened,
    // or, when it comes from elsewhere, on what there is now.
    const auto menuTargets = presetMenuTargets.has_value() ? *presetMenuTargets : takePresetMenuTargets();
    // Cleared so that a later command coming from elsewhere takes fresh targets.
    presetMenuTargets.reset();

    switch (id)
    {
        case revertPresetItem:
            // Revert acts at once without a dialog, then resynchronises the host like a preset
            // change.
            controller->revertPreset();
            audioProcessor.syncAllParametersToHost();
            audioProcessor.refreshHostDisplay();
            break;

        case createPresetItem:
            switch (PresetActions::hasFreeUserSlot (*controller))
            {
                case PresetActions::FreeSlot::yes:
                    openOverlayDialog (std::make_unique<AddUserPresetOverlay> ("CREATE USER PRESET", *controller));
                    break;

                case PresetActions::FreeSlot::no:
                    openOverlayDialog (std::make_unique<CannotCreatePresetOverlay> ("ALL USER PRESET SLOTS IN USE"));
                    break;

                case PresetActions::FreeSlot::busy:
                    // While the preset file is busy, no dialog opens and the banner explains why.
                    showRefusal (PresetActions::busyText);
                    break;
            }
            break;

        case overwritePresetItem:
            // Stored for the dialog's decision, which arrives later through
            // actionListenerCallback.
            presetDialogTarget = menuTargets.current;
            openOverlayDialog (std::make_unique<OverwriteUserPresetOverlay> ("OVERWRITE USER PRESET", *controller,
                                                                             presetDialogTarget.recordIndex));
            break;

        case deletePresetItem:
            presetDialogTarget = menuTargets.current;
            openOverlayDialog (std::make_unique<DeleteUserPresetOverlay> ("DELETE USER PRESET", presetDialogTarget.name,
                                                                          presetDialogTarget.recordIndex));
            break;

        case storeDefaultItem:
            presetDialogTarget = menuTargets.defaultPreset;
            openOverlayDialog (std::make_unique<OverwriteDefaultPresetOverlay> ("OVERWRITE DEFAULT PRESET"));
            break;

        case revertDefaultItem:
            presetDialogTarget = menuTargets.defaultPreset;
            openOverlayDialog (std::make_unique<RevertDefaultPresetOverlay> ("REVERT DEFAULT PRESET"));
            break;

        case instanceNameItem:
            openOverlayDialog (std::make_unique<EditInstanceNameOverlay> ("RENAME INSTANCE", audioProcessor));
            break;

        case shareStateItem:
            openOverlayDialog (std::make_unique<SharePresetOverlay> (StateText::write (*controller), platform,
                                                                     makeLaunchProblemShower()));
            break;

        case copyStateItem:   copyStateToClipboard(); break;
        case pasteStateItem:  pasteStateFromClipboard(); break;
        case scale100Item:    setUIScale (1.0f); break;
        case scale125Item:    setUIScale (1.25f); break;
        case scale150Item:    setUIScale (1.5f); break;
        default:              break;
    }
}

//==============================================================================
void BrisvaneLabsEditor::setUIScale (float scale)
{
    uiScale = UIScale::snap (scale);
    toolbarHeight = UIScale::toolbarHeight (uiScale);

    propagateScale();

    // floor(x + 0.5) rounds to nearest: at 1.25 the body is 500 × 375, plus the recomputed toolbar
    // height.
    setSize ((int) std::floor (baseWidth * uiScale + 0.5f),
             (int) std::floor (baseHeight * uiScale + 0.5f) + toolbarHeight);

    // The setting is written after the resize, in the snapped value's text form.
    writeSetting ("ui_scale", "scale", UIScale::toSettingText (uiScale));
    applyScaleToOverlays();
    repaint();
}

void BrisvaneLabsEditor::propagateScale()
{
    for (auto* skin : std::initializer_list<juce::ScalableLookAndFeel*> { &toolbarLookAndFeel, &stateALookAndFeel,
                                                                          &stateBLookAndFeel, &symbolLookAndFeel,
                                                                          &overlayLookAndFeel, &contextMenuLookAndFeel })
        skin->scale = uiScale;

    for (auto* slider : registeredSliders.getSliders())
    {
        // Sliders already at this scale are skipped, avoiding a needless relayout.
        if (slider->getScale() == uiScale)
            continue;

        slider->setScale (uiScale);
        // Called directly because a new scale alone may not change the slider's bounds.
        slider->resized();
    }
}

int BrisvaneLabsEditor::getControlParameterIndex (juce::Component& component)
{
    return registeredSliders.getControlParameterIndex (component);
}

void BrisvaneLabsEditor::setSliderMode (int sliderMode, int sensitivity, int incrementMode)
{
    registeredSliders.setSliderMode (sliderMode, sensitivity, incrementMode);
}

void BrisvaneLabsEditor::lockSliderTextBoxes()
{
    registeredSliders.lockSliderTextBoxes();
}

//==============================================================================
void BrisvaneLabsEditor::copyStateToClipboard()
{
    platform.clipboard.copyText (StateText::write (*controller));
}

void BrisvaneLabsEditor::pasteStateFromClipboard()
{
    applyStateText (platform.clipboard.getText());
}

void BrisvaneLabsEditor::applyStateText (const juce::String& text)
{
    const auto pasted = StateText::paste (*controller, text);

    // A refused text changes nothing, so the host is not resynchronised.
    if (pasted.refusal.isNotEmpty())
        return showRefusal (pasted.refusal);

    audioProcessor.syncAllParametersToHost();
    audioProcessor.refreshHostDisplay();

    // The state has already been applied; this only reports that no preset could be stored for the
    // name.
    if (pasted.noPreset.isNotEmpty())
        showRefusal (pasted.noPreset);
}

//==============================================================================
void BrisvaneLabsEditor::showInfoBanner (juce::Colour colour, const juce::String& text, const juce::String& action,
                                         int autoCloseMs)
{
    auto banner = std::make_unique<InfoBanner> (colour, text, action, autoCloseMs);
    // The new banner is built and sized before the old one is removed, so it is ready when shown.
    banner->setBounds (0, 0, getWidth(), toolbarHeight);

    removeInfoBanner();
    infoBanner = std::move (banner);
    infoBanner->addChangeListener (this);
    infoBanner->addActionListener (this);

    // The scale is set before resized, so the banner lays out at the current scale.
    infoBanner->setScale (uiScale);
    infoBanner->resized();
    addAndMakeVisible (*infoBanner);
}

void BrisvaneLabsEditor::showRefusal (const juce::String& text)
{
    showInfoBanner (refusalColour, text, {}, refusalShownMs);
}

ShowLaunchProblem BrisvaneLabsEditor::makeLaunchProblemShower()
{
    // The SafePointer becomes null when the editor is deleted, so a late report then shows
    // nothing.
    return [editor = SafePointer<BrisvaneLabsEditor> (this)] (const juce::String& text)
    {
        if (editor != nullptr)
            editor->showRefusal (text);
    };
}

void BrisvaneLabsEditor::removeInfoBanner()
{
    if (infoBanner == nullptr)
        return;

    // The banner is removed from the editor and drops its skin before it is destroyed.
    removeChildComponent (infoBanner.get());
    infoBanner->setLookAndFeel (nullptr);
    infoBanner.reset();
}
