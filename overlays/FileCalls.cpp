/*
 * Implements the system-backed FileCalls with POSIX calls, turning each failing call's errno into
 * a std::error_code of the generic category; sync and syncFileSystem share one helper that opens
 * the path read-only, runs the call on that descriptor and closes it on both success and failure.
 */
#include "overlays/FileCalls.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    std::error_code lastError()
    {
        return { errno, std::generic_category() };
    }

    /** Opens the file or folder for reading without following a link and
        makes the call on it. */
    std::error_code callOnOpened (const std::filesystem::path& path, int (*call) (int))
    {
        // O_NOFOLLOW makes a link at the path fail instead of being synced through, and O_NONBLOCK
        // keeps the open of a pipe from waiting for a writer.
        const auto fd = ::open (path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

        if (fd < 0)
            return lastError();

        // The error is read from errno before close runs, since close could overwrite errno.
        const auto error = call (fd) == 0 ? std::error_code() : lastError();
        ::close (fd);
        return error;
    }
}

int FileCalls::open (const std::filesystem::path& path, int flags, mode_t mode) const
{
    return ::open (path.c_str(), flags, mode);
}

std::error_code FileCalls::makeFolder (const std::filesystem::path& path, mode_t mode) const
{
    return ::mkdir (path.c_str(), mode) == 0 ? std::error_code() : lastError();
}

std::error_code FileCalls::sync (const std::filesystem::path& path) const
{
    return callOnOpened (path, ::fsync);
}

std::error_code FileCalls::syncFileSystem (const std::filesystem::path& path) const
{
    return callOnOpened (path, ::syncfs);
}

std::error_code FileCalls::rename (const std::filesystem::path& from, const std::filesystem::path& to) const
{
    return std::rename (from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

std::error_code FileCalls::exchange (const std::filesystem::path& first, const std::filesystem::path& second) const
{
   #ifdef RENAME_EXCHANGE
    // This is compiled only where the headers define RENAME_EXCHANGE; elsewhere every exchange
    // reports function_not_supported.
    return ::renameat2 (AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0 ? std::error_code() : lastError();
   #else
    return std::make_error_code (std::errc::function_not_supported);
   #endif
}

const FileCalls& FileCalls::system()
{
    static const FileCalls calls;
    return calls;
}
