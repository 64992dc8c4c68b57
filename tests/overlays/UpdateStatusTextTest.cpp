/*
 * Tests the builder that turns the stored update-check results into status text and button states.
 * make takes an error, the stored version, the stored check time as a string, whether an update is
 * available, and the current time in milliseconds, then returns text plus optional enable flags
 * for the check and download buttons. describeAge is also tested on its own, and the tests show
 * seconds rounding within that unit and single-precision arithmetic. The last test shows which
 * stored time strings are rejected and therefore read as "never searched".
 */
#include <gtest/gtest.h>

#include "overlays/UpdateStatusText.h"

#include <optional>

TEST (UpdateStatusText, SaysWhatTheLastCheckFoundAndHowLongAgo)
{
    constexpr juce::int64 now = 1700000000000;
    // Builds a stored time string lying ms milliseconds before now. A negative ms gives a future
    // time.
    const auto ago = [] (juce::int64 ms) { return juce::String (now - ms); };
    // An empty optional in a case means make leaves that button's state unspecified.
    const std::optional<bool> keep;

    struct Case
    {
        const char* name;
        juce::String error, version, time;
        bool updateAvailable;
        juce::String text;
        std::optional<bool> checkEnabled, downloadEnabled;
    };

    // An error takes priority over everything else and enables both buttons. A missing version
    // gives empty text and no button states. An update enables download and names the stored
    // version.
    const Case cases[] = {
        { "no stored version", {}, {}, ago (1000), false, {}, keep, keep },
        { "never searched", {}, "1.1.0", {}, false, "Haven't searched for updates yet", true, false },
        { "400 ms", {}, "1.1.0", ago (400), false, "Product is up to date.\nSearched for updates just a moment ago.", true, false },
        { "1.6 s rounds to 2", {}, "1.1.0", ago (1600), false, "Product is up to date.\nSearched for updates 2 second(s) ago.", true, false },
        { "90 s", {}, "1.1.0", ago (90000), false, "Product is up to date.\nSearched for updates 1 minute(s) ago.", true, false },
        { "3 hours", {}, "1.1.0", ago (3 * 3600000 + 5), false, "Product is up to date.\nSearched for updates 3 hour(s) ago.", true, false },
        { "45 days", {}, "1.1.0", ago (45LL * 86400000), false, "Product is up to date.\nSearched for updates 45 day(s) ago.", true, false },
        { "a future time", {}, "1.1.0", ago (-3600000), false, "Product is up to date.\nSearched for updates just a moment ago.", true, false },
        { "an update", {}, "1.2.0", ago (1000), true, "A product update is available!\nPlease download version 1.2.0", true, true },
        { "an http error", "http error status: 404", "1.1.0", ago (1000), false, "Can't check update, http error status: 404\n", true, true },
        { "a check that could not start", "no connection to the update server", {}, {}, false, "Can't check update, no connection to the update server\n", true, true },
    };

    for (const auto& c : cases)
    {
        // Passing now in fixes each age regardless of the real clock.
        const auto status = UpdateStatusText::make (c.error, c.version, c.time, c.updateAvailable, now);
        EXPECT_EQ (status.text, c.text) << c.name;
        EXPECT_EQ (status.checkEnabled, c.checkEnabled) << c.name;
        EXPECT_EQ (status.downloadEnabled, c.downloadEnabled) << c.name;
    }
}

TEST (UpdateStatusText, CountsInSinglePrecision)
{
    // 86,399,999 ms is a day in single precision (and 23 hours in double).
    EXPECT_EQ (UpdateStatusText::describeAge (86399999), "Searched for updates 1 day(s) ago.");
    // 59,999 ms stays in seconds as 60 rather than moving up to a minute.
    EXPECT_EQ (UpdateStatusText::describeAge (59999), "Searched for updates 60 second(s) ago.");
    // Below 500 ms the age reads as "just a moment".
    EXPECT_EQ (UpdateStatusText::describeAge (499), "Searched for updates just a moment ago.");
}

TEST (UpdateStatusText, AStoredTimeTheCheckCannotHaveWrittenCountsAsNoSearch)
{
    constexpr juce::int64 now = 1700000000000;
    const juce::String never ("Haven't searched for updates yet");
    const juce::String moment ("Product is up to date.\nSearched for updates just a moment ago.");

    // Only plain unsigned digit strings within range are accepted. Signs, spaces, decimals,
    // exponents and overflow are read as "never searched". Up to one day (86,400,000 ms) ahead is
    // accepted as "a moment", and one millisecond more is rejected. "0" is a valid time.
    const std::pair<juce::String, juce::String> cases[] = {
        { "-9223372036854775808", never },
        { "1e30", never },
        { "not a number", never },
        { "9223372036854775807", never },
        { "18446744073709551615", never },
        { juce::String (now + 86400000), moment },      // a day ahead: a clock set back
        { juce::String (now + 86400001), never },
        { "0", "Product is up to date.\nSearched for updates 19675 day(s) ago." },
        { " 1699999999000", never },
        { "+1699999999000", never },
        { "1699999999000.0", never },
    };

    for (const auto& [time, expected] : cases)
    {
        const auto status = UpdateStatusText::make ({}, "1.1.0", time, false, now);
        EXPECT_EQ (status.text, expected) << time;
        // With no update available, download stays disabled even when the time is rejected.
        EXPECT_EQ (status.downloadEnabled, std::optional<bool> (false)) << time;
    }
}
