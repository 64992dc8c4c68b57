#pragma once

#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "core/SettingsStore.h"
#include "editor/BrisvaneLabsEditor.h"
#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "overlays/DialogOverlay.h"
#include "tests/support/ComponentTestSupport.h"
#include "tests/support/RecordingPlatform.h"

/** A product editor with no work of its own. Its ticks run only when a test
    calls tick(), so the tick thread cannot add ticks behind a test's back. */
class TestEditor : public BrisvaneLabsEditor
{
public:
    explicit TestEditor (BrisvaneLabsAudioProcessor& processor,
                         PlatformServices services = PlatformServices::desktop())
        : BrisvaneLabsEditor (processor, services)
    {
        setUIScale (uiScale);
    }

    void periodicUpdate() override
    {
        if (ticksFromThread || manualTick)
            BrisvaneLabsEditor::periodicUpdate();
    }

    void tick (int count = 1)
    {
        manualTick = true;

        for (int i = 0; i < count; ++i)
            periodicUpdate();

        manualTick = false;
    }

    /** The overlay shown, when it is one of this kind. */
    template <typename Overlay>
    Overlay* shownOverlay() { return dynamic_cast<Overlay*> (currentOverlay); }

    /** Confirms the open dialog and delivers its messages. */
    void confirmDialog()
    {
        auto* dialog = shownOverlay<DialogOverlay>();
        ASSERT_NE (dialog, nullptr);
        dialog->buttonClicked (&dialog->getConfirmButton());
        ComponentTestSupport::pumpUntil ([this] { return overlayDialog == nullptr; });
    }

    bool ticksFromThread = false;

    using BrisvaneLabsEditor::uiScale;
    using BrisvaneLabsEditor::toolbarHeight;
    using BrisvaneLabsEditor::frameRate;
    using BrisvaneLabsEditor::timerThread;
    using BrisvaneLabsEditor::curtain;
    using BrisvaneLabsEditor::tickCount;
    using BrisvaneLabsEditor::scaleMenuEnabled;
    using BrisvaneLabsEditor::latestVersion;
    using BrisvaneLabsEditor::updateAvailable;
    using BrisvaneLabsEditor::infoBanner;
    using BrisvaneLabsEditor::presetBox;
    using BrisvaneLabsEditor::undoButton;
    using BrisvaneLabsEditor::redoButton;
    using BrisvaneLabsEditor::helpButton;
    using BrisvaneLabsEditor::settingsButton;
    using BrisvaneLabsEditor::stateAButton;
    using BrisvaneLabsEditor::stateBButton;
    using BrisvaneLabsEditor::copyAToBButton;
    using BrisvaneLabsEditor::copyBToAButton;
    using BrisvaneLabsEditor::previousPresetButton;
    using BrisvaneLabsEditor::nextPresetButton;
    using BrisvaneLabsEditor::asyncUrl;
    using BrisvaneLabsEditor::registeredSliders;
    using BrisvaneLabsEditor::overlayDialog;
    using BrisvaneLabsEditor::currentOverlay;
    using BrisvaneLabsEditor::helpOverlay;
    using BrisvaneLabsEditor::tooltipWindow;

private:
    bool manualTick = false;
};

/** Whether an action resynchronised the host: syncAllParametersToHost
    clears every parameter's pending host change (a marker set beforehand),
    refreshHostDisplay calls the processor's listeners. */
struct HostResyncRecorder : juce::AudioProcessorListener
{
    explicit HostResyncRecorder (BrisvaneLabsAudioProcessor& p) : processor (p)   { processor.addListener (this); }
    ~HostResyncRecorder() override                                                 { processor.removeListener (this); }

    void arm()
    {
        refreshes = 0;
        marker().setChangePending (Parameter::ChangeHost);
    }

    bool synced()       { return ! marker().isChangePending (Parameter::ChangeHost); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override   { ++refreshes; }

    Parameter& marker()     { return processor.getParamManager().getParameter (0); }

    BrisvaneLabsAudioProcessor& processor;
    int refreshes = 0;
};

/** Starts every test with an empty data folder and no settings document, so
    the first editor finds no settings, as on a first start. */
struct FreshDataFolder
{
    FreshDataFolder()  { clear(); }
    ~FreshDataFolder() { clear(); }

    static void clear()
    {
        SettingsStore::releaseDocument();
        juce::File (getDataFolder ({})).deleteRecursively();
    }
};

/** A product processor with a test editor over the in-memory desktop. */
struct EditorTest : ::testing::Test
{
    juce::String setting (const juce::String& section, const juce::String& key)
    {
        juce::String value;
        SettingsStore::get (processor.getController(), section, key, {}, value);
        return value;
    }

    void storeSetting (const juce::String& section, const juce::String& key, const juce::String& value)
    {
        SettingsStore::set (processor.getController(), section, key, value);
    }

    Parameter& param (int index) { return processor.getParamManager().getParameter (index); }

    Parameter& preference (int index) { return processor.getPreferences().getParameter (index); }

    std::unique_ptr<TestEditor> openEditor()
    {
        return std::make_unique<TestEditor> (processor, platform.services());
    }

    FreshDataFolder freshData;
    BvrSilvaranAudioProcessor processor;
    RecordingPlatform platform;
};
