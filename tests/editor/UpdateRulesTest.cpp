/*
 * Checks three helpers: UIScale snapping any requested scale or setting text to 1.0, 1.25 or 1.5
 * and deriving sizes from it, VersionText accepting only dotted numbers and comparing them with
 * the build version, and UpdateEndpoint building the version query from a replaceable base address
 * and judging addresses. The endpoint test changes the shared base address and resets it with an
 * empty one, so later code sees the default again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/UIScale.h"
#include "editor/UpdateEndpoint.h"
#include "editor/VersionText.h"

TEST (UIScale, EveryScaleBecomesOneOfTheThreeSteps)
{
    // Exact steps pass through, while 1.3 (between steps), 2.0 (above), 0.5 (below) and NaN all
    // fall back to 1.0 rather than to the nearest step.
    const std::pair<float, float> requests[] = { { 1.25f, 1.25f }, { 1.5f, 1.5f }, { 1.0f, 1.0f }, { 1.3f, 1.0f },
                                                 { 2.0f, 1.0f }, { 0.5f, 1.0f }, { NAN, 1.0f } };

    for (const auto& [requested, expected] : requests)
        EXPECT_EQ (UIScale::snap (requested), expected) << requested;

    // A decimal comma is read too ("1,25" gives 1.25), but a value off the steps, unreadable text
    // or empty text gives 1.0.
    const std::pair<const char*, float> texts[] = { { "1,25", 1.25f }, { "1.50", 1.5f }, { "3", 1.0f },
                                                    { "0.5", 1.0f }, { "abc", 1.0f }, { "", 1.0f } };

    for (const auto& [text, expected] : texts)
        EXPECT_EQ (UIScale::fromSettingText (text), expected) << text;

    EXPECT_EQ (UIScale::toSettingText (1.0f), "1.00");
    EXPECT_EQ (UIScale::toSettingText (1.25f), "1.25");
    EXPECT_EQ (UIScale::toSettingText (1.5f), "1.50");
    // The value is snapped before writing, always with two decimals, so 1.3 is written as "1.00".
    EXPECT_EQ (UIScale::toSettingText (1.3f), "1.00");

    // Heights scale a base of 28: 28 × 1.25 = 35 and 28 × 1.5 = 42.
    EXPECT_EQ (UIScale::toolbarHeight (1.0f), 28);
    EXPECT_EQ (UIScale::toolbarHeight (1.25f), 35);
    EXPECT_EQ (UIScale::toolbarHeight (1.5f), 42);
}

TEST (VersionText, OnlyDottedNumbersAreVersions)
{
    for (const auto* good : { "1.1.0", "2", "10.0.3.7", "01.2" })
        EXPECT_TRUE (VersionText::isReleaseVersion (good)) << good;

    // Thirty ones then ".1.1" makes 34 characters, so a well-formed dotted number is still refused
    // for its length.
    const auto tooLong = juce::String::repeatedString ("1", 30) + ".1.1";

    // Refused: empty text, prose, markup, empty or edge parts, five parts, suffixes and leading
    // spaces.
    for (const auto& bad : { juce::String(), juce::String ("2024 captive portal"), juce::String ("<html>"),
                             juce::String ("1..2"), juce::String (".1"), juce::String ("1.2."), juce::String ("1.2.3.4.5"),
                             juce::String ("1.2-beta"), juce::String (" 1.2"), juce::String ("Unknown product"), tooLong })
        EXPECT_FALSE (VersionText::isReleaseVersion (bad)) << bad;
}

TEST (VersionText, ComparesPartsInOrderByTheirLeadingNumbers)
{
    // Results are 1, 0 or -1 against the build version, and missing trailing parts count as zero
    // ("1.1" equals "1.1.0"); empty text and "1.1.x" also give 0.
    const std::pair<const char*, int> cases[] = { { "1.1.1", 1 }, { "1.1.0", 0 }, { "1.1", 0 }, { "1.0.9", -1 },
                                                   { "1.1.0.1", 1 }, { "2", 1 }, { "", 0 }, { "1.1.x", 0 } };

    for (const auto& [stored, expected] : cases)
        EXPECT_EQ (VersionText::compare (stored, "1.1.0"), expected) << stored;

    EXPECT_EQ (VersionText::getBuildVersion(), "1.1.0");
}

TEST (UpdateEndpoint, AsksTheMakersHttpsServerUnlessTestsPointItElsewhere)
{
    // The default base uses https, and the space in the product name is sent as %20.
    EXPECT_EQ (UpdateEndpoint::makeVersionQuery ("BVR Vantelle").toString (true),
               "https://updates.brisvanelabs.com/api/version.php?p=BVR%20Vantelle");

    // Only the base changes; the path and query stay the same.
    UpdateEndpoint::setBaseAddress ("http://127.0.0.1:8123");
    EXPECT_EQ (UpdateEndpoint::makeVersionQuery ("BVR Vantelle").toString (true),
               "http://127.0.0.1:8123/api/version.php?p=BVR%20Vantelle");

    UpdateEndpoint::setBaseAddress ({});
    EXPECT_EQ (UpdateEndpoint::getBaseAddress(), UpdateEndpoint::defaultBaseAddress);

    const std::pair<const char*, bool> addresses[] = {
        { "https://updates.brisvanelabs.com/api/version.php", true },
        { "http://127.0.0.1:8123/api/version.php", true },
        { "http://updates.brisvanelabs.com/api/version.php", false },
        { "http://127.0.0.1.example.com/", false },
        { "ftp://127.0.0.1/", false },
    };

    for (const auto& [address, trusted] : addresses)
        EXPECT_EQ (UpdateEndpoint::isTrustedAddress (juce::URL (address)), trusted) << address;
}
