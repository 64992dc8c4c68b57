#pragma once

/** The chunk types of the audio engine.

    The engine walks every host block in chunks of at most 32 frames and its
    building blocks work on them in place. Only the first count samples of a
    chunk are meaningful; the storage is not cleared, since the engine makes
    a dozen chunks for every 32 frames it processes.
*/

/** The largest number of frames the engine processes in one step. */
constexpr int maxChunkFrames = 32;

/** Up to 32 samples of one channel, in double precision. */
struct MonoChunk
{
    double samples[maxChunkFrames + 1];
    int count = 0;
};

/** Runs a filter that takes one sample at a time over a chunk, in place.
    The filter works on a local copy, which keeps its state in registers: the
    chunk could alias it.
*/
template <typename Filter>
void processInPlace (Filter& filter, MonoChunk& chunk) noexcept
{
    auto local = filter;

    for (int i = 0; i < chunk.count; ++i)
        chunk.samples[i] = local.process (chunk.samples[i]);

    filter = local;
}

/** Up to 32 interleaved (left, right) frames, in double precision. */
struct StereoChunk
{
    double samples[2 * (maxChunkFrames + 1)];
    int count = 0;
};

/** One record of the spectrum analyser's queue: the difference channel of one
    chunk, in single precision.
*/
struct AnalyserChunk
{
    float samples[maxChunkFrames] {};
    int count = 0;
    bool followsGap = false;   // the feed paused before this chunk: what came before is stale
};
