// The block adapter and the two roads by which parameter changes reach the DSP.
#include "core/BrisvaneLabsAudioProcessor.h"

namespace
{
// The frame counter is wrapped to zero once past this limit, long before an int would overflow.
constexpr int serviceCounterLimit = 1000000000;
// A flush scans the parameters at most this many times.
constexpr int maxFlushPasses = 3;

/** Blocks that arrive before the first prepareToPlay are carried in slices of this size. */
constexpr int initialScratchFrames = 512;
} // namespace

void BrisvaneLabsAudioProcessor::sizeScratchBuffer (int maximumBlockSize)
{
    // The buffer gets at least one channel and at least initialScratchFrames frames: a maximum
    // block of 256 gives 512 frames, and one of 2048 gives 2048.
    const int channels = juce::jmax (1, getTotalNumInputChannels(), getTotalNumOutputChannels());
    const int frames = juce::jmax (initialScratchFrames, maximumBlockSize);
    scratch.setSize (channels, frames, false, false, true);
}

void BrisvaneLabsAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Float blocks go through the double scratch buffer. The bypassed variants pass true so
    // processDouble knows the host bypassed it.
    processFloatAsDouble (buffer, midi, false);
}

void BrisvaneLabsAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi)
{
    processDouble (buffer, midi, false);
}

void BrisvaneLabsAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    processFloatAsDouble (buffer, midi, true);
}

void BrisvaneLabsAudioProcessor::processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi)
{
    processDouble (buffer, midi, true);
}

void BrisvaneLabsAudioProcessor::processDouble (juce::AudioBuffer<double>&, juce::MidiBuffer&, bool)
{
}

void BrisvaneLabsAudioProcessor::processFloatAsDouble (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool hostBypassed)
{
    const int inputs = getTotalNumInputChannels();
    const int outputs = getTotalNumOutputChannels();
    const int available = buffer.getNumChannels();
    // Channels beyond the scratch buffer's count are neither processed nor copied back.
    const int channels = juce::jmin (juce::jmax (inputs, outputs), scratch.getNumChannels());
    const int numSamples = buffer.getNumSamples();

    // The scratch buffer was sized in prepareToPlay; a longer block is carried
    // through it in slices, so the audio thread never allocates.
    for (int start = 0; start < numSamples; start += scratch.getNumSamples())
    {
        // A 1200-sample block with 512 scratch frames runs as slices of 512, 512 and 176.
        const int length = juce::jmin (scratch.getNumSamples(), numSamples - start);
        // The slice points into the scratch memory and owns nothing, so building it allocates no
        // samples.
        juce::AudioBuffer<double> slice (scratch.getArrayOfWritePointers(), channels, length);

        for (int c = 0; c < channels; ++c)
        {
            auto* destination = slice.getWritePointer (c);

            // An input is copied only if the layout has it and the host's buffer carries it; every
            // other channel starts as silence.
            if (c < inputs && c < available)
            {
                const auto* source = buffer.getReadPointer (c, start);

                for (int i = 0; i < length; ++i)
                    destination[i] = (double) source[i];
            }
            else
            {
                juce::FloatVectorOperations::clear (destination, length);
            }
        }

        processDouble (slice, midi, hostBypassed);

        // Only channels that are outputs and are present in both the host buffer and the slice are
        // written back.
        for (int c = 0; c < juce::jmin (outputs, available, channels); ++c)
        {
            const auto* source = slice.getReadPointer (c);
            auto* destination = buffer.getWritePointer (c, start);

            for (int i = 0; i < length; ++i)
                destination[i] = (float) source[i];
        }
    }
}

//==============================================================================
bool BrisvaneLabsAudioProcessor::applyIfPending (int parameterIndex)
{
    // The bit is cleared before the change is applied, so a value set while
    // parameterChanged runs raises it again and is not lost.
    if (! params.getParameter (parameterIndex).testAndClearChange (Parameter::ChangeDsp))
        return false;

    // Returning true lets flushParameterChanges count the change against its budget.
    parameterChanged (parameterIndex);
    return true;
}

void BrisvaneLabsAudioProcessor::applyPolledParameterChanges()
{
    // Polled parameters are applied on every call, whatever the round-robin below picks.
    for (const int index : polledParameters)
        applyIfPending (index);
}

void BrisvaneLabsAudioProcessor::syncParametersOnAudioThread (int numFrames)
{
    applyPolledParameterChanges();

    serviceFrameCounter += numFrames;

    if (serviceFrameCounter > serviceCounterLimit)
        serviceFrameCounter = 0;

    if (const int count = params.getNumParameters(); count > 0)
        applyIfPending ((serviceFrameCounter / serviceChunkFrames) % count);

    serviceRequests();
}

bool BrisvaneLabsAudioProcessor::areBlocksRunning() const
{
    // A host extension's report of running audio, when present, is preferred over the prepared
    // flag.
    if (reaperExtensions != nullptr)
        return reaperExtensions->isAudioRunning();

    return prepared.load();
}

void BrisvaneLabsAudioProcessor::flushParameterChanges()
{
    // With a remote peer nothing is applied here and editedInEditor stays set.
    if (hasRemotePeer())
        return;

    juce::FloatVectorOperations::enableFlushToZeroMode (true);

    applyPolledParameterChanges();

    const int count = params.getNumParameters();
    const int blockSize = getBlockSize();
    // While blocks run, the budget is one change per serviceChunkFrames of block: a 512-frame
    // block with 64-frame chunks applies at most 8 and leaves the rest to the audio thread.
    // Otherwise every parameter may be applied.
    const int budget = blockSize >= serviceChunkFrames && areBlocksRunning() ? blockSize / serviceChunkFrames : count;

    int applied = 0;

    for (int pass = 0; pass < maxFlushPasses && applied < budget; ++pass)
    {
        int appliedInPass = 0;

        for (int i = 0; i < count && applied < budget; ++i)
        {
            if (applyIfPending (i))
            {
                ++applied;
                ++appliedInPass;
            }
        }

        // A later pass only catches marks raised again during parameterChanged; a pass that
        // applies nothing ends the loop.
        if (appliedInPass == 0)
            break;
    }

    controller.editedInEditor = false;
}

bool BrisvaneLabsAudioProcessor::tryFlushParameterChanges()
{
    // The lock is only tried: if the audio callback holds it, false comes back and the pending
    // marks wait for the audio thread.
    const juce::ScopedTryLock stl (getCallbackLock());

    if (! stl.isLocked())
        return false;

    flushParameterChanges();
    return true;
}
