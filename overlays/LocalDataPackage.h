#pragma once

#include <juce_core/juce_core.h>

/**
    The local-data package: a zip archive of the regular files of the data
    folder at any depth, stored uncompressed under their paths relative to
    the folder, with "/" between folder names.

    Both directions keep to the package limits of InputLimits, so whatever
    is written here can be unpacked again, and nothing unpacked is larger
    than the plug-in reads from its data folder. Neither follows a link.
    Any thread; no locks (callers hold the configuration-file lock).
*/
namespace LocalDataPackage
{
    enum class Problem
    {
        none,
        unreadableFolder,   // a file or folder of the data could not be read
        notAPackage,        // no zip archive, or one without entries
        unsafeEntry,        // an absolute path, "..", a link, a device or the like
        tooLarge,           // too many entries, too many bytes, or a file too large
        unpackFailed,       // an entry could not be inflated or written
        writeFailed         // the archive could not be written
    };

    struct Result
    {
        Problem problem = Problem::none;
        juce::String detail;   // the entry or file concerned, where there is one

        bool ok() const noexcept   { return problem == Problem::none; }
    };

    /** Writes the folder's regular files into `package`: the archive goes
        into a new file beside it, which replaces `package` only once it is
        complete, so a failure leaves an existing file as it was. */
    Result write (const juce::File& folder, const juce::File& package);

    /** Checks every entry of `package` and then unpacks it into `folder`,
        which should be new and empty. Sizes are counted as bytes actually
        inflated, whatever the entries declare. Stops at the first problem,
        leaving what was unpacked so far. */
    Result unpack (const juce::File& package, const juce::File& folder);
}
