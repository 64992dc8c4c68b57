/*
 * Forwards position queries to the host play head last handed in. Transport and edit-cursor
 * requests become calls on the processor's REAPER extensions, and each does nothing when those are
 * null.
 */
#include "core/BrisvaneLabsAudioPlayHead.h"

BrisvaneLabsAudioProcessor::BrisvaneLabsAudioPlayHead::BrisvaneLabsAudioPlayHead (const BrisvaneLabsAudioProcessor& owner)
    : processor (owner)
{
}

juce::Optional<juce::AudioPlayHead::PositionInfo> BrisvaneLabsAudioProcessor::BrisvaneLabsAudioPlayHead::getPosition() const
{
    // Loaded once, so a concurrent setHostPlayHead cannot swap the pointer between the check and
    // the call.
    if (auto* hostPlayHead = host.load())
        return hostPlayHead->getPosition();

    // Empty position when no host play head was set.
    return {};
}

bool BrisvaneLabsAudioProcessor::BrisvaneLabsAudioPlayHead::canControlTransport()
{
    // Transport control is reported only when REAPER's API was found.
    return processor.getReaperExtensions() != nullptr;
}

void BrisvaneLabsAudioProcessor::BrisvaneLabsAudioPlayHead::transportPlay (bool shouldStartPlaying)
{
    if (auto* reaper = processor.getReaperExtensions())
        reaper->setPlaying (shouldStartPlaying);
}

void BrisvaneLabsAudioProcessor::BrisvaneLabsAudioPlayHead::transportRecord (bool shouldStartRecording)
{
    if (auto* reaper = processor.getReaperExtensions())
        reaper->setRecording (shouldStartRecording);
}

void BrisvaneLabsAudioProcessor::BrisvaneLabsAudioPlayHead::transportRewind()
{
    if (auto* reaper = processor.getReaperExtensions())
        reaper->goToStart();
}

void BrisvaneLabsAudioProcessor::BrisvaneLabsAudioPlayHead::setEditCursorPosition (double timeInSeconds)
{
    if (auto* reaper = processor.getReaperExtensions())
        reaper->setEditCursor (timeInSeconds);
}
