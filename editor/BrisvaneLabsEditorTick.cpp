// The editor's tick: the tick thread, its message and periodicUpdate.
#include "editor/BrisvaneLabsEditor.h"

#include "core/DataFileNotices.h"
#include "core/SettingsStore.h"
#include "core/UndoStepDescription.h"
#include "editor/LiveEditorRegistry.h"
#include "editor/UIScale.h"

namespace
{
    constexpr int staggerMs = 2;
    constexpr int doneWaitRounds = 50;
    constexpr int doneWaitMs = 10;

    constexpr int curtainHalfTick = 3;
    constexpr int curtainGoneTick = 4;
    constexpr int updateCheckTick = 30;
    constexpr int lastCountedTick = 50;
    constexpr int noticeCycleLength = 200;
    constexpr int noticeCycleStep = 100;

    constexpr int tooltipPollingMs = 123;   // as JUCE's tooltip window starts itself

    const juce::Colour latencyNoticeColour = juce::Colour (0xffadff2fu).withSaturation (0.5f);
    constexpr int latencyNoticeShownMs = 1000;

    const juce::Colour dataFileNoticeColour (0xffffa500u);
}

/** One tick: runs the editor's periodicUpdate when the editor is still alive,
    then tells the tick thread it has run. */
class BrisvaneLabsEditor::TimerThreadMessage : public juce::MessageManager::MessageBase
{
public:
    explicit TimerThreadMessage (BrisvaneLabsEditor* e) : editor (e) {}

    void messageCallback() override
    {
        if (LiveEditorRegistry::enterTick (editor))
        {
            // Posted before the window was hidden: a hidden editor does nothing.
            if (editor->isShownOnScreen())
                editor->periodicUpdate();

            LiveEditorRegistry::leaveTick (editor);
        }

        done.signal();
    }

    BrisvaneLabsEditor* const editor;
    juce::WaitableEvent done;
};

void BrisvaneLabsEditor::TimerThread::run()
{
    while (! threadShouldExit())
    {
        wait (interval);

        if (threadShouldExit())
            return;

        if (LiveEditorRegistry::shouldStagger (LiveEditorRegistry::lastTickTime.load (std::memory_order_relaxed),
                                               juce::Time::getMillisecondCounter()))
        {
            wait (staggerMs);

            if (threadShouldExit())
                return;
        }

        juce::MessageManager::MessageBase::Ptr message (new TimerThreadMessage (editor));

        if (message->post())
        {
            auto& done = static_cast<TimerThreadMessage&> (*message).done;

            for (int round = 0; round < doneWaitRounds && ! threadShouldExit(); ++round)
                if (done.wait (doneWaitMs))
                    break;
        }

        if (threadShouldExit())
            return;

        LiveEditorRegistry::lastTickTime.exchange (juce::Time::getMillisecondCounter());
    }
}

void BrisvaneLabsEditor::setFrameRate (int framesPerSecond)
{
    frameRate = juce::jlimit (5, 100, framesPerSecond);

    timerThread.stopThread (5000);
    timerThread.editor = this;
    timerThread.interval = 1000 / frameRate;

    if (isShownOnScreen())
        timerThread.startThread();
}

void BrisvaneLabsEditor::shownOnScreenChanged (bool shown)
{
    if (shown && timerThread.editor != nullptr)
        timerThread.startThread();
    else if (! shown)
        timerThread.stopThread (5000);

    // JUCE's tooltip window checks the mouse eight times a second.
    if (shown)
        tooltipPolling().startTimer (tooltipPollingMs);
    else
        tooltipPolling().stopTimer();

    for (auto* child : getChildren())
        if (auto* overlay = dynamic_cast<AbstractOverlay*> (child))
            overlay->shownOnScreenChanged (shown);

    // The dialog and the message boxes over the editor are windows of their
    // own: they go and come back with it, as they were.
    for (auto& dialog : BVRDialog::dialogsOver (*this))
        if (dialog != nullptr)
            dialog->setShownWithOwner (shown);
}

juce::Timer& BrisvaneLabsEditor::tooltipPolling()
{
    // Its timer is a private base of JUCE's class, which offers no other way to stop it.
    return (juce::Timer&) tooltipWindow;
}

//==============================================================================
void BrisvaneLabsEditor::showDataFileNotice()
{
    const auto revision = DataFileNotices::getRevision();

    if (revision == shownDataFileNoticeRevision)
        return;

    shownDataFileNoticeRevision = revision;
    const auto notices = DataFileNotices::getAll();

    // Stays until it is closed: the file stays unused until someone mends it.
    if (! notices.isEmpty())
        showInfoBanner (dataFileNoticeColour, notices[0], {}, 0);
}

void BrisvaneLabsEditor::periodicUpdate()
{
    if (tickCount < lastCountedTick)
        ++tickCount;

    if (tickCount == curtainGoneTick)
        removeChildComponent (&curtain);
    else if (tickCount == curtainHalfTick)
        curtain.setAlpha (0.5f);

    auto& preferences = audioProcessor.getPreferences();

    if (tickCount == updateCheckTick && preferences.getParameter (GlobalParamList::checkForUpdate).getValueInt() == 1)
        startUpdateCheck();

    followStoredUIScale();

    auto& parameters = audioProcessor.getParamManager();

    for (int i = 0; i < parameters.getNumParameters(); ++i)
    {
        if (parameters.getParameter (i).isChangePending (Parameter::ChangeDsp))
        {
            // While a block runs, the audio thread delivers the changes itself.
            audioProcessor.tryFlushParameterChanges();
            break;
        }
    }

    preferences.reloadIfChanged();

    if (tickCount >= curtainGoneTick)
        showDataFileNotice();

    applySliderModeWhenChanged();
    refreshToolbarFromState();

    // The spots follow the layout and the product's modes.
    if (helpOverlay != nullptr)
        registerHelpSpots (*helpOverlay);

    updateControlAppearance();

    if (audioProcessor.takeLatencyNotice())
        showInfoBanner (latencyNoticeColour,
                        "Plugin latency changed to " + juce::String (audioProcessor.getRecordedLatency()) + " samples.",
                        {}, latencyNoticeShownMs);

    noticeCycle = (noticeCycle + 1) % noticeCycleLength;

    if (noticeCycle == noticeCycleStep)
        showUpdateNotice();

    registeredSliders.rebindChangedDefaults();
    audioProcessor.finishRequests();
}

void BrisvaneLabsEditor::followStoredUIScale()
{
    // Every write or reload of the settings raises the revision, so a scale
    // chosen in another editor reaches this one.
    const auto revision = SettingsStore::getRevision();

    if (revision == controller->appliedSettingsRevision)
        return;

    controller->appliedSettingsRevision = revision;
    juce::String stored;

    setUIScale (SettingsStore::get (*controller, "ui_scale", "scale", {}, stored) ? UIScale::fromSettingText (stored)
                                                                                   : 1.0f);
}

void BrisvaneLabsEditor::applySliderModeWhenChanged()
{
    auto& preferences = audioProcessor.getPreferences();
    auto& mode = preferences.getParameter (GlobalParamList::sliderMode);
    auto& sensitivity = preferences.getParameter (GlobalParamList::mouseSensitivity);

    const bool changed = mode.testAndClearChange (Parameter::ChangeEditor)
                      || sensitivity.testAndClearChange (Parameter::ChangeEditor);

    if (! changed && ! sliderModeDirty)
        return;

    setSliderMode (mode.getValueInt(), sensitivity.getValueInt(), readSetting ("sliderIncrement", "mode").getIntValue());
    sliderModeDirty = false;
}

void BrisvaneLabsEditor::refreshToolbarFromState()
{
    // Other instances change the user preset file: the list follows it, and
    // the host hears of it also when a menu or a dialog followed it first.
    controller->followPresetFile();

    if (controller->takePresetListChange())
        audioProcessor.notifyProgramNamesChanged();

    // The host's thread changes all of this under the controller mutex.
    const juce::ScopedLock sl (controller->getMutex());

    auto& manager = audioProcessor.getParamManager();
    auto& history = controller->getHistory();
    const auto current = manager.currentPreset;
    const bool onA = manager.activeState == 0;

    undoButton.setEnabled (history.canUndo());
    redoButton.setEnabled (history.canRedo());
    copyAToBButton.setEnabled (! (controller->abStatesEqual && ! manager.abLinked));
    copyBToAButton.setEnabled (copyAToBButton.isEnabled());
    stateAButton.setEnabled (! manager.abLinked);
    stateBButton.setEnabled (! manager.abLinked);
    stateAButton.setVisible (onA);
    copyAToBButton.setVisible (onA);
    stateBButton.setVisible (! onA);
    copyBToAButton.setVisible (! onA);

    presetBox.canReset = controller->presetModified;
    presetBox.userSlotSelected = current >= manager.factoryPresetCount;
    presetBox.storedUserPresetSelected = manager.isUserSlot (current) && manager.records[(size_t) current].stored;
    presetBox.hasUserSlots = manager.userPresetCount > 0;
    presetBox.defaultStored = ! manager.records.empty() && manager.records.front().stored;

    bool earlierAvailable = false, laterAvailable = false;

    for (int i = 0; i < (int) manager.records.size(); ++i)
    {
        earlierAvailable = earlierAvailable || (i < current && manager.isPresetAvailable (i));
        laterAvailable = laterAvailable || (i > current && manager.isPresetAvailable (i));
    }

    previousPresetButton.setEnabled (earlierAvailable);
    nextPresetButton.setEnabled (laterAvailable);

    if (controller->historyChanged)
    {
        controller->historyChanged = false;

        const auto describe = [this] (const UndoStep* step)
        {
            return step != nullptr ? describeUndoStep (*controller, *step) : juce::String();
        };

        undoButton.setTooltip (describe (history.getStepBeforePosition()));
        redoButton.setTooltip (describe (history.getStepAtPosition()));
    }

    if (manager.namesChanged)
    {
        manager.namesChanged = false;

        for (int i = 0; i < (int) manager.records.size(); ++i)
        {
            if (presetBox.indexOfItemId (i + 1) < 0)
                continue;

            presetBox.changeItemText (i + 1, controller->getPresetName (i));
            presetBox.setItemEnabled (i + 1, manager.isPresetAvailable (i));
        }

        if (manager.isValidRecordIndex (current))
            presetBox.setText (manager.records[(size_t) current].name, juce::dontSendNotification);
    }

    if (manager.currentIndexChanged)
    {
        manager.currentIndexChanged = false;
        presetBox.setSelectedId (current + 1, juce::dontSendNotification);
    }
}
