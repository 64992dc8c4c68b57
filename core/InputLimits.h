#pragma once

#include <cstdint>

/** Bounds on everything the plug-in reads from outside: the files in the data
    folder, the user's help file, pasted state text, the update server's reply
    and imported local-data packages.

    They live in one place so that what one part writes another can read: an
    exported package holds no file that the plug-in would refuse to read
    after importing it.
*/
namespace InputLimits
{
    /** The largest data-folder file that is read (preferences, settings and
        user presets); a bigger one counts as damaged. Our own files stay far
        below it (30 user presets take a few tens of kilobytes). */
    constexpr int64_t maxDataFileBytes = 1024 * 1024;

    /** The deepest element nesting accepted in any XML we read; our formats
        nest four levels at most. */
    constexpr int maxXmlDepth = 16;

    /** The largest state text taken from the clipboard. */
    constexpr int maxStateTextBytes = 64 * 1024;

    /** The largest user help file that is read, and the deepest nesting of
        arrays and objects in it: the JSON parser recurses once per level,
        and the help texts need three. */
    constexpr int64_t maxHelpFileBytes = 1024 * 1024;
    constexpr int maxHelpFileDepth = 32;

    /** The most members of one object or elements of one array in the help
        file: the JSON parser searches all earlier members to add one. The
        product has a few dozen help keys. */
    constexpr int maxHelpFileEntries = 1000;

    /** The most members of all objects in the help file together: the JSON
        parser puts each member's name into JUCE's process-wide pool of
        names, which moves every later name to insert one. */
    constexpr int maxHelpFileMembers = 10000;

    /** The most digits of one number in the help file, and of its exponent:
        the JSON parser reads the whole part into a 64-bit integer and the
        exponent into an int, without checking for overflow. */
    constexpr int maxHelpFileNumberDigits = 18;
    constexpr int maxHelpFileExponentDigits = 9;

    /** The longest help title and description shown, in characters; longer
        ones are shortened. */
    constexpr int maxHelpTitleLength = 100;
    constexpr int maxHelpDescriptionLength = 2000;

    /** The largest reply body of the update server; a version is a few bytes. */
    constexpr int maxVersionReplyBytes = 256;

    /** The whole update check, from the request to the last byte. */
    constexpr int updateCheckDeadlineMs = 5000;

    /** A local-data package: entries, bytes actually inflated in total, and
        the largest single file (the data-file cap, so nothing imported is
        unreadable afterwards). */
    constexpr int maxPackageEntries = 1000;
    constexpr int64_t maxPackageBytes = 64 * 1024 * 1024;
    constexpr int64_t maxPackageFileBytes = maxDataFileBytes;

    /** The largest package file that is read at all: the most its entries
        may hold, stored, with room for their names and headers. */
    constexpr int64_t maxPackageArchiveBytes = 80 * 1024 * 1024;

    /** A package entry's name: its bytes, the bytes of each folder or file
        name in it, and how many of those it holds (the data folder nests a
        handful of levels). */
    constexpr int maxPackageNameBytes = 1024;
    constexpr int maxPackageNamePartBytes = 255;
    constexpr int maxPackageNameLevels = 16;
}
