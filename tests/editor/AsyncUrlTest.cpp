/*
 * Drives AsyncUrl against a loopback HTTP server and local files, checking what its listeners are
 * told. Each fetch runs on the fetcher's own thread, and waitForFetch pumps the message loop until
 * that thread has stopped before a test reads the recorded calls. The cases cover replies by
 * status and body, a refused connection, progress, listener order and self-removal, a second fetch
 * while one runs, stopping mid-reply, and image decoding.
 */
#include <gtest/gtest.h>

#include "editor/AsyncUrl.h"
#include "tests/support/LoopbackHttpServer.h"

namespace
{
    // Shared by every fetch here; 1 << 20 is 1048576, far above the largest body served (10000
    // characters).
    const AsyncUrl::Limits generousLimits { 1 << 20, 20000 };

    /** Records every call as text: "text:<body>", "failed:<status>", "image:<width>". */
    struct RecordingListener : AsyncUrl::Listener
    {
        // Each delivery is recorded first and then runs onCall, so a test can act from inside a
        // listener callback, as the self-removal test does.
        void textLoaded (AsyncUrl*, const juce::String& text) override    { calls.add ("text:" + text); onCall(); }
        void loadFailed (AsyncUrl*, const juce::String& status) override  { calls.add ("failed:" + status); onCall(); }
        void imageLoaded (AsyncUrl*, const juce::Image& image) override   { calls.add ("image:" + juce::String (image.getWidth())); onCall(); }
        // Progress is only stored and never added to calls, so it stays out of the call lists the
        // tests compare.
        void progressChanged (AsyncUrl*, float fraction) override         { lastFraction = fraction; }

        std::function<void()> onCall = [] {};
        juce::StringArray calls;
        // Starts at -1, outside 0..1, so reading 1 proves that a report arrived.
        std::atomic<float> lastFraction { -1.0f };
    };

    /** Pumps the message loop (the url thread delivers under its lock) until the fetch ended. */
    void waitForFetch (AsyncUrl& fetcher)
    {
        // Bounded at 1000 rounds of 10 ms, about ten seconds, so a fetch that never ends fails the
        // test instead of hanging it.
        for (int round = 0; round < 1000 && fetcher.isThreadRunning(); ++round)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        ASSERT_FALSE (fetcher.isThreadRunning());
    }

    juce::StringArray fetchText (const juce::URL& url)
    {
        AsyncUrl fetcher;
        RecordingListener listener;
        fetcher.addListener (&listener);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE (fetcher.startFetch (url, AsyncUrl::fetchText, generousLimits));
        waitForFetch (fetcher);
        return listener.calls;
    }
}

TEST (AsyncUrl, TextRepliesReachTheListenerByStatusAndBody)
{
    struct Case { int status; const char* body; const char* expected; };

    // As the table shows, 200 and 399 deliver the body, while 404 and 500 fail with their status.
    // An empty body fails even at 200, giving "failed:200".
    const Case cases[] = {
        { 200, "1.2.0",          "text:1.2.0" },
        { 200, "",               "failed:200" },
        { 399, "moved",          "text:moved" },
        { 404, "<h1>Missing</h1>", "failed:404" },
        { 500, "oops",           "failed:500" },
    };

    for (const auto& c : cases)
    {
        LoopbackHttpServer server ({ c.status, c.body });
        EXPECT_EQ (fetchText (juce::URL (server.getBaseAddress() + "/api/version.php")),
                   juce::StringArray (c.expected)) << c.status << " " << c.body;
    }
}

TEST (AsyncUrl, NoConnectionFailsWithStatusZero)
{
    // No server listens on this port, so there is no HTTP reply and the failure carries status 0.
    const auto port = LoopbackHttpServer::findClosedPort();
    EXPECT_EQ (fetchText (juce::URL ("http://127.0.0.1:" + juce::String (port) + "/")),
               juce::StringArray ("failed:0"));
}

TEST (AsyncUrl, ReportsProgressOfABodyOfKnownLength)
{
    LoopbackHttpServer server ({ 200, juce::String::repeatedString ("x", 10000) });
    AsyncUrl fetcher;
    RecordingListener listener;
    fetcher.addListener (&listener);

    fetcher.startFetch (juce::URL (server.getBaseAddress()), AsyncUrl::fetchText, generousLimits);
    waitForFetch (fetcher);

    EXPECT_EQ (fetcher.getResultText().length(), 10000);
    // With a length of 10000 known in advance, the last reported fraction reaches exactly 1.
    EXPECT_FLOAT_EQ (listener.lastFraction.load(), 1.0f);
}

TEST (AsyncUrl, CallsListenersLastAddedFirstAndSurvivesSelfRemoval)
{
    LoopbackHttpServer server ({ 200, "1.0" });
    AsyncUrl fetcher;
    RecordingListener first, second;
    juce::StringArray order;

    first.onCall = [&] { order.add ("first"); };
    second.onCall = [&] { order.add ("second"); fetcher.removeListener (&second); };

    fetcher.addListener (&first);
    fetcher.addListener (&second);
    // Expected order {"second", "first"}: the listener added last is called first. The single
    // "first" shows that the duplicate add is ignored. The second listener removes itself while it
    // is being called, and the first is still called after it.
    fetcher.addListener (&first); // already there: not added twice

    fetcher.startFetch (juce::URL (server.getBaseAddress()), AsyncUrl::fetchText, generousLimits);
    waitForFetch (fetcher);

    EXPECT_EQ (order, juce::StringArray ({ "second", "first" }));
}

TEST (AsyncUrl, StartsNoSecondFetchWhileOneRuns)
{
    // The true third field keeps the reply from finishing, so the first fetch is still running
    // when the second is tried.
    LoopbackHttpServer server ({ 200, {}, true });
    AsyncUrl fetcher;

    ASSERT_TRUE (fetcher.startFetch (juce::URL (server.getBaseAddress()), AsyncUrl::fetchText, generousLimits));
    ASSERT_TRUE (server.requestReceived.wait (10000));
    EXPECT_FALSE (fetcher.startFetch (juce::URL (server.getBaseAddress()), AsyncUrl::fetchText, generousLimits));
    // The refused second fetch leaves the status at 0, since no reply has arrived yet.
    EXPECT_EQ (fetcher.getStatusCode(), 0);

    // Ends the running thread before the fetcher and server go out of scope.
    fetcher.stop();
}

TEST (AsyncUrl, StoppingDuringASlowReplyAbortsTheTransferAndCallsNoListener)
{
    LoopbackHttpServer server ({ 200, {}, true });
    RecordingListener listener;

    {
        AsyncUrl fetcher;
        fetcher.addListener (&listener);
        fetcher.startFetch (juce::URL (server.getBaseAddress()), AsyncUrl::fetchText, generousLimits);
        ASSERT_TRUE (server.requestReceived.wait (10000));

        fetcher.stop();
        EXPECT_FALSE (fetcher.isThreadRunning());
    }

    // The thread closed its own connection on the way out: it was not killed.
    EXPECT_TRUE (server.clientHungUp.wait (10000));

    // A short pump lets any delivery that was already queued run, so an empty call list shows that
    // stop suppressed it.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (listener.calls.isEmpty());
}

TEST (AsyncUrl, ImageFetchDecodesALocalFileOrGivesAnInvalidImage)
{
    const auto folder = juce::File::createTempFile ("images");
    ASSERT_TRUE (folder.createDirectory());

    // A width of 7 makes the decoded image recognisable in the "image:7" record.
    juce::Image picture (juce::Image::RGB, 7, 3, true);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (picture, png);

    const auto goodFile = folder.getChildFile ("good.png");
    const auto shortFile = folder.getChildFile ("short.png");
    goodFile.replaceWithData (png.getData(), png.getDataSize());
    // Only the first 4 bytes of the PNG are written. The decode then fails, yet the listener gets
    // imageLoaded with an invalid image of width 0 rather than loadFailed.
    shortFile.replaceWithData (png.getData(), 4);

    for (const auto& [file, expected] : { std::pair { goodFile, "image:7" }, std::pair { shortFile, "image:0" } })
    {
        AsyncUrl fetcher;
        RecordingListener listener;
        fetcher.addListener (&listener);
        fetcher.startFetch (juce::URL (file), AsyncUrl::fetchImage, generousLimits);
        waitForFetch (fetcher);
        EXPECT_EQ (listener.calls, juce::StringArray (expected)) << file.getFileName();
    }

    folder.deleteRecursively();
}
