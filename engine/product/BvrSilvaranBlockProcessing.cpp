#include "engine/product/BvrSilvaranAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
// A sample this large, an infinity or a NaN silences its whole chunk before
// the engine sees it.
constexpr double wildSampleLimit = 100000.0;

/** Fills the chunk with count frames of left and right, or with silence
    when any of their samples is wild.
*/
template <typename Sample>
void fillChunk (StereoChunk& chunk, const Sample* left, const Sample* right, int count) noexcept
{
    typedef double Frame __attribute__ ((vector_size (16)));
    typedef long long FrameTest __attribute__ ((vector_size (16)));

    chunk.count = count;
    FrameTest tame { -1, -1 };

    // One test for the whole chunk, on both channels at once: a frame is
    // built for the chunk anyway. A NaN fails the comparison too.
    for (int i = 0; i < count; ++i)
    {
        const Frame frame { (double) left[i], (double) right[i] };
        __builtin_memcpy (chunk.samples + 2 * i, &frame, sizeof (frame));
        const Frame magnitude { std::abs (frame[0]), std::abs (frame[1]) };
        tame &= magnitude < wildSampleLimit;
    }

    if (! (tame[0] && tame[1]))
        std::fill (chunk.samples, chunk.samples + 2 * count, 0.0);
}
} // namespace

void BvrSilvaranAudioProcessor::processDouble (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&, bool hostBypassed)
{
    processBlockOf (buffer, hostBypassed);
}

void BvrSilvaranAudioProcessor::processFloatAsDouble (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool hostBypassed)
{
    // A stereo block goes through the engine chunk by chunk straight from
    // single precision and back, which gives what the base's double-precision
    // scratch buffer gives, in two passes fewer.
    if (inputLayout.load() == InputLayout::stereo)
        processBlockOf (buffer, hostBypassed);
    else
        BrisvaneLabsAudioProcessor::processFloatAsDouble (buffer, midi, hostBypassed);
}

template <typename Sample>
void BvrSilvaranAudioProcessor::processBlockOf (juce::AudioBuffer<Sample>& buffer, bool hostBypassed)
{
    // Filter tails that die away must not fall into slow denormal arithmetic.
    const juce::ScopedNoDenormals noDenormals;

    lastBlockHostBypassed = hostBypassed;

    const auto layout = inputLayout.load();

    if (layout == InputLayout::other || getBusCount (false) == 0)
        return;

    // The main buses both start at the buffer's first channel; a buffer with
    // fewer channels than the layout gets views of the channels it has.
    const auto busView = [&buffer] (int busChannels)
    {
        return juce::AudioBuffer<Sample> (buffer.getArrayOfWritePointers(), juce::jmin (busChannels, buffer.getNumChannels()),
                                          buffer.getNumSamples());
    };

    auto input = busView (getMainBusNumInputChannels());
    auto output = busView (getMainBusNumOutputChannels());

    if (layout == InputLayout::stereo)
        processStereo (input, output, hostBypassed);
    else if constexpr (std::is_same_v<Sample, double>)
        processMono (input, output);
}

bool BvrSilvaranAudioProcessor::isAnalyserSkipped()
{
    // Only an open editor shows the spectrum, and not while rendering offline.
    if (! editorOpen || isNonRealtime())
        return true;

    auto& parameters = getParamManager();
    return ! parameters.getParameter (ProductParameters::analyserIn).getValueBool()
        && ! parameters.getParameter (ProductParameters::analyserOut).getValueBool();
}

void BvrSilvaranAudioProcessor::setStereoInput (bool stereo)
{
    monoInput = ! stereo;

    if (engine.stereoInput == stereo)
        return;

    // The engine's paths differ: every parameter is applied again.
    engine.stereoInput = stereo;
    auto& parameters = getParamManager();

    for (int i = 0; i < parameters.getNumParameters(); ++i)
        parameters.getParameter (i).setChangePending (Parameter::ChangeDsp);
}

template <typename Sample>
void BvrSilvaranAudioProcessor::processStereo (juce::AudioBuffer<Sample>& input, juce::AudioBuffer<Sample>& output,
                                               bool hostBypassed)
{
    setStereoInput (true);

    if (input.getNumChannels() == 0 || output.getNumChannels() == 0)
        return;

    const bool skipAnalyser = isAnalyserSkipped();

    // Only an open editor reads the meters.
    engine.setMetering (editorOpen);
    const int numSamples = input.getNumSamples();
    const Sample* left = input.getReadPointer (0);
    const Sample* right = input.getReadPointer (juce::jmin (1, input.getNumChannels() - 1));

    StereoChunk chunk;

    for (int start = 0; start < numSamples; start += maxChunkFrames)
    {
        fillChunk (chunk, left + start, right + start, juce::jmin (maxChunkFrames, numSamples - start));
        engine.processChunk (chunk, hostBypassed, skipAnalyser);

        Sample* outLeft = output.getWritePointer (0);

        for (int i = 0; i < chunk.count; ++i)
            outLeft[start + i] = (Sample) chunk.samples[2 * i];

        if (output.getNumChannels() > 1)
        {
            Sample* outRight = output.getWritePointer (1);

            for (int i = 0; i < chunk.count; ++i)
                outRight[start + i] = (Sample) chunk.samples[2 * i + 1];
        }

        syncParametersOnAudioThread (chunk.count);
    }
}

void BvrSilvaranAudioProcessor::processMono (juce::AudioBuffer<double>& input, juce::AudioBuffer<double>& output)
{
    setStereoInput (false);

    if (input.getNumChannels() == 0 || output.getNumChannels() == 0)
        return;

    const int numSamples = input.getNumSamples();

    for (int start = 0; start < numSamples; start += maxChunkFrames)
    {
        MonoChunk chunk;
        chunk.count = juce::jmin (maxChunkFrames, numSamples - start);
        std::copy_n (input.getReadPointer (0, start), chunk.count, chunk.samples);

        // A mono input passes unprocessed, delayed by the latency reported.
        if (engine.isInLatencyMode())
            engine.bypassMidDelay.process (chunk);

        std::copy_n (chunk.samples, chunk.count, output.getWritePointer (0, start));
        syncParametersOnAudioThread (chunk.count);
    }
}
