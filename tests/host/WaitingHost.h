#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

/** The host's audio thread: runs the plug-in's blocks one after the other,
    with no pause between them, until it is destroyed. It can be held between
    two blocks (the plug-in's callback lock is then free), and a host call can
    ask it for one more whole block even while it is held.
*/
class HostAudioThread
{
public:
    explicit HostAudioThread (juce::AudioPluginInstance& p)
        : plugin (p), buffer (2, p.getBlockSize()), thread ([this] { run(); })
    {
    }

    ~HostAudioThread()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            running = false;
        }

        changed.notify_all();
        thread.join();
    }

    /** Returns once the thread rests between two blocks, where it stays until released. */
    void hold()
    {
        std::unique_lock<std::mutex> lock (mutex);
        held = true;
        changed.wait (lock, [this] { return started == finished; });
    }

    void release()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            held = false;
        }

        changed.notify_all();
    }

    /** Waits until a block that begins after this call has ended, letting one
        more block run when the thread is held; false when none ended in time. */
    bool awaitOneWholeBlock (std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock (mutex);
        const auto target = started + 1;

        if (held)
            ++permits;

        changed.notify_all();
        return changed.wait_for (lock, limit, [&] { return finished >= target; });
    }

    bool isThisThread() const  { return std::this_thread::get_id() == thread.get_id(); }

private:
    void run()
    {
        juce::MidiBuffer midi;
        juce::Random random (1);

        for (;;)
        {
            {
                std::unique_lock<std::mutex> lock (mutex);
                changed.wait (lock, [this] { return ! running || ! held || permits > 0; });

                if (! running)
                    return;

                if (held)
                    --permits;

                ++started;
            }

            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (c, i, (random.nextFloat() - 0.5f) * (c == 0 ? 0.5f : -0.3f));

            plugin.processBlock (buffer, midi);

            {
                const std::lock_guard<std::mutex> lock (mutex);
                ++finished;
            }

            changed.notify_all();
        }
    }

    juce::AudioPluginInstance& plugin;
    juce::AudioBuffer<float> buffer;
    std::mutex mutex;
    std::condition_variable changed;
    bool running = true, held = false;
    int permits = 0;
    long started = 0, finished = 0;
    std::thread thread;
};

/** The host's side of every call the plug-in makes into it (restartComponent,
    performEdit, beginEdit and endEdit, setDirty all end in these callbacks),
    answered as Ardour does: only after its audio thread has finished one more
    whole block. A plug-in that calls while its audio thread cannot get through
    a block hangs such a host for good; here the wait gives up after a few
    seconds and is counted instead.
*/
class WaitingHostCallbacks : public juce::AudioProcessorListener
{
public:
    WaitingHostCallbacks (juce::AudioPluginInstance& p, HostAudioThread& a) : plugin (p), audio (a)
    {
        plugin.addListener (this);
    }

    ~WaitingHostCallbacks() override  { plugin.removeListener (this); }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override  { waitForABlock(); }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override      { waitForABlock(); }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override  { waitForABlock(); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override    { waitForABlock(); }

    /** Calls into the host that waited in vain for the audio thread. */
    int getStuckCalls() const noexcept  { return stuck.load(); }

private:
    void waitForABlock()
    {
        // The host never waits for its own audio thread on that thread.
        if (! audio.isThisThread() && ! audio.awaitOneWholeBlock (std::chrono::seconds (5)))
            ++stuck;
    }

    juce::AudioPluginInstance& plugin;
    HostAudioThread& audio;
    std::atomic<int> stuck { 0 };
};

/** Ends the process with a failure when a step has not finished in time, so a
    hang that nothing else catches cannot stall the test run. */
class Watchdog
{
public:
    Watchdog (const char* step, std::chrono::seconds limit)
        : thread ([this, step, limit]
          {
              std::unique_lock<std::mutex> lock (mutex);

              if (! finished.wait_for (lock, limit, [this] { return done; }))
              {
                  std::fprintf (stderr, "watchdog: \"%s\" did not finish within %d s\n", step, (int) limit.count());
                  std::_Exit (EXIT_FAILURE);
              }
          })
    {
    }

    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }

        finished.notify_all();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread thread;
};
