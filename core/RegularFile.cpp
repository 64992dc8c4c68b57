/*
 * Reads, replaces and fingerprints a file with POSIX calls while refusing anything but a regular
 * file. read checks the path with stat, opens it without blocking, checks the descriptor again
 * with fstat, and then reads at most one byte past the limit to detect an oversized file. replace
 * follows a link to its target, checks write access, writes a uniquely named temporary file beside
 * the target, copies the owner and mode onto it, and renames it over the target. getStamp gathers
 * times, size, inode and device so that callers can tell whether the file changed.
 */
#include "core/RegularFile.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    /** Closes a descriptor when it goes out of scope. */
    struct Descriptor
    {
        explicit Descriptor (int d) : fd (d) {}
        ~Descriptor()                          { if (fd >= 0) ::close (fd); }

        // Hands the descriptor out and stops the destructor from closing it, so the caller can
        // close it itself and check the result.
        int release()                          { const auto d = fd; fd = -1; return d; }

        int fd;

        Descriptor (const Descriptor&) = delete;
        Descriptor& operator= (const Descriptor&) = delete;
    };

    // Used after a lookup failed with ENOENT or ENOTDIR: when lstat still finds a link, the link
    // exists but leads nowhere.
    bool isLinkToNothing (const std::string& path)
    {
        struct stat info;
        return ::lstat (path.c_str(), &info) == 0 && S_ISLNK (info.st_mode);
    }

    RegularFile::ReadStatus statusOfFailedLook (const std::string& path, int error)
    {
        using Status = RegularFile::ReadStatus;

        // ELOOP means too many link hops, as in a link cycle, so no file is reached.
        if (error == ELOOP)
            return Status::notRegularFile;

        if (error == ENOENT || error == ENOTDIR)
            return isLinkToNothing (path) ? Status::notRegularFile : Status::missing;

        return Status::unreadable;
    }

    /** Reads until the end of the file or until more than maxBytes arrived. */
    RegularFile::ReadStatus readAll (int fd, juce::int64 maxBytes, juce::MemoryBlock& bytes)
    {
        using Status = RegularFile::ReadStatus;

        juce::MemoryOutputStream out (bytes, false);
        char buffer[16384];

        for (;;)
        {
            // Asks for at most one byte beyond the limit: with maxBytes 10 and 8 bytes held, it
            // asks for 3. The request stays at least 1 because the loop returns as soon as the
            // size passes maxBytes.
            const auto wanted = (size_t) juce::jmin ((juce::int64) sizeof (buffer), maxBytes + 1 - (juce::int64) out.getDataSize());
            const auto n = ::read (fd, buffer, wanted);

            if (n < 0)
            {
                if (errno == EINTR)
                    continue;

                return Status::unreadable;
            }

            if (n == 0)
                break;

            out.write (buffer, (size_t) n);

            if ((juce::int64) out.getDataSize() > maxBytes)
                return Status::tooBig;
        }

        out.flush();
        return Status::read;
    }

    bool writeAll (int fd, const char* data, size_t numBytes)
    {
        while (numBytes > 0)
        {
            // write may take only part of the bytes, so the loop advances by what was written
            // until everything is out.
            const auto n = ::write (fd, data, numBytes);

            if (n < 0)
            {
                if (errno == EINTR)
                    continue;

                return false;
            }

            data += n;
            numBytes -= (size_t) n;
        }

        return true;
    }

    /** A new file beside the target, opened for writing; -1 when none can be made. */
    int createTemporaryBeside (const std::string& target, std::string& temporaryPath)
    {
        juce::Random random;

        for (int attempt = 0; attempt < 100; ++attempt)
        {
            temporaryPath = target + ".tmp" + juce::String::toHexString (random.nextInt()).toStdString();
            // O_EXCL fails on an existing name, so a clash only draws another random suffix.
            // O_NOFOLLOW refuses a link placed at that name, and the umask reduces mode 0666.
            const auto fd = ::open (temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);

            if (fd >= 0 || errno != EEXIST)
                return fd;
        }

        return -1;
    }
}

RegularFile::Contents RegularFile::read (const juce::File& file, juce::int64 maxBytes)
{
    Contents contents;
    const auto path = file.getFullPathName().toStdString();

    if (path.empty())
        return contents;

    // Looked at before opening: opening a device can have effects of its own.
    struct stat info;

    // stat follows links, so a link to a regular file passes here, while a dangling link fails
    // with ENOENT and is sorted out by statusOfFailedLook.
    if (::stat (path.c_str(), &info) != 0)
    {
        contents.status = statusOfFailedLook (path, errno);
        return contents;
    }

    if (! S_ISREG (info.st_mode))
    {
        contents.status = ReadStatus::notRegularFile;
        return contents;
    }

    // A file already over the limit is refused without being opened; a file that grows afterwards
    // is caught by readAll.
    if (info.st_size > maxBytes)
    {
        contents.status = ReadStatus::tooBig;
        return contents;
    }

    // O_NONBLOCK keeps the open from waiting if a FIFO was swapped in after the stat. O_NOCTTY
    // keeps a terminal from becoming the controlling terminal.
    const Descriptor descriptor (::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));

    if (descriptor.fd < 0)
    {
        contents.status = statusOfFailedLook (path, errno);
        return contents;
    }

    // The path may lead somewhere else by now.
    if (::fstat (descriptor.fd, &info) != 0)
    {
        contents.status = ReadStatus::unreadable;
        return contents;
    }

    if (! S_ISREG (info.st_mode))
    {
        contents.status = ReadStatus::notRegularFile;
        return contents;
    }

    contents.status = readAll (descriptor.fd, maxBytes, contents.bytes);

    // Partial data is dropped, so the bytes are non-empty only when the status is read.
    if (contents.status != ReadStatus::read)
        contents.bytes.reset();

    return contents;
}

RegularFile::WriteStatus RegularFile::replace (const juce::File& file, const void* data, size_t numBytes)
{
    const auto path = file.getFullPathName().toStdString();

    if (path.empty())
        return WriteStatus::failed;

    auto target = path;
    struct stat info;
    bool exists = false;

    // lstat reports the link itself rather than what it points to, so a link can be told apart and
    // followed explicitly.
    if (::lstat (path.c_str(), &info) == 0)
    {
        if (S_ISLNK (info.st_mode))
        {
            // Written through the link, so that the link stays.
            auto* resolved = ::realpath (path.c_str(), nullptr);

            // realpath fails for a dangling link or a loop; both are reported as not a regular
            // file.
            if (resolved == nullptr)
                return WriteStatus::notRegularFile;

            target = resolved;
            std::free (resolved);

            if (::stat (target.c_str(), &info) != 0)
                return WriteStatus::notRegularFile;
        }

        if (! S_ISREG (info.st_mode))
            return WriteStatus::notRegularFile;

        // Renaming over a file needs only the folder's permission: the file's own decides.
        if (::faccessat (AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return errno == EACCES || errno == EROFS ? WriteStatus::readOnly : WriteStatus::failed;

        exists = true;
    }
    else if (errno != ENOENT)
    {
        return WriteStatus::failed;
    }

    std::string temporaryPath;
    Descriptor descriptor (createTemporaryBeside (target, temporaryPath));

    if (descriptor.fd < 0)
        return WriteStatus::failed;

    // For an existing target, the temporary file takes the target's owner and mode before any data
    // goes in; a new file keeps the mode it was created with.
    if (exists)
    {
        // The owner can only be kept by a privileged process; the bits always.
        [[maybe_unused]] const auto ownerKept = ::fchown (descriptor.fd, info.st_uid, info.st_gid);
        ::fchmod (descriptor.fd, info.st_mode & 07777);
    }

    const bool written = writeAll (descriptor.fd, static_cast<const char*> (data), numBytes);
    // The descriptor is closed before the rename, so a failed close, which can report a deferred
    // write error, counts as a failed write.
    const bool closed = ::close (descriptor.release()) == 0;

    // rename swaps the target in one step; on any failure the temporary file is removed and the
    // target stays as it was.
    if (! written || ! closed || ::rename (temporaryPath.c_str(), target.c_str()) != 0)
    {
        ::unlink (temporaryPath.c_str());
        return WriteStatus::failed;
    }

    return WriteStatus::written;
}

//==============================================================================
bool RegularFile::Stamp::operator== (const Stamp& other) const noexcept
{
    // Inode and device catch a file replaced by rename even when its times and size look the same.
    return modifiedNs == other.modifiedNs && changedNs == other.changedNs && size == other.size
        && inode == other.inode && device == other.device;
}

RegularFile::Stamp RegularFile::getStamp (const juce::File& file)
{
    Stamp stamp;
    struct stat info;
    const auto path = file.getFullPathName();

    // On failure the default stamp, with size -1, is returned, so two failed lookups compare
    // equal.
    if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0)
        return stamp;

    // Folds seconds and nanoseconds into one count: 2 s and 5 ns give 2000000005.
    const auto nanoseconds = [] (const timespec& t) { return (juce::int64) t.tv_sec * 1000000000 + (juce::int64) t.tv_nsec; };

    stamp.modifiedNs = nanoseconds (info.st_mtim);
    stamp.changedNs = nanoseconds (info.st_ctim);
    stamp.size = (juce::int64) info.st_size;
    stamp.inode = (juce::int64) info.st_ino;
    stamp.device = (juce::int64) info.st_dev;
    return stamp;
}
