// Cost of the product editor, under Xvfb with a window manager:
//
//     xvfb-run -a -s "-screen 0 1920x1080x24" scripts/with-window-manager.sh build/bench/bench_editor
//
// - productTick: one periodicUpdate on the message thread, analysers on, at
//   48 kHz, with a block of audio processed between ticks (outside the
//   timing) so that spectra, filter curves and meter readings arrive as they
//   do in a host; its budget is the 10 ms between two ticks;
// - openEditorProcessCpu: what the editor costs while audio runs at real-time
//   pace, drawn with Mesa's software OpenGL, in four configurations (the
//   label names each): editor closed, which runs first and is the baseline;
//   editor open with pink noise; with silence; with pink noise and both
//   analysers off (otherwise factory settings). Each settles for a while,
//   then the message loop runs for a fixed CPU window with nothing else in
//   the process. Counters:
//     cores                          the whole process's CPU seconds per wall
//                                    second, all threads (llvmpipe's too);
//     frames_per_s                   frames the plot drew;
//     identical_frames_per_s         frames_per_s times the share of frames
//                                    identical to the one before;
//     cpu_ms_per_frame_above_closed  (cores - closed cores) per frame, when
//                                    frames were drawn.
//   Comparing frames needs a screen grab after each one, which costs far
//   more than a frame; so the share comes from a separate, shorter capture
//   window after the CPU window, and never counts in cores. There the frame
//   counter is polled every few ms; after each new frame the plot's window
//   is grabbed once the frame is on screen and compared with the grab
//   before.
#include <benchmark/benchmark.h>

#include "bench/ProcessCpuTime.h"
#include "core/SettingsStore.h"
#include "engine/product/ProductParameters.h"
#include "plot/MagnitudePlot.h"
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"
#include "tests/support/DifferenceSignal.h"
#include "tests/support/XErrorRecorder.h"
#include "tests/support/TemporaryHome.h"

#include <atomic>
#include <cstring>
#include <iterator>
#include <thread>

// Last: it brings in Xlib's macros.
#include "tests/support/ScreenCapture.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480;

void processOneBlock (BvrSilvaranAudioProcessor& processor, juce::AudioBuffer<float>& buffer, DifferenceSignal& signal)
{
    juce::MidiBuffer midi;
    signal.fill (buffer);
    const juce::ScopedLock sl (processor.getCallbackLock());
    processor.processBlock (buffer, midi);
}

/** The processor, prepared, with some parameters set, and its editor in a
    window at 100 % once opened. */
struct Plugin
{
    explicit Plugin (std::initializer_list<std::pair<int, float>> parameters)
    {
        SettingsStore::set (processor.getController(), "ui_scale", "scale", "1.00");
        processor.prepareToPlay (sampleRate, blockSize);

        for (const auto& [index, value] : parameters)
            processor.setParameterFromEditor (index, value);
    }

    ~Plugin()
    {
        editor.reset();
        processor.releaseResources();
    }

    void openEditor()
    {
        editor = std::make_unique<BvrSilvaranAudioProcessorEditor> (processor);
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    BvrSilvaranAudioProcessor processor;
    std::unique_ptr<BvrSilvaranAudioProcessorEditor> editor;
};

void productTick (benchmark::State& state)
{
    // Dynamic on: the filter curves move with the signal too.
    Plugin plugin ({ { ProductParameters::analyserIn, 1.0f }, { ProductParameters::analyserOut, 1.0f },
                     { ProductParameters::dynamic, 1.0f } });
    plugin.openEditor();
    juce::AudioBuffer<float> buffer (2, blockSize);
    DifferenceSignal signal (sampleRate);

    // Settle: analysis grid built, first spectra in.
    for (int i = 0; i < 50; ++i)
    {
        processOneBlock (plugin.processor, buffer, signal);
        plugin.editor->periodicUpdate();
    }

    for (auto _ : state)
    {
        state.PauseTiming();
        processOneBlock (plugin.processor, buffer, signal);
        // Lets the analyser thread take the block, as the time between ticks does.
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
        state.ResumeTiming();

        plugin.editor->periodicUpdate();
    }
}
BENCHMARK (productTick)->Unit (benchmark::kMicrosecond)->Iterations (2000);

enum class Signal { pinkNoise, silence };

/** A host's audio thread: blocks of independent pink noise in each channel
    (about -18 dBFS, like music) or of silence, at real-time pace so that the
    audio's own CPU is what a host would see, until it is destroyed. */
class RealTimeAudio
{
public:
    RealTimeAudio (juce::AudioProcessor& p, Signal s)
        : processor (p), signal (s), buffer (2, blockSize), thread ([this] { run(); })
    {
    }

    ~RealTimeAudio()
    {
        running = false;
        thread.join();
    }

private:
    /** Paul Kellet's economy pink filter over white noise. */
    struct PinkNoise
    {
        float next (juce::Random& random)
        {
            constexpr float gainToMinus18dBFS = 0.0733f;
            const auto white = random.nextFloat() * 2.0f - 1.0f;
            b0 = 0.99765f * b0 + white * 0.0990460f;
            b1 = 0.96300f * b1 + white * 0.2965164f;
            b2 = 0.57000f * b2 + white * 1.0526913f;
            return gainToMinus18dBFS * (b0 + b1 + b2 + white * 0.1848f);
        }

        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    };

    void run()
    {
        const auto blockDuration = std::chrono::duration<double> (blockSize / sampleRate);
        auto due = std::chrono::steady_clock::now();
        juce::MidiBuffer midi;

        while (running)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, signal == Signal::silence ? 0.0f : pink[channel].next (random));

            {
                const juce::ScopedLock sl (processor.getCallbackLock());
                processor.processBlock (buffer, midi);
            }

            due += std::chrono::duration_cast<std::chrono::steady_clock::duration> (blockDuration);
            std::this_thread::sleep_until (due);
        }
    }

    juce::AudioProcessor& processor;
    const Signal signal;
    juce::AudioBuffer<float> buffer;
    juce::Random random { 20 };
    PinkNoise pink[2];
    std::atomic<bool> running { true };
    std::thread thread;
};

struct Configuration
{
    const char* name;
    bool editorOpen;
    Signal signal;
    bool analysersOn;
    bool dynamicOn = false;
};

// The closed editor first: the others are measured against it.
constexpr Configuration configurations[] =
{
    { "editor closed",                         false, Signal::pinkNoise, true  },
    { "editor open, pink noise",               true,  Signal::pinkNoise, true  },
    { "editor open, silence",                  true,  Signal::silence,   true  },
    { "editor open, pink noise, analysers off", true,  Signal::pinkNoise, false },
    { "editor open, pink noise, dynamic on",   true,  Signal::pinkNoise, true, true },
};

constexpr int settleMs = 2000;   // analysis and the correlation's mean settle
constexpr int cpuWindowMs = 5000;
constexpr int captureWindowMs = 3000;

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;

    const juce::Image::BitmapData first (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData second (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (first.getLinePointer (y), second.getLinePointer (y), (size_t) (a.getWidth() * first.pixelStride)) != 0)
            return false;

    return true;
}

/** One configuration running: the plug-in and its audio. Message thread. */
class Run
{
public:
    explicit Run (const Configuration& c)
        : plugin ({ { ProductParameters::analyserIn, c.analysersOn ? 1.0f : 0.0f },
                    { ProductParameters::analyserOut, c.analysersOn ? 1.0f : 0.0f },
                    { ProductParameters::dynamic, c.dynamicOn ? 1.0f : 0.0f } }),
          audio (plugin.processor, c.signal)
    {
        if (c.editorOpen)
            plugin.openEditor();

        juce::MessageManager::getInstance()->runDispatchLoopUntil (settleMs);
    }

    struct CpuWindow
    {
        double cores = 0.0, framesPerSecond = 0.0;
    };

    /** The message loop runs for the CPU window and nothing else. */
    CpuWindow measureCpu()
    {
        const auto framesBefore = drawnFrames();
        const auto cpuBefore = processCpuSeconds();
        const auto wallBefore = juce::Time::getMillisecondCounterHiRes();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (cpuWindowMs);
        const auto wallSeconds = (juce::Time::getMillisecondCounterHiRes() - wallBefore) * 0.001;
        const auto cpuSeconds = processCpuSeconds() - cpuBefore;

        return { cpuSeconds / wallSeconds, (drawnFrames() - framesBefore) / wallSeconds };
    }

    /** For the capture window, grabs the plot's window content after each
        new frame and returns the share of frames identical to the one
        before (0 with fewer than two frames). */
    double measureIdenticalShare()
    {
        if (plugin.editor == nullptr)
            return 0.0;

        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) captureWindowMs;
        auto seen = drawnFrames();
        juce::Image previous;
        int compared = 0, identical = 0;

        while (juce::Time::getMillisecondCounter() < end)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (pollMs);
            const auto frame = drawnFrames();

            if (frame == seen)
                continue;

            seen = frame;
            auto capture = grabOnceSwapped (frame, previous);

            if (previous.isValid())
            {
                ++compared;
                identical += samePixels (capture, previous) ? 1 : 0;
            }

            previous = std::move (capture);
        }

        return compared > 0 ? (double) identical / compared : 0.0;
    }

private:
    static constexpr int pollMs = 3;
    static constexpr int swapWaitMs = 60;  // well above a frame's rasterising on llvmpipe

    /** The plot's window content once `frame` is on screen. The counter rises
        as a frame starts; llvmpipe rasterises it at the swap, some way later.
        So this grabs again while the picture still equals `previous`, for at
        most swapWaitMs: an unchanged picture is then an identical frame. The
        next frame starts only after this one's swap, so once it starts, one
        more grab shows this frame. */
    juce::Image grabOnceSwapped (int frame, const juce::Image& previous)
    {
        const auto& plot = plugin.editor->getDisplay().getPlot();
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) swapWaitMs;

        for (;;)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (pollMs);
            const auto nextStarted = drawnFrames() != frame;
            auto capture = ScreenCapture::grab (plot.getScreenBounds());

            if (nextStarted || ! samePixels (capture, previous) || juce::Time::getMillisecondCounter() >= deadline)
                return capture;
        }
    }

    int drawnFrames() const
    {
        return plugin.editor != nullptr ? plugin.editor->getDisplay().getPlot().getDrawnFrames() : 0;
    }

    Plugin plugin;
    RealTimeAudio audio;
};

/** The closed editor's cores, measured once per program run. */
double closedCores()
{
    static const double cores = Run (configurations[0]).measureCpu().cores;
    return cores;
}

void openEditorProcessCpu (benchmark::State& state)
{
    const auto& configuration = configurations[state.range (0)];
    state.SetLabel (configuration.name);

    for (auto _ : state)
    {
        if (! configuration.editorOpen)
        {
            state.counters["cores"] = closedCores();
            continue;
        }

        const auto baseline = closedCores();
        Run run (configuration);
        const auto cpu = run.measureCpu();
        const auto identicalShare = run.measureIdenticalShare();

        state.counters["cores"] = cpu.cores;
        state.counters["frames_per_s"] = cpu.framesPerSecond;
        state.counters["identical_frames_per_s"] = cpu.framesPerSecond * identicalShare;

        if (cpu.framesPerSecond > 0.0)
            state.counters["cpu_ms_per_frame_above_closed"] = (cpu.cores - baseline) * 1000.0 / cpu.framesPerSecond;
    }
}
BENCHMARK (openEditorProcessCpu)->DenseRange (0, (int) std::size (configurations) - 1)
                                ->Unit (benchmark::kSecond)->Iterations (1);
} // namespace

int main (int argc, char** argv)
{
    // The editor reads and writes settings: never the user's own.
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    XErrorRecorder::install();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
