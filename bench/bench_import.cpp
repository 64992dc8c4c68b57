// What the import's durability costs: the largest package an export writes
// (1000 files of 2 KB) imported into an empty data folder, and over a data
// folder of 1000 files with a backup of 1000 files. Each iteration imports
// once with the system's syncs and once with syncs that do nothing, so both
// meet the same machine; the counters are the medians in milliseconds and
// their ratio, which should stay below 2. Every import starts with nothing
// left to write back.
//
// Run it quiet and with every core busy, for instance beside `nproc` shell
// loops "while :; do :; done".
#include <algorithm>
#include <chrono>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "core/InputLimits.h"
#include "overlays/FileCalls.h"
#include "overlays/FileTree.h"
#include "overlays/LocalData.h"
#include "tests/support/TemporaryHome.h"

namespace
{
constexpr int fileBytes = 2000;
constexpr int filesPerFolder = 100;

/** The system's renames and exchanges, with syncs that write nothing. */
struct WithoutSyncs : FileCalls
{
    std::error_code sync (const std::filesystem::path&) const override             { return {}; }
    std::error_code syncFileSystem (const std::filesystem::path&) const override   { return {}; }
};

/** A data folder of the most files a package takes: "global.conf" and
    presets spread over a few folders. */
void fillDataFolder (const juce::File& folder)
{
    const auto write = [text = juce::String::repeatedString ("<preset/>", fileBytes / 9), &folder] (const juce::String& name)
    {
        const auto file = folder.getChildFile (name);
        file.create();   // with its folder
        file.replaceWithText (text);
    };

    write ("global.conf");

    for (int i = 1; i < InputLimits::maxPackageEntries; ++i)
        write ("presets" + juce::String (i / filesPerFolder) + "/" + juce::String (i) + ".xml");
}

double median (std::vector<double> values)
{
    std::nth_element (values.begin(), values.begin() + (long) values.size() / 2, values.end());
    return values[values.size() / 2];
}

enum class Over { nothing, dataAndBackup };

void importPackage (benchmark::State& state, Over over)
{
    const TemporaryHome home;   // the lock is named after this run's user, not the real one
    const juce::File root (home.getPath());
    const auto data = root.getChildFile ("appdata/Brisvane Labs");
    const auto package = root.getChildFile ("export.zip");

    fillDataFolder (data);

    if (! LocalData (data).exportTo (package).succeeded)
        return state.SkipWithError ("the package could not be exported");

    const LocalData synced (data);
    const WithoutSyncs withoutSyncs;
    const LocalData unsynced (data, withoutSyncs);

    // An import over the data and the backup leaves 1000 files in each,
    // the package's names being the data's.
    if (over == Over::dataAndBackup && ! synced.importFrom (package).succeeded)
        return state.SkipWithError ("the first import failed");

    std::vector<double> syncedMs, unsyncedMs;

    const auto timedImport = [&] (const LocalData& localData, std::vector<double>& times)
    {
        if (over == Over::nothing)
            for (const auto& folder : { data, localData.getBackupFolder() })
                FileTree::remove (folder);

        ::sync();
        const auto start = std::chrono::steady_clock::now();
        const auto outcome = localData.importFrom (package);
        times.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());

        if (! outcome.succeeded)
            state.SkipWithError (outcome.message.toRawUTF8());
    };

    for (auto _ : state)
    {
        timedImport (synced, syncedMs);
        timedImport (unsynced, unsyncedMs);
    }

    state.counters["synced_ms"] = median (syncedMs);
    state.counters["unsynced_ms"] = median (unsyncedMs);
    state.counters["ratio"] = median (syncedMs) / median (unsyncedMs);
}
} // namespace

BENCHMARK_CAPTURE (importPackage, into_nothing, Over::nothing)->Iterations (15)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE (importPackage, over_data_and_backup, Over::dataAndBackup)->Iterations (15)->Unit (benchmark::kMillisecond)->UseRealTime();
