// Update servers that misbehave: every reply that is not a whole, small body
// ends in a failure, within the check's deadline, whatever the server does.
#include <gtest/gtest.h>

#include "core/InputLimits.h"
#include "editor/AsyncUrl.h"
#include "editor/VersionText.h"
#include "tests/support/LoopbackHttpServer.h"

namespace
{
    using Piece = LoopbackHttpServer::Piece;
    using Ending = LoopbackHttpServer::Ending;

    // The size cap and deadline of the real update check, so every case runs under the same limits
    // the check uses.
    const AsyncUrl::Limits updateLimits { InputLimits::maxVersionReplyBytes, InputLimits::updateCheckDeadlineMs };

    // Far beyond anything the fetch may take: a check still running then has no deadline.
    constexpr juce::uint32 generousMarginMs = 10000;

    // What one fetch produced: the listener's calls in order, the problem the fetcher reported
    // afterwards, and the milliseconds until its thread stopped.
    struct Outcome
    {
        juce::StringArray calls;
        AsyncUrl::Problem problem = AsyncUrl::Problem::none;
        juce::uint32 elapsedMs = 0;
    };

    // Records each callback as "text:<body>" or "failed:<status>", so one joined string shows both
    // the kind and the number of deliveries.
    struct RecordingListener : AsyncUrl::Listener
    {
        void textLoaded (AsyncUrl*, const juce::String& text) override    { calls.add ("text:" + text); }
        void loadFailed (AsyncUrl*, const juce::String& status) override  { calls.add ("failed:" + status); }

        juce::StringArray calls;
    };

    // Runs one fetch against a loopback server that plays the given reply. Server, fetcher and
    // listener live only in this call, so each case starts with a fresh connection and an empty
    // record.
    Outcome fetchFrom (const LoopbackHttpServer::Reply& reply)
    {
        LoopbackHttpServer server (reply);
        AsyncUrl fetcher;
        RecordingListener listener;
        fetcher.addListener (&listener);

        const auto start = juce::Time::getMillisecondCounter();
        // If startFetch returns false the thread never runs, so the loop below ends at once and
        // the case fails on its empty calls rather than hanging.
        EXPECT_TRUE (fetcher.startFetch (juce::URL (server.getBaseAddress() + "/api/version.php"), AsyncUrl::fetchText, updateLimits));

        // The url thread delivers under the message-manager lock: keep the loop running.
        while (fetcher.isThreadRunning() && juce::Time::getMillisecondCounter() - start < 60000)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        Outcome outcome;
        // Read as soon as the thread has stopped, before the last dispatch round, so it measures
        // the transfer and not the delivery.
        outcome.elapsedMs = juce::Time::getMillisecondCounter() - start;
        // One more round of the message loop after the thread ended, for a callback it posted just
        // before exiting.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        outcome.calls = listener.calls;
        outcome.problem = fetcher.getProblem();
        return outcome;
    }

    // A 200 head with the given header lines, each of which must end in \r\n, then the blank line
    // that ends the head; callers append the body.
    std::string head (const std::string& lines)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" + lines + "\r\n";
    }

    /** A head whose first header line is the given one (JUCE's stream drops that line). */
    std::string headStartingWith (const std::string& firstLine, const std::string& lines)
    {
        return "HTTP/1.1 200 OK\r\n" + firstLine + "\r\nContent-Type: text/plain\r\n" + lines + "\r\n";
    }
}

// Each case pairs a reply with what the listener must see: "text:<body>" for the only deliveries
// allowed, "failed" where only the kind of call is checked, and optionally the exact problem.
TEST (HostileUpdateReply, OnlyAWholeSmallBodyIsDelivered)
{
    using Problem = AsyncUrl::Problem;

    // The problem is left open (none) where timing decides which one stops the transfer first.
    struct Case { const char* name; LoopbackHttpServer::Reply reply; const char* expected; Problem problem = Problem::none; };

    // A head that announces 1 073 741 824 bytes, which is 2^30; the case that uses it expects
    // Problem::tooLarge.
    const auto oneGigabyte = head ("Content-Length: 1073741824\r\n");
    // 200 bytes a second, as long as the server lives.
    const auto trickle = [] (const std::string& start)
    {
        // The head goes out with a delay of 0; the 20-byte pieces are spaced 100 ms apart, which
        // gives the 200 bytes a second, 5000 bytes over 25 s in all.
        std::vector<Piece> pieces { { start, 0 } };

        for (int i = 0; i < 250; ++i)
            pieces.push_back ({ std::string (20, '9'), 100 });

        return pieces;
    };

    const Case cases[] = {
        { "whole",               { 200, {}, false, { { head ("Content-Length: 5\r\n") + "9.9.9" } } },              "text:9.9.9" },
        { "whole, no length",    { 200, {}, false, { { head ("Connection: close\r\n") + "9.9.9" } } },              "text:9.9.9" },
        { "cut short, closed",   { 200, {}, false, { { head ("Content-Length: 100\r\n") + "9.9" } } },              "failed", Problem::cutShort },
        { "cut short, reset",    { 200, {}, false, { { head ("Content-Length: 100\r\n") + "9.9" } }, {}, Ending::reset }, "failed", Problem::cutShort },
        { "cut short, stalled",  { 200, {}, false, { { head ("Content-Length: 100\r\n") + "9.9" } }, {}, Ending::stall }, "failed" },
        { "drip",                { 200, {}, false, [] { auto p = LoopbackHttpServer::drip ("9.9.9", 900);
                                                        // drip's pieces carry only the body, so the head
                                                        // announcing 5 bytes is put in front of them.
                                                        p.insert (p.begin(), { head ("Content-Length: 5\r\n") });
                                                        return p; }() },                                            "failed" },
        { "two lengths",         { 200, {}, false, { { head ("Content-Length: 3\r\nContent-Length: 100\r\n") + "9.9" } } }, "failed", Problem::unusableLength },
        { "two lengths, the first one the longer",
                                 { 200, {}, false, { { headStartingWith ("Content-Length: 5", "Content-Length: 3\r\n") + "9.9.9" } } }, "failed", Problem::unusableLength },
        { "two lengths, the first one the shorter",
                                 { 200, {}, false, { { headStartingWith ("Content-Length: 3", "Content-Length: 5\r\n") + "9.9.9" } } }, "failed", Problem::unusableLength },
        { "two equal lengths",   { 200, {}, false, { { headStartingWith ("content-length: 5", "Content-Length: 5\r\n") + "9.9.9" } } }, "failed", Problem::unusableLength },
        { "one length, first",   { 200, {}, false, { { headStartingWith ("Content-Length: 5", "") + "9.9.9" } } }, "text:9.9.9" },
        { "a NUL in the body",   { 200, {}, false, { { head ("Content-Length: 9\r\n") + std::string ("9.9.9\0zzz", 9) } } }, "failed", Problem::notText },
        { "a NUL, no length",    { 200, {}, false, { { head ("Connection: close\r\n") + std::string ("9.9.9\0", 6) } } }, "failed", Problem::notText },
        { "one gigabyte",        { 200, {}, false, { { oneGigabyte } }, juce::String::repeatedString ("9", 65536) },   "failed", Problem::tooLarge },
        { "endless, no length",  { 200, {}, false, { { head ("Connection: close\r\n") } }, juce::String::repeatedString ("9", 65536) }, "failed", Problem::tooLarge },
        { "not UTF-8",           { 200, {}, false, { { head ("Content-Length: 4\r\n") + "9.9\xe2" } } }, "failed", Problem::notText },
        { "slow headers",        { 200, {}, false, trickle ("HTTP/1.1 200 OK\r\nX-Padding: ") },                    "failed" },
        { "slow body",           { 200, {}, false, trickle (head ("Connection: close\r\n")) },                      "failed" },
    };

    // Each case gets its own server and fetcher through fetchFrom, so a connection left over from
    // one case cannot reach the next.
    for (const auto& c : cases)
    {
        const auto outcome = fetchFrom (c.reply);
        // Wrapped in a juce::String so that == compares the text and not two char pointers.
        const juce::String expected (c.expected);

        // A failure's status depends on how far the transfer came: the point is that nothing was delivered.
        if (expected == "failed")
            EXPECT_TRUE (outcome.calls.size() == 1 && outcome.calls[0].startsWith ("failed:")) << c.name << ": " << outcome.calls.joinIntoString ("|");
        else
            EXPECT_EQ (outcome.calls.joinIntoString ("|"), expected) << c.name;

        // Only cases that name a problem check it. For the stalled, dripping and slow cases,
        // either the deadline or another cut-off may end the transfer first.
        if (c.problem != Problem::none)
        {
            EXPECT_EQ (outcome.problem, c.problem) << c.name;
        }

        // Every case, stalled and trickling ones included, must end within the deadline plus 10 s.
        // A fetch that kept going would instead reach the 60 s cap in fetchFrom and fail here.
        EXPECT_LT (outcome.elapsedMs, (juce::uint32) InputLimits::updateCheckDeadlineMs + generousMarginMs) << c.name;
    }
}

TEST (HostileUpdateReply, TheDeadlineEndsATransferThatKeepsGoing)
{
    // 80 KB/s, far above the stream's own low-speed cut-off (100 B/s over a second), so a
    // busy machine must stall the server for a whole second before anything but the
    // deadline could end it; 800 KB in all stays below the size limit.
    std::vector<Piece> pieces { { head ({}), 0 } };

    // 200 pieces of 4000 bytes, 50 ms apart: 80 000 bytes a second, and 800 000 bytes over 10 s.
    for (int i = 0; i < 200; ++i)
        pieces.push_back ({ std::string (4000, '9'), 50 });

    // The cap of 1 << 20 = 1 048 576 bytes lies above the 800 000 sent, and the 2000 ms deadline
    // lies well inside the 10 s the pieces take, so only the deadline can end the transfer.
    const AsyncUrl::Limits limits { 1 << 20, 2000 };
    LoopbackHttpServer server ({ 200, {}, false, pieces });
    AsyncUrl fetcher;
    RecordingListener listener;
    fetcher.addListener (&listener);

    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (fetcher.startFetch (juce::URL (server.getBaseAddress()), AsyncUrl::fetchText, limits));

    while (fetcher.isThreadRunning() && juce::Time::getMillisecondCounter() - start < 60000)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    // The failure carries the reply's status 200 although the head was fine; what ended it is
    // reported as tooSlow on the next line.
    EXPECT_EQ (listener.calls.joinIntoString ("|"), juce::String ("failed:200"));
    EXPECT_EQ (fetcher.getProblem(), AsyncUrl::Problem::tooSlow);
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, (juce::uint32) limits.deadlineMs + generousMarginMs);
}

// Every version must pass isReleaseVersion and compare with "1.1.0" as the number it spells,
// without integer overflow. 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, 2147483648 is
// 2^31, and the twenty nines exceed 2^64. "0001.1.0" equals 1.1.0 because leading zeros do not
// count. A third part of 1 beats 0, and a second part of 0 loses whatever follows.
TEST (HostileUpdateReply, HugeVersionNumbersCompareAsNumbers)
{
    struct Case { const char* version; int expected; };

    const Case cases[] = {
        { "99999999999999999999.1", 1 },
        { "4294967297.0",           1 },
        { "2147483648",             1 },
        { "0001.1.0",               0 },
        { "1.1.00000000000000000001", 1 },
        { "1.0.99999999999999999999", -1 },
    };

    for (const auto& c : cases)
    {
        EXPECT_TRUE (VersionText::isReleaseVersion (c.version)) << c.version;
        // compare must return exactly -1, 0 or 1 here, not just any value with the right sign.
        EXPECT_EQ (VersionText::compare (c.version, "1.1.0"), c.expected) << c.version;
    }
}
