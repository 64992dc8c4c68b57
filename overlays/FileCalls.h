#pragma once

#include <filesystem>
#include <system_error>

#include <sys/types.h>

/**
    The calls by which the local-data operations make what they wrote
    durable and put it in place: syncing a file or folder, or the whole file
    system it is on, to the disk, renaming, and exchanging two folders in one
    step; and those by which they open the files they read and write and make
    their folders.

    The operations take one as a seam: the system's by default; a test
    records the order of the calls, or makes one fail as a full disk or a
    file system without exchange would, or ends the operation there as if
    the process were killed.

    Any thread; no state.
*/
class FileCalls
{
public:
    virtual ~FileCalls() = default;

    /** Opens a file as open(2) does, with the permission bits of a file it
        creates: a descriptor, or -1 with the error in errno. */
    virtual int open (const std::filesystem::path&, int flags, mode_t mode) const;

    /** Makes a folder as mkdir(2) does, with the permission bits given (less the umask). */
    virtual std::error_code makeFolder (const std::filesystem::path&, mode_t mode) const;

    /** Writes the data and the entries of a file or folder to the disk
        (fsync), opening it for reading without following a link. */
    virtual std::error_code sync (const std::filesystem::path&) const;

    /** Writes everything of the file system that holds the file or folder to
        the disk (syncfs), opening it as sync() does: one wait for the disk in
        place of one per file. The file system's write-back errors come back
        from Linux 5.8 on. */
    virtual std::error_code syncFileSystem (const std::filesystem::path&) const;

    /** Renames as the system does: over nothing, a file or an empty folder. */
    virtual std::error_code rename (const std::filesystem::path& from, const std::filesystem::path& to) const;

    /** Exchanges two entries in one step; "invalid argument" or "function
        not supported" where the file system cannot. */
    virtual std::error_code exchange (const std::filesystem::path&, const std::filesystem::path&) const;

    /** The system's calls. */
    static const FileCalls& system();
};
