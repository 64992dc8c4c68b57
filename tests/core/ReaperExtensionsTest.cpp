/*
 * Checks that `juce::ReaperExtensions` is created from a host context only when REAPER's API is
 * fully available. It must hold exactly one extra reference while it lives. The tests also cover
 * how it picks a hosting name and which REAPER functions its transport calls reach. Results are
 * read from the process-wide `FakeReaperHost::state()`.
 */
#include <gtest/gtest.h>

#include "core/ReaperExtensions.h"
#include "tests/core/FakeReaperHost.h"

TEST (ReaperExtensions, HostsWithoutReapersApiGetNone)
{
    EXPECT_EQ (juce::ReaperExtensions::createFromHostContext (nullptr), nullptr);

    // Offers every function but is built with false, which these tests use for a host that is not
    // REAPER.
    FakeReaperHost notReaper (FakeReaperHost::allFunctions(), false);
    EXPECT_EQ (juce::ReaperExtensions::createFromHostContext (&notReaper), nullptr);

    // A host missing the cursor-position function gets no extensions. The interface queried during
    // the attempt is released again, leaving the count at 1.
    FakeReaperHost withoutCursorPosition ({ "OnPlayButton", "OnStopButton" });
    EXPECT_EQ (juce::ReaperExtensions::createFromHostContext (&withoutCursorPosition), nullptr);
    EXPECT_EQ (withoutCursorPosition.getReferenceCount(), 1) << "the queried interface must be released";
}

TEST (ReaperExtensions, HoldsOneReferenceForItsLifetime)
{
    FakeReaperHost host;

    {
        auto extensions = juce::ReaperExtensions::createFromHostContext (&host);
        ASSERT_NE (extensions, nullptr);
        // The extensions add exactly one reference to the host and drop it when destroyed.
        EXPECT_EQ (host.getReferenceCount(), 2);
        EXPECT_TRUE (juce::ReaperExtensions::Native::isLoaded());
    }

    EXPECT_EQ (host.getReferenceCount(), 1);
}

TEST (ReaperExtensions, TakeNameWinsOverTrackName)
{
    FakeReaperHost host;
    auto extensions = juce::ReaperExtensions::createFromHostContext (&host);
    ASSERT_NE (extensions, nullptr);

    struct Case { bool hasTake; const char* take; const char* track; const char* expected; };

    // The take name is used when a take exists and its name is not empty; otherwise the track name
    // is used. An empty track name gives an empty result.
    const Case cases[] = {
        { true,  "Lead Take", "Bass", "Lead Take" },
        { true,  "",          "Bass", "Bass" },
        { false, "",          "Bass", "Bass" },
        { false, "",          "",     "" },
    };

    for (const auto& c : cases)
    {
        auto& state = FakeReaperHost::state();
        state.hasTake = c.hasTake;
        state.takeName = c.take;
        state.trackName = c.track;

        EXPECT_EQ (extensions->getHostingName(), juce::String (c.expected)) << c.take << " / " << c.track;
    }
}

TEST (ReaperExtensions, TransportCallsReachReaper)
{
    FakeReaperHost host;
    auto extensions = juce::ReaperExtensions::createFromHostContext (&host);
    ASSERT_NE (extensions, nullptr);

    // Stopping playback uses OnStopButton, while stopping recording uses CSurf_OnStop. Each call
    // reports success.
    EXPECT_TRUE (extensions->setPlaying (true));
    EXPECT_TRUE (extensions->setPlaying (false));
    EXPECT_TRUE (extensions->setRecording (true));
    EXPECT_TRUE (extensions->setRecording (false));
    EXPECT_TRUE (extensions->goToStart());
    EXPECT_TRUE (extensions->setEditCursor (12.5));

    const std::vector<std::string> expected { "OnPlayButton", "OnStopButton", "CSurf_OnRecord", "CSurf_OnStop",
                                              "CSurf_GoStart", "SetEditCurPos" };
    EXPECT_EQ (FakeReaperHost::state().calls, expected);
    EXPECT_EQ (FakeReaperHost::state().editCursor, 12.5);

    // `isAudioRunning` reads the host's value on every call, so it follows each change
    // immediately.
    FakeReaperHost::state().audioRunning = 1;
    EXPECT_TRUE (extensions->isAudioRunning());
    FakeReaperHost::state().audioRunning = 0;
    EXPECT_FALSE (extensions->isAudioRunning());
}
