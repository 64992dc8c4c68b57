// Editors of two and three instances opened together and closed together,
// again and again. JUCE draws every editor's OpenGL context on one render
// thread of the bundle's, sets a new context up there and tears contexts
// down on the message thread; a context must never be current on both at
// once, nor be destroyed while the render thread still has it current.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/host/PluginHost.h"
#include "tests/support/GlxContextRecorder.h"

#include <thread>

// Last: it brings in Xlib's macros.
#include "tests/host/XInput.h"

namespace
{
/** Waits for the render thread while the message thread runs no messages,
    so that it can set a context up but cannot draw. */
bool waitWithMessagesHeldBack (const std::function<bool()>& condition)
{
    const auto giveUp = juce::Time::getMillisecondCounter() + 60000;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > giveUp)
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    return true;
}
} // namespace

TEST (HostConcurrentEditors, NoContextIsCurrentOnTwoThreadsWhileEditorsOpenAndCloseTogether)
{
    constexpr int cyclesPerCase = 5;

    // Closed as the first context is set up, the render thread gives up that
    // context's first frame; closed later, they go while the others draw.
    struct Case { const char* what; int editors; bool drawnFirst; };

    for (const auto& c : { Case { "two, closed as the first is set up", 2, false },
                           Case { "three, closed as the first is set up", 3, false },
                           Case { "two, closed after their first frames", 2, true },
                           Case { "three, closed after their first frames", 3, true } })
    {
        SCOPED_TRACE (c.what);
        GlxContextRecorder::takeViolations();

        std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;

        for (int i = 0; i < c.editors; ++i)
        {
            plugins.push_back (PluginHost::load());
            ASSERT_NE (plugins.back(), nullptr);
        }

        for (int cycle = 0; cycle < cyclesPerCase; ++cycle)
        {
            const auto before = GlxContextRecorder::contextsMadeCurrentOffMessageThread();
            std::vector<std::unique_ptr<juce::AudioProcessorEditor>> editors;

            for (auto& plugin : plugins)
                editors.push_back (PluginHost::openEditorInWindow (*plugin));

            // Each context is made current once as it is set up and once for each frame.
            const auto madeCurrent = [&] (int count)
            {
                return [&, count] { return GlxContextRecorder::contextsMadeCurrentOffMessageThread() >= before + count; };
            };

            ASSERT_TRUE (c.drawnFirst ? pumpUntil (madeCurrent (2 * c.editors), 60000)
                                      : waitWithMessagesHeldBack (madeCurrent (1))) << "cycle " << cycle;

            editors.clear();
        }

        EXPECT_EQ (GlxContextRecorder::takeViolations().joinIntoString ("\n"), "");
    }
}
