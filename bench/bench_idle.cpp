// What idle instances cost: eight prepared instances with no audio and no
// editor, watched for ten seconds. Reports the CPU time of every thread but
// the one that watches, as a share of one core per instance, and how often
// those threads woke up.
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "tests/support/TemporaryHome.h"

namespace
{
constexpr int instanceCount = 8;
constexpr auto watchTime = std::chrono::seconds (10);

/** Time on a CPU and voluntary context switches (wake-ups after a wait),
    summed over the process's threads but the calling one.
*/
struct ThreadTotals
{
    double cpuSeconds = 0.0;
    long long wakeUps = 0;

    static ThreadTotals ofOtherThreads()
    {
        ThreadTotals totals;
        const auto self = juce::String ((int) syscall (SYS_gettid));

        for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        {
            if (task.getFileName() == self)
                continue;

            // schedstat: nanoseconds on a CPU, then waiting, then time slices.
            std::ifstream schedstat (task.getChildFile ("schedstat").getFullPathName().toStdString());
            long long runNanoseconds = 0;
            schedstat >> runNanoseconds;
            totals.cpuSeconds += (double) runNanoseconds * 1e-9;

            std::ifstream status (task.getChildFile ("status").getFullPathName().toStdString());

            for (std::string line; std::getline (status, line);)
                if (line.rfind ("voluntary_ctxt_switches:", 0) == 0)
                    totals.wakeUps += std::stoll (line.substr (line.find (':') + 1));
        }

        return totals;
    }
};

void idleInstances (benchmark::State& state)
{
    const TemporaryHome home;   // the instances write their settings; not into the user's
    const juce::ScopedJuceInitialiser_GUI juce;

    std::vector<std::unique_ptr<BvrSilvaranAudioProcessor>> instances;

    for (int i = 0; i < instanceCount; ++i)
    {
        instances.push_back (std::make_unique<BvrSilvaranAudioProcessor>());
        instances.back()->prepareToPlay (48000.0, 512);
    }

    // Long enough for every thread to have started and settled.
    std::this_thread::sleep_for (std::chrono::milliseconds (500));

    ThreadTotals before, after;

    for (auto _ : state)
    {
        before = ThreadTotals::ofOtherThreads();
        std::this_thread::sleep_for (watchTime);
        after = ThreadTotals::ofOtherThreads();
    }

    const double seconds = std::chrono::duration<double> (watchTime).count();
    state.counters["core_percent_per_instance"] = 100.0 * (after.cpuSeconds - before.cpuSeconds) / seconds / instanceCount;
    state.counters["wakeups_per_second"] = (double) (after.wakeUps - before.wakeUps) / seconds;
}
} // namespace

BENCHMARK (idleInstances)->Iterations (1)->Unit (benchmark::kSecond)->UseRealTime();
