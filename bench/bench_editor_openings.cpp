// First openings of two and of three editors at once, each set in a process
// of its own, as a user opens the editors of a new session. They close again
// together after a pause that changes from process to process, from before
// the first context is set up to after the first frames; during it the
// message thread runs messages or, every other process, is kept busy, as a
// host's often is while it opens windows. Counts the processes that crashed,
// hung, or had an OpenGL context current on two threads at once or destroyed
// under another thread (GlxContextRecorder); any makes the program exit
// with 1. Under Xvfb with a window manager, for example three hundred
// processes of each:
//
//     xvfb-run -a -s "-screen 0 1920x1080x24" scripts/with-window-manager.sh build/bench/bench_editor_openings --processes=300
//
// The test command runs four of each; without --processes, twenty.
#include <benchmark/benchmark.h>

#include "product_editor/BvrSilvaranAudioProcessorEditor.h"
#include "tests/support/GlxContextRecorder.h"
#include "tests/support/TemporaryHome.h"

#include <atomic>
#include <iostream>
#include <thread>

namespace
{
constexpr auto childFlag = "--child";
constexpr auto closedMark = "closed";
constexpr auto heldBack = "held";
constexpr int longestPauseMs = 400;
constexpr int hangGuardMs = 120000;

std::atomic<bool> anyFailed { false };

/** The child: opens `editors` editors at once, runs the message loop for
    `pauseMs` or keeps the message thread busy as long, closes them at once
    and says so, followed by what broke the rule of contexts and threads, a
    line each. A crash never says it. */
int openAndClose (int editors, int pauseMs, bool messagesHeldBack)
{
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;

    std::vector<std::unique_ptr<BvrSilvaranAudioProcessor>> processors;
    std::vector<std::unique_ptr<BvrSilvaranAudioProcessorEditor>> views;

    for (int i = 0; i < editors; ++i)
    {
        processors.push_back (std::make_unique<BvrSilvaranAudioProcessor>());
        processors.back()->prepareToPlay (48000.0, 512);
    }

    for (int i = 0; i < editors; ++i)
    {
        views.push_back (std::make_unique<BvrSilvaranAudioProcessorEditor> (*processors[(size_t) i]));
        views.back()->setTopLeftPosition (40 * i, 40 * i);
        views.back()->addToDesktop (0);
        views.back()->setVisible (true);
    }

    if (messagesHeldBack)
        std::this_thread::sleep_for (std::chrono::milliseconds (pauseMs));
    else
        juce::MessageManager::getInstance()->runDispatchLoopUntil (pauseMs);

    views.clear();
    processors.clear();

    std::cout << closedMark << std::endl;

    for (const auto& line : GlxContextRecorder::takeViolations())
        std::cout << line << std::endl;

    return 0;
}

void firstOpenings (benchmark::State& state)
{
    const auto editors = (int) state.range (0);
    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    int processes = 0, crashed = 0, hung = 0, broke = 0;

    for (auto _ : state)
    {
        // Pauses spread over the whole range, apart by a prime number of milliseconds.
        const auto pauseMs = (processes * 37) % longestPauseMs;
        const auto messages = processes % 2 == 0 ? "run" : heldBack;
        ++processes;

        juce::ChildProcess child;

        if (! child.start (juce::StringArray { program, childFlag, juce::String (editors), juce::String (pauseMs), messages },
                           juce::ChildProcess::wantStdOut))
        {
            state.SkipWithError ("the child process did not start");
            break;
        }

        if (! child.waitForProcessToFinish (hangGuardMs))
        {
            child.kill();
            ++hung;
        }
        else
        {
            const auto lines = juce::StringArray::fromLines (child.readAllProcessOutput().trim());

            if (! lines.contains (closedMark))
                ++crashed;
            else if (lines.size() > 1)
                ++broke;
        }
    }

    state.counters["openings"] = processes * editors;
    state.counters["crashed"] = crashed;
    state.counters["hung"] = hung;
    state.counters["broke_rule"] = broke;

    if (crashed + hung + broke > 0)
        anyFailed = true;
}

/** Takes --processes=N out of the arguments. */
int takeProcessCount (int& argc, char** argv)
{
    const juce::String prefix ("--processes=");
    int count = 20;

    for (int i = 1; i < argc; ++i)
    {
        if (! juce::String (argv[i]).startsWith (prefix))
            continue;

        count = juce::jmax (1, juce::String (argv[i]).substring (prefix.length()).getIntValue());
        std::copy (argv + i + 1, argv + argc, argv + i);
        --argc;
        break;
    }

    return count;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc == 5 && juce::String (argv[1]) == childFlag)
        return openAndClose (juce::String (argv[2]).getIntValue(), juce::String (argv[3]).getIntValue(),
                             juce::String (argv[4]) == heldBack);

    const auto processes = takeProcessCount (argc, argv);

    benchmark::RegisterBenchmark ("firstOpenings", firstOpenings)
        ->Arg (2)->Arg (3)->Iterations (processes)->Unit (benchmark::kMillisecond)->UseRealTime();

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 2;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (anyFailed)
        std::cerr << "bench_editor_openings: a process crashed, hung or broke the rule of contexts and threads" << std::endl;

    return anyFailed ? 1 : 0;
}
