// Programs, host state, edits from the editor and keeping the host in step.
#include "core/BrisvaneLabsAudioProcessor.h"

#include "core/BrisvaneLabsAudioProcessorParameter.h"
#include "core/EditUndoRecorder.h"
#include "core/HostState.h"

#include <cmath>

// Read under the controller's mutex, so the count matches the record list even while another
// thread changes it.
int BrisvaneLabsAudioProcessor::getNumPrograms()
{
    const juce::ScopedLock sl (controller.getMutex());
    return (int) params.records.size();
}

int BrisvaneLabsAudioProcessor::getCurrentProgram()
{
    const juce::ScopedLock sl (controller.getMutex());
    return params.currentPreset;
}

void BrisvaneLabsAudioProcessor::setCurrentProgram (int index)
{
    // Only a valid index that is a factory preset or a stored record can be chosen. With eight
    // factory presets, index 3 is always selectable, and index 9 only if records[9] is stored. The
    // mutex is held just for this test and is released before selectPreset runs.
    const bool selectable = [this, index]
    {
        const juce::ScopedLock sl (controller.getMutex());
        return params.isValidRecordIndex (index)
            && (index < params.factoryPresetCount || params.records[(size_t) index].stored);
    }();

    if (selectable)
        controller.selectPreset (index);

    // Runs whether or not the index was accepted. If the audio callback holds its lock, nothing is
    // flushed here and the pending changes wait for the audio thread.
    tryFlushParameterChanges();

    if (selectable)
        tellHostValuesChanged();
}

const juce::String BrisvaneLabsAudioProcessor::getProgramName (int index)
{
    return controller.getPresetName (index);
}

void BrisvaneLabsAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (params.isValidRecordIndex (index))
        controller.renamePreset (index, newName);
}

void BrisvaneLabsAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    refreshInstanceNameFromHost();

    juce::XmlElement element (HostState::getElementName());
    // The controller's state goes into an element named by HostState and is stored in JUCE's
    // binary XML form.
    HostState::writeStateXml (controller, element);
    copyXmlToBinary (element, destination);
}

void BrisvaneLabsAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    refreshInstanceNameFromHost();

    // Anything but this plug-in's state element leaves the instance as it is:
    // a damaged or foreign block must not wipe the user's settings.
    const auto element = HostState::readStateBlock (data, sizeInBytes);

    if (element == nullptr || ! HostState::isStateElement (*element))
        return;

    // The controller is restored first, then stateRestored sees the element, and only then does
    // the host read the new values.
    HostState::restoreStateXml (controller, *element);
    stateRestored (*element);
    tellHostValuesChanged();
}

// Receives the element just restored, before the host is told of the new values; here it does
// nothing.
void BrisvaneLabsAudioProcessor::stateRestored (const juce::XmlElement&)
{
}

void BrisvaneLabsAudioProcessor::addListener (juce::AudioProcessorListener* listener)
{
    juce::AudioProcessor::addListener (listener);
    // The link hears of a listener only after JUCE has it, and removeListener undoes the two steps
    // in the opposite order.
    editControllerLink.listenerAdded (listener);
}

void BrisvaneLabsAudioProcessor::removeListener (juce::AudioProcessorListener* listener)
{
    editControllerLink.listenerRemoved (listener);
    juce::AudioProcessor::removeListener (listener);
}

void BrisvaneLabsAudioProcessor::tellHostValuesChanged()
{
    // JUCE's VST3 wrapper answers a program change with "values changed";
    // the host then reads them from the edit controller, so its copies go first.
    editControllerLink.pushValues (getParameters());

    // The host has just been given every value, so each host mark is cleared and
    // syncAllParametersToHost does not send them again.
    for (int i = 0; i < params.getNumParameters(); ++i)
        params.getParameter (i).clearChange (Parameter::ChangeHost);

    // Called back from inside the host's program call, Ardour waits for itself.
    hostDisplayRefresh.triggerAsyncUpdate();
}

//==============================================================================
void BrisvaneLabsAudioProcessor::setParameterFromEditor (int parameterIndex, float normalisedValue)
{
    // A value the parameter would refuse must leave no undo step, no
    // modified mark and no message to the host behind.
    if (! std::isfinite (normalisedValue))
        return;

    // Values are kept to 0..1: 1.2 becomes 1.0 and -0.1 becomes 0.0.
    normalisedValue = juce::jlimit (0.0f, 1.0f, normalisedValue);
    float valueForHost = 0.0f;

    {
        const juce::ScopedLock sl (controller.getMutex());

        // An index outside the parameters returns here, before any undo step, mark or message.
        if (! juce::isPositiveAndBelow (parameterIndex, params.getNumParameters()))
            return;

        auto& parameter = params.getParameter (parameterIndex);
        const float current = parameter.getValueNormalised();

        // An undo step is kept only when editBits holds no mark for this index, the parameter is
        // undoable, the value really changes and the recorder accepts it. historyChanged follows
        // the recorder's answer.
        if (! controller.editBits[(size_t) parameterIndex]
            && (parameter.getFlags() & Parameter::NotUndoable) == 0
            && ! (current == normalisedValue)
            && EditUndoRecorder::record (controller.getHistory(), parameterIndex, current, editClock()))
        {
            controller.historyChanged = true;
        }

        // ChangeAll raises every change mark, among them the DSP and host marks.
        parameter.setValueNormalised (true, Parameter::ChangeAll, normalisedValue);
        valueForHost = parameter.getValueNormalised();   // what the host bridge will report back

        controller.abStatesEqual = false;
        controller.presetModified = true;
        controller.editedInEditor = true;
    }

    // The flush happens after the mutex is released, and only if the audio callback lock is free
    // at once.
    tryFlushParameterChanges();

    // An index with no host bridge sends nothing.
    if (auto* bridge = getHostParameter (parameterIndex))
        bridge->sendValueChangedMessageToListeners (valueForHost);

    // Clearing the host mark after the message keeps syncAllParametersToHost from sending the same
    // value again.
    params.getParameter (parameterIndex).clearChange (Parameter::ChangeHost);
}

void BrisvaneLabsAudioProcessor::beginParameterGesture (int parameterIndex)
{
    if (auto* bridge = getHostParameter (parameterIndex))
        bridge->beginChangeGesture();
}

void BrisvaneLabsAudioProcessor::endParameterGesture (int parameterIndex)
{
    if (auto* bridge = getHostParameter (parameterIndex))
        bridge->endChangeGesture();
}

void BrisvaneLabsAudioProcessor::syncAllParametersToHost()
{
    {
        // Unlike tryFlushParameterChanges, this waits for the audio callback lock, so the polled
        // parameters are always applied before the host is updated.
        const juce::ScopedLock sl (getCallbackLock());
        applyPolledParameterChanges();
    }

    for (int i = 0; i < params.getNumParameters(); ++i)
    {
        auto& parameter = params.getParameter (i);

        // Test-and-clear sends each pending host change once and skips parameters without the
        // mark.
        if (parameter.testAndClearChange (Parameter::ChangeHost))
            if (auto* bridge = getHostParameter (i))
                bridge->sendValueChangedMessageToListeners (parameter.getValueNormalised());
    }
}

void BrisvaneLabsAudioProcessor::refreshHostDisplay()
{
    tryFlushParameterChanges();
    updateHostDisplay();
}

void BrisvaneLabsAudioProcessor::notifyProgramNamesChanged()
{
    // The program-changed detail asks the host to read the program list and names again.
    updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withProgramChanged (true));
}
