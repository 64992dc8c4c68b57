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
};
