// The editor's update check against an update server on 127.0.0.1.
#include "editor/UpdateEndpoint.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace ComponentTestSupport;

namespace
{
    struct UpdateCheckTest : EditorTest
    {
        // Each test points the update endpoint at a server of its own. Resetting the base address
        // to empty here keeps the next test from inheriting an address whose server has already
        // closed.
        ~UpdateCheckTest() override { UpdateEndpoint::setBaseAddress ({}); }

        /** Runs one check of a new editor against a server that gives the reply. */
        void check (const LoopbackHttpServer::Reply& reply)
        {
            // The server lives only for the length of this call. Everything the tests look at
            // afterwards is therefore copied into the fields below before it goes out of scope.
            LoopbackHttpServer server (reply);
            UpdateEndpoint::setBaseAddress (server.getBaseAddress());

            auto editor = openEditor();
            editor->startUpdateCheck();
            // The editor runs the fetch on its url thread. A finished thread only means the reply
            // has arrived; it may not have been applied yet.
            ASSERT_TRUE (pumpUntil ([&] { return ! editor->asyncUrl.isThreadRunning(); }));
            // These extra message-loop rounds let the result, handed back from the url thread,
            // reach the editor before its state is read.
            pump (20);

            // The request line, status, flag and version are copied out here, because the server
            // and the editor are both destroyed when check returns.
            requestLine = server.getLastRequestLine();
            status = editor->getUpdateStatus();
            updateAvailable = editor->updateAvailable;
            latestVersion = editor->latestVersion;
        }

        // An empty status after a check means it did not fail; every failure case below expects a
        // non-empty message.
        juce::String requestLine, status, latestVersion;
        bool updateAvailable = false;
    };
}

TEST_F (UpdateCheckTest, VersionReplyIsStoredAndAnnouncesANewerBuild)
{
    // The failure cases show that the stored version starts at 1.1.0, so a reply of 1.2.0 counts
    // as a newer build.
    check ({ 200, "1.2.0\n" });

    // The query carries the product name with its space URL-encoded as %20.
    EXPECT_EQ (requestLine, "GET /api/version.php?p=BVR%20Vantelle HTTP/1.1");
    EXPECT_EQ (status, "");
    EXPECT_TRUE (updateAvailable);
    EXPECT_EQ (latestVersion, "1.2.0");
    EXPECT_EQ (setting ("last_update_check", "version"), "1.2.0");
    // The stored time only has to fall within 60000 ms of now, so a slow run still passes.
    EXPECT_NEAR ((double) setting ("last_update_check", "time").getLargeIntValue(),
                 (double) juce::Time::currentTimeMillis(), 60000.0);
}

TEST_F (UpdateCheckTest, AnythingButAVersionIsAFailureAndStoresNothing)
{
    struct Case { LoopbackHttpServer::Reply reply; const char* status; };

    // Each case pairs a reply with the status it must produce. The last case sends a raw response
    // that promises 100 bytes but delivers three, to exercise the cut-short path.
    const Case cases[] = {
        { { 200, "" },                                       "the update server's reply is empty" },
        { { 404, "<html>Not found</html>" },                 "http error status: 404" },
        { { 500, "1.2.0" },                                  "http error status: 500" },
        { { 200, "<html>Welcome to the hotel Wi-Fi</html>" }, "the update server's reply is not a version number" },
        { { 200, "2024 edition" },                           "the update server's reply is not a version number" },
        { { 200, {}, false, { { "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n9.9" } } },
          "the update server's reply was cut short" },
    };

    for (const auto& c : cases)
    {
        check (c.reply);
        EXPECT_EQ (status, c.status) << c.reply.body;
        EXPECT_FALSE (updateAvailable) << c.reply.body;
        // A failed check leaves the stored version at its starting value of 1.1.0 and never writes
        // a check time.
        EXPECT_EQ (setting ("last_update_check", "version"), "1.1.0") << c.reply.body;
        EXPECT_EQ (setting ("last_update_check", "time"), "") << c.reply.body;
    }
}

TEST_F (UpdateCheckTest, UnknownProductIsNoUpdateAndNoFailure)
{
    // This reply is neither an update nor an error: the status stays empty and nothing newer is
    // announced.
    check ({ 200, "Unknown product" });

    EXPECT_EQ (status, "");
    EXPECT_FALSE (updateAvailable);
    EXPECT_EQ (setting ("last_update_check", "version"), "1.1.0");
}

TEST_F (UpdateCheckTest, NoServerIsNoConnection)
{
    // Nothing listens on this port, so the connection itself fails, rather than an HTTP status or
    // a reply body.
    UpdateEndpoint::setBaseAddress ("http://127.0.0.1:" + juce::String (LoopbackHttpServer::findClosedPort()));

    auto editor = openEditor();
    editor->startUpdateCheck();
    ASSERT_TRUE (pumpUntil ([&] { return editor->getUpdateStatus().isNotEmpty(); }));
    EXPECT_EQ (editor->getUpdateStatus(), "no connection to the update server");
}

TEST_F (UpdateCheckTest, PlainHttpElsewhereThanTheLoopbackIsNeverAsked)
{
    UpdateEndpoint::setBaseAddress ("http://updates.brisvanelabs.com");

    auto editor = openEditor();
    editor->startUpdateCheck();
    // The address is refused before any fetch begins, so the url thread never starts and the
    // status is set straight away.
    EXPECT_FALSE (editor->asyncUrl.isThreadRunning());
    EXPECT_EQ (editor->getUpdateStatus(), "the update server's address is not a secure (HTTPS) one");
}

TEST_F (UpdateCheckTest, Tick30StartsTheCheckWhenItIsSwitchedOn)
{
    LoopbackHttpServer server ({ 200, "1.1.5" });
    UpdateEndpoint::setBaseAddress (server.getBaseAddress());
    // The update check only runs on ticks while this preference is switched on.
    preference (GlobalParamList::checkForUpdate).setValue (true, 1.0);

    auto editor = openEditor();
    editor->tick (29);
    // After 29 ticks no request has reached the server. A wait of 0 only polls the event; it does
    // not block.
    EXPECT_FALSE (server.requestReceived.wait (0));

    // The 30th tick is the one that starts the check.
    editor->tick();
    ASSERT_TRUE (pumpUntil ([&] { return editor->updateAvailable; }));
    EXPECT_EQ (editor->latestVersion, "1.1.5");
}

TEST_F (UpdateCheckTest, EditorClosedDuringASlowReplyEndsTheFetchCleanly)
{
    // This server holds its reply back, so the editor is destroyed while the fetch is still in
    // flight.
    LoopbackHttpServer server ({ 200, {}, true });
    UpdateEndpoint::setBaseAddress (server.getBaseAddress());

    {
        auto editor = openEditor();
        editor->startUpdateCheck();
        // The inner scope ends only after the request has reached the server, which guarantees the
        // editor closes mid-fetch.
        ASSERT_TRUE (server.requestReceived.wait (10000));
    }

    // The url thread closed its own connection: it ended by itself, nothing killed it.
    EXPECT_TRUE (server.clientHungUp.wait (10000));
    // These rounds give any late result a chance to arrive. None may arrive, because the check
    // time must stay unwritten.
    pump (20);
    EXPECT_EQ (setting ("last_update_check", "time"), "");
}
