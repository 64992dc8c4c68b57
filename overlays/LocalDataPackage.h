#pragma once

#include <juce_core/juce_core.h>

#include <system_error>
#include <vector>

class FileCalls;

/**
    The local-data package: a zip archive of the regular files of the data
    folder, stored uncompressed under their paths relative to the folder,
    with "/" between folder names.

    Both directions keep to the package limits of InputLimits and to the one
    rule for entry names (PackageEntryName), so whatever is written here can
    be unpacked again, and nothing unpacked is larger than the plug-in reads
    from its data folder. Files whose names the rule refuses, files deeper
    than it allows and the damaged copies the plug-in keeps aside (".damaged")
    are left out of a package and named. Neither direction follows a link or
    makes a juce::String of a name that is not valid UTF-8.

    Any thread; no locks (callers hold the configuration-file lock while the
    data folder is read or written).
*/
namespace LocalDataPackage
{
    enum class Problem
    {
        none,
        unreadableFolder,   // a file or folder of the data could not be read
        notAPackage,        // no regular file, no zip archive, or an entry that is refused
        tooLarge,           // too many entries, too many bytes, or a file too large
        unpackFailed,       // an entry is damaged or could not be written
        writeFailed         // the archive could not be written
    };

    struct Result
    {
        Result (Problem p = Problem::none, juce::String why = {}, std::error_code systemError = {})
            : problem (p), reason (std::move (why)), error (systemError) {}

        Problem problem;
        juce::String reason;   // a sentence naming the file or entry and the limit, where there is one
        std::error_code error; // the system's, where it kept a file or folder from being written (no fault of the package)

        bool ok() const noexcept   { return problem == Problem::none; }
    };

    /** The data folder's files in memory, ready to be written as a package. */
    struct Contents
    {
        struct File
        {
            juce::String name;
            juce::MemoryBlock data;
            juce::Time modified;
        };

        std::vector<File> files;
        juce::StringArray leftOut;   // each file left out, its quoted name and why: damaged copies first, by name
    };

    /** Reads the folder's regular files that a package takes into memory. */
    Result read (const juce::File& folder, Contents& contents, const FileCalls&);

    /** Writes the contents as a package into `package`: the archive goes
        into a new file beside it, which replaces `package` only once it is
        complete and synced, so a failure leaves an existing file as it was;
        the folder is synced after the rename. */
    Result write (const Contents& contents, const juce::File& package, const FileCalls&);

    /** A package read into memory, as load() found it. */
    struct Archive
    {
        juce::MemoryBlock bytes;
    };

    /** Reads `package` (a regular file of at most the package limit, opened
        without blocking) into memory and checks its directory and every
        entry it names. It needs nothing of the data folder, so it runs
        before the configuration-file lock is taken: a slow stick keeps no
        other plug-in waiting. */
    Result load (const juce::File& package, Archive& archive);

    /** Unpacks a loaded package into `folder`, which should be new and
        empty. Each entry's size is counted as the bytes actually inflated
        and its CRC-32 checked. Stops at the first problem, leaving what was
        unpacked so far. */
    Result unpack (const Archive& archive, const juce::File& folder, const FileCalls&);
}
