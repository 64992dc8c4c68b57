#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/host/PluginHost.h"
#include "tests/support/AudioFeeder.h"

#include <fstream>


namespace
{
void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** A line of /proc/self/status as a number ("VmRSS" in kilobytes, "Threads"). */
long processStatus (const std::string& key)
{
    std::ifstream status ("/proc/self/status");

    for (std::string line; std::getline (status, line);)
        if (line.rfind (key + ":", 0) == 0)
            return std::atol (line.c_str() + key.size() + 1);

    return -1;
}
} // namespace

TEST (HostEditor, TheProductEditorRunsWhileAudioRunsAndClosesCleanly)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    const AudioFeeder audio (*plugin, 44100.0, 512);
    auto editor = PluginHost::openEditorInWindow (*plugin);
    ASSERT_NE (editor, nullptr);

    // The product editor's first size at 100 %, not a generic parameter list.
    EXPECT_EQ (editor->getWidth(), 734);
    EXPECT_EQ (editor->getHeight(), 539);

    // Two seconds of its 100 ticks a second, with the analysers fed.
    const auto blocksBefore = audio.getBlocks();
    pump (2500);
    EXPECT_GT (audio.getBlocks(), blocksBefore);

    editor.reset();
}

TEST (HostEditor, OpensAndClosesAHundredTimesWithoutGrowing)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);
    const AudioFeeder audio (*plugin, 44100.0, 512);

    long threadsAfterWarmUp = 0, memoryAfterWarmUp = 0;

    for (int cycle = 0; cycle < 100; ++cycle)
    {
        // Closed as a host closes a view: the editor goes before its window.
        auto editor = PluginHost::openEditorInWindow (*plugin);
        ASSERT_NE (editor, nullptr) << cycle;
        pump (20);
        editor.reset();
        pump (5);

        if (cycle == 9)
        {
            threadsAfterWarmUp = processStatus ("Threads");
            memoryAfterWarmUp = processStatus ("VmRSS");
        }
    }

    // Every editor has its tick, URL and render threads: a kept editor shows here.
    EXPECT_EQ (processStatus ("Threads"), threadsAfterWarmUp);

    // Mesa's software driver keeps up to about a megabyte per OpenGL context
    // under this host (measured); a kept editor with its images would be more.
    EXPECT_LT (processStatus ("VmRSS") - memoryAfterWarmUp, 90 * 3 * 1024);
}
