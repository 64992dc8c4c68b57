#include "engine/BvrSilvaranAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
// A sample this large, an infinity or a NaN silences its whole chunk before
// the engine sees it.
constexpr double wildSampleLimit = 100000.0;

/** Fills mid and side with the sum and difference of count frames of left
    and right, or with silence when any of their samples is wild; returns
    false then.
*/
template <typename Sample>
bool fillMidSide (MonoChunk& mid, MonoChunk& side, const Sample* left, const Sample* right, int count) noexcept
{
    typedef double Pair __attribute__ ((vector_size (16)));
    typedef long long PairTest __attribute__ ((vector_size (16)));

    mid.count = side.count = count;
    PairTest tame { -1, -1 };
    const PairTest magnitudeBits { 0x7fffffffffffffff, 0x7fffffffffffffff };

    // Two frames at a time, with one test for the whole chunk beside the
    // sums; a NaN fails it too. An odd count fills one entry past the end.
    for (int i = 0; i < count; i += 2)
    {
        const bool pair = i + 1 < count;
        const Pair l { (double) left[i], pair ? (double) left[i + 1] : 0.0 };
        const Pair r { (double) right[i], pair ? (double) right[i + 1] : 0.0 };
        tame &= ((Pair) ((PairTest) l & magnitudeBits) < wildSampleLimit) & ((Pair) ((PairTest) r & magnitudeBits) < wildSampleLimit);
        const Pair m = (l + r) * 0.5, s = (l - r) * 0.5;
        __builtin_memcpy (mid.samples + i, &m, sizeof (m));
        __builtin_memcpy (side.samples + i, &s, sizeof (s));
    }

    if (tame[0] && tame[1])
        return true;

    std::fill (mid.samples, mid.samples + count, 0.0);
    std::fill (side.samples, side.samples + count, 0.0);
    return false;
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

    // The output channels are the input's, in place.
    Sample* outLeft = output.getWritePointer (0);
    Sample* outRight = output.getNumChannels() > 1 ? output.getWritePointer (1) : nullptr;
    MonoChunk mid, side;

    for (int start = 0; start < numSamples; start += maxChunkFrames)
    {
        const int count = juce::jmin (maxChunkFrames, numSamples - start);
        const bool tame = fillMidSide (mid, side, left + start, right + start, count);

        // Untouched, the output is the input still in place, or silence for
        // a wild input.
        if (engine.processMidSide (mid, side, hostBypassed, skipAnalyser) || ! tame)
        {
            for (int i = 0; i < count; ++i)
                outLeft[start + i] = (Sample) (mid.samples[i] + side.samples[i]);

            if (outRight != nullptr)
                for (int i = 0; i < count; ++i)
                    outRight[start + i] = (Sample) (mid.samples[i] - side.samples[i]);
        }

        syncParametersOnAudioThread (count);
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
