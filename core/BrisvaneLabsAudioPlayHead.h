#pragma once

#include "core/BrisvaneLabsAudioProcessor.h"

/**
    The play head the processor hands to JUCE: forwards the host's position,
    and in REAPER drives the transport and the edit cursor.
*/
class BrisvaneLabsAudioProcessor::BrisvaneLabsAudioPlayHead : public juce::AudioPlayHead
{
public:
    explicit BrisvaneLabsAudioPlayHead (const BrisvaneLabsAudioProcessor& owner);

    /** The host's play head to forward to; may be null. */
    void setHostPlayHead (juce::AudioPlayHead* hostPlayHead) noexcept  { host = hostPlayHead; }

    juce::Optional<PositionInfo> getPosition() const override;
    bool canControlTransport() override;
    void transportPlay (bool shouldStartPlaying) override;
    void transportRecord (bool shouldStartRecording) override;
    void transportRewind() override;

    /** Moves REAPER's edit cursor, with the view and playback. */
    void setEditCursorPosition (double timeInSeconds);

private:
    const BrisvaneLabsAudioProcessor& processor;
    std::atomic<juce::AudioPlayHead*> host { nullptr };
};
