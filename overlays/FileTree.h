#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

class FileCalls;

/**
    File-system walks that never follow a symbolic link: a link is looked at
    as the link itself, never as what it points to, so a link planted in the
    data folder cannot lead a copy, a listing or a deletion elsewhere.
    Devices, pipes and sockets are left alone as well.

    The names found in a folder are kept as the bytes the system gives: they
    need not be UTF-8, and never become a juce::String or juce::File, which
    would decode them (an overlong "/" would become a real one). Walks keep
    their own list of folders still to visit instead of one stack frame per
    level, and read one folder at a time.

    Paths are taken as they are; a link among the parent folders of a path
    given here is followed as the system does. Any thread; no locks.
*/
namespace FileTree
{
    /** Whether something of that name exists (a dangling link does, and so
        does a path that cannot be examined). */
    bool exists (const juce::File&);

    /** A regular file, not a link to one. */
    bool isRegularFile (const juce::File&);

    /** A folder, not a link to one. */
    bool isFolder (const juce::File&);

    /** A call on a file or folder that failed: the system's error, the
        path it concerned, and whether it was reading that (else writing or
        making it). An error alone is a failure to write with no path named. */
    struct Failure
    {
        Failure (std::error_code e = {}, std::filesystem::path p = {}, bool isReading = false)
            : error (e), path (std::move (p)), reading (isReading) {}

        std::error_code error;
        std::filesystem::path path;
        bool reading;

        explicit operator bool() const noexcept   { return static_cast<bool> (error); }
    };

    /** The regular files below a folder, down to a number of levels. */
    struct Listing
    {
        std::vector<std::filesystem::path> files;          // relative to the folder
        std::vector<std::filesystem::path> deeperFolders;  // relative: folders not empty whose content lies deeper
        Failure unreadable;                                 // a folder that could not be read, which leaves the listing short
    };

    /** The regular files in the folder and its sub-folders whose relative
        path has at most maxLevels names (a file directly in the folder has
        one); nothing when `folder` is no folder. */
    Listing listRegularFiles (const juce::File& folder, int maxLevels);

    /** Copies the regular files of `source`, at any depth, into `target`,
        creating it and its sub-folders as needed and replacing files of the
        same name; other files of `target` stay. Stops at the first failure,
        which includes a link or a file where `target` needs a folder, and
        gives it: with the file or folder of the source when reading that
        failed, else with the copy's. A source that is no folder copies
        nothing. */
    Failure copyInto (const juce::File& source, const juce::File& target, const FileCalls&);

    /** The size of the chunks in which files are read and copied. */
    constexpr size_t chunkBytes = 65536;

    /** Reads an open file to its end a chunk at a time and hands each chunk
        to `take`; stops at the first error, a read's or one `take` gives. */
    std::error_code readChunks (int fd, const std::function<std::error_code (const char* bytes, size_t size)>& take);

    /** Creates a new file at the path, never through a link, and writes
        all the bytes into it; the error of the call that failed. */
    std::error_code writeNewFile (const std::filesystem::path&, const void* data, size_t size, const FileCalls&);

    /** Removes the file, link or folder with everything in it; true when
        nothing of that name is left. */
    bool remove (const juce::File&);

    /** Removes a folder of one's own work with everything in it, first
        giving its owner back every folder in it that a copy of someone's
        bits closed; the error that kept any of it there, none when nothing
        of that name is left. */
    std::error_code removeWorkFolder (const juce::File&);

    /** Removes everything inside the folder and keeps the folder itself;
        true when it is an empty folder afterwards. */
    bool removeContents (const juce::File& folder);

    /** A folder at the path, made when nothing is there; an error when
        something else stands there, a link to a folder included. */
    std::error_code makeFolder (const std::filesystem::path&, const FileCalls&);

    /** A new folder open to its owner alone whatever the umask, with any
        missing parents; an error when something stands there already. */
    std::error_code makeWorkFolder (const juce::File&, const FileCalls&);

    /** Gives the folder the permission bits of `model`, when that is a
        folder (not a link to one); else leaves them. */
    std::error_code takeBitsOf (const juce::File& folder, const juce::File& model);

    /** The path of the file or folder as the system takes it. */
    std::filesystem::path toPath (const juce::File&);

    /** The error a failed system call left in errno. */
    std::error_code lastError();

    /** A file descriptor closed when it goes. */
    struct Descriptor
    {
        explicit Descriptor (int d) : fd (d) {}
        ~Descriptor();
        Descriptor (const Descriptor&) = delete;
        Descriptor& operator= (const Descriptor&) = delete;

        const int fd;
    };
}
