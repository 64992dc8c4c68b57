#include "overlays/FileTree.h"

#include "overlays/FileCalls.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
    fs::file_type typeOf (const fs::path& path)
    {
        std::error_code error;
        return fs::symlink_status (path, error).type();
    }

    /** The base with a relative path below it; the base itself for an empty
        one (a trailing "/" would make the system follow a link). */
    fs::path below (const fs::path& base, const fs::path& relative)
    {
        return relative.empty() ? base : base / relative;
    }

    std::error_code writeAll (int fd, const char* bytes, size_t size)
    {
        while (size > 0)
        {
            const auto n = ::write (fd, bytes, size);

            if (n < 0 && errno == EINTR)
                continue;

            if (n < 0)
                return FileTree::lastError();

            if (n == 0)
                return std::make_error_code (std::errc::io_error);

            bytes += n;
            size -= (size_t) n;
        }

        return {};
    }

    /** Copies a regular file's bytes and permission bits into a new file;
        written here rather than by the standard library, which reports a
        full disk as an input/output error. */
    FileTree::Failure copyFile (const fs::path& from, const fs::path& to, const FileCalls& calls)
    {
        const auto reading = [&] (std::error_code error) { return FileTree::Failure (error, from, true); };
        const auto writing = [&] (std::error_code error) { return FileTree::Failure (error, to); };

        std::error_code error;
        const auto existing = typeOf (to);

        if (existing == fs::file_type::directory)
            return writing (std::make_error_code (std::errc::is_a_directory));

        // Whatever stands there (a file or a link) goes first, so the copy
        // never writes through a link.
        if (existing != fs::file_type::not_found && ! fs::remove (to, error))
            return writing (error ? error : std::make_error_code (std::errc::file_exists));

        const FileTree::Descriptor input (calls.open (from, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
        struct stat info;

        if (input.fd < 0 || ::fstat (input.fd, &info) != 0)
            return reading (FileTree::lastError());

        if (! S_ISREG (info.st_mode))
            return reading (std::make_error_code (std::errc::invalid_argument));

        const FileTree::Descriptor output (calls.open (to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));

        if (output.fd < 0)
            return writing (FileTree::lastError());

        std::error_code writeError;
        const auto readError = FileTree::readChunks (input.fd, [&] (const char* bytes, size_t size)
                                                     { return writeError = writeAll (output.fd, bytes, size); });

        if (writeError)
            return writing (writeError);

        if (readError)
            return reading (readError);

        return writing (::fchmod (output.fd, info.st_mode & 07777) == 0 ? std::error_code() : FileTree::lastError());
    }

    /** Removes the entry with everything in it; the error that kept any of
        it there, none when nothing of that name is left. */
    std::error_code removeAll (const fs::path& path)
    {
        std::error_code error;
        fs::remove_all (path, error);

        // A path that cannot be examined counts as there: nobody can say it is gone.
        if (typeOf (path) == fs::file_type::not_found)
            return {};

        return error ? error : std::make_error_code (std::errc::directory_not_empty);
    }

    bool hasEntries (const fs::path& folder)
    {
        std::error_code error;
        return fs::directory_iterator (folder, error) != fs::directory_iterator();
    }

    /** What a walk does after visiting something. */
    enum class Step { goOn, goInto, stop };

    /** Calls visit (relative path, type) for everything in each folder below
        `root`, reading one folder at a time, and goes into the folders for
        which it answers goInto. The error of a folder that could not be
        read, whose path goes into `unreadable` when given, or "operation
        canceled" when visit answered stop. */
    template <typename Visit>
    std::error_code walk (const fs::path& root, Visit&& visit, fs::path* unreadable = nullptr)
    {
        std::vector<fs::path> pending { fs::path() };

        while (! pending.empty())
        {
            const auto folder = std::move (pending.back());
            pending.pop_back();

            std::error_code error;

            for (fs::directory_iterator it (below (root, folder), error); ! error && it != fs::directory_iterator(); it.increment (error))
            {
                const auto type = it->symlink_status (error).type();

                if (error)
                    break;

                const auto relative = folder / it->path().filename();
                const auto step = visit (relative, type);

                if (step == Step::stop)
                    return std::make_error_code (std::errc::operation_canceled);

                if (step == Step::goInto)
                    pending.push_back (relative);
            }

            if (error && unreadable != nullptr)
                *unreadable = below (root, folder);

            if (error)
                return error;
        }

        return {};
    }

    /** Runs visit (path, type) on every regular file and folder below
        `root`, going into every folder, up to the first error it gives. */
    template <typename Visit>
    std::error_code forEachFileAndFolder (const fs::path& root, Visit&& visit, fs::path* unreadable = nullptr)
    {
        std::error_code failure;

        const auto walked = walk (root, [&] (const fs::path& relative, fs::file_type type)
        {
            if (type != fs::file_type::regular && type != fs::file_type::directory)
                return Step::goOn;

            failure = visit (relative, type);

            if (failure)
                return Step::stop;

            return type == fs::file_type::directory ? Step::goInto : Step::goOn;
        }, unreadable);

        return failure ? failure : walked;
    }
}

fs::path FileTree::toPath (const juce::File& file)
{
    return fs::path (file.getFullPathName().toStdString());
}

std::error_code FileTree::lastError()
{
    return { errno, std::generic_category() };
}

FileTree::Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close (fd);
}

std::error_code FileTree::readChunks (int fd, const std::function<std::error_code (const char*, size_t)>& take)
{
    std::vector<char> buffer (chunkBytes);

    for (;;)
    {
        const auto n = ::read (fd, buffer.data(), buffer.size());

        if (n < 0 && errno == EINTR)
            continue;

        if (n < 0)
            return lastError();

        if (n == 0)
            return {};

        if (const auto error = take (buffer.data(), (size_t) n))
            return error;
    }
}

std::error_code FileTree::writeNewFile (const fs::path& path, const void* data, size_t size, const FileCalls& calls)
{
    const Descriptor output (calls.open (path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));

    if (output.fd < 0)
        return lastError();

    return writeAll (output.fd, static_cast<const char*> (data), size);
}

bool FileTree::exists (const juce::File& file)
{
    // A path that cannot be examined counts as there: nobody can say it is gone.
    return typeOf (toPath (file)) != fs::file_type::not_found;
}

bool FileTree::isRegularFile (const juce::File& file)
{
    return typeOf (toPath (file)) == fs::file_type::regular;
}

bool FileTree::isFolder (const juce::File& file)
{
    return typeOf (toPath (file)) == fs::file_type::directory;
}

std::error_code FileTree::makeFolder (const fs::path& path, const FileCalls& calls)
{
    const auto type = typeOf (path);

    if (type == fs::file_type::not_found)
        return calls.makeFolder (path, 0777);

    if (type != fs::file_type::directory)
        return std::make_error_code (std::errc::not_a_directory);

    return {};
}

std::error_code FileTree::makeWorkFolder (const juce::File& folder, const FileCalls& calls)
{
    const auto path = toPath (folder);
    std::error_code error;
    fs::create_directories (path.parent_path(), error);

    if (error)
        return error;

    // Closed to everyone else while it fills, and the umask has no say.
    if (const auto failed = calls.makeFolder (path, 0700))
        return failed;

    return ::chmod (path.c_str(), 0700) == 0 ? std::error_code() : lastError();
}

std::error_code FileTree::takeBitsOf (const juce::File& folder, const juce::File& model)
{
    struct stat info;

    if (::lstat (toPath (model).c_str(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return {};

    return ::chmod (toPath (folder).c_str(), info.st_mode & 07777) == 0 ? std::error_code() : lastError();
}

FileTree::Listing FileTree::listRegularFiles (const juce::File& folder, int maxLevels)
{
    Listing listing;
    const auto root = toPath (folder);

    if (typeOf (root) != fs::file_type::directory)
        return listing;

    fs::path unreadable;
    const auto error = walk (root, [&] (const fs::path& relative, fs::file_type type)
    {
        if (type == fs::file_type::regular)
            listing.files.push_back (relative);

        if (type != fs::file_type::directory)
            return Step::goOn;

        if (std::distance (relative.begin(), relative.end()) < maxLevels)
            return Step::goInto;

        if (hasEntries (root / relative))
            listing.deeperFolders.push_back (relative);

        return Step::goOn;
    }, &unreadable);

    listing.unreadable = { error, unreadable, true };
    return listing;
}

FileTree::Failure FileTree::copyInto (const juce::File& source, const juce::File& target, const FileCalls& calls)
{
    const auto from = toPath (source), to = toPath (target);

    if (typeOf (from) != fs::file_type::directory)
        return {};

    if (const auto error = makeFolder (to, calls))
        return { error, to };

    Failure failure;
    fs::path unreadable;

    const auto walked = forEachFileAndFolder (from, [&] (const fs::path& relative, fs::file_type type)
    {
        failure = type == fs::file_type::directory ? Failure (makeFolder (to / relative, calls), to / relative)
                                                   : copyFile (from / relative, to / relative, calls);
        return failure.error;
    }, &unreadable);

    return failure ? failure : Failure (walked, unreadable, true);
}

bool FileTree::remove (const juce::File& file)
{
    return ! removeAll (toPath (file));
}

std::error_code FileTree::removeWorkFolder (const juce::File& folder)
{
    const auto root = toPath (folder);
    const auto openToOwner = [] (const fs::path& path)
    {
        std::error_code ignored;
        fs::permissions (path, fs::perms::owner_all, fs::perm_options::add, ignored);
    };

    // Its entries go only where the owner may write: a folder that took the
    // bits of a data folder closed to writes would keep them.
    if (typeOf (root) == fs::file_type::directory)
    {
        openToOwner (root);
        walk (root, [&] (const fs::path& relative, fs::file_type type)
        {
            if (type != fs::file_type::directory)
                return Step::goOn;

            openToOwner (root / relative);
            return Step::goInto;
        });
    }

    return removeAll (root);
}

bool FileTree::removeContents (const juce::File& folder)
{
    if (! isFolder (folder))
        return false;

    // Listed first: a folder changed while it is read may skip entries.
    std::vector<fs::path> entries;
    std::error_code error;

    for (fs::directory_iterator it (toPath (folder), error); ! error && it != fs::directory_iterator(); it.increment (error))
        entries.push_back (it->path());

    for (const auto& entry : entries)
        fs::remove_all (entry, error);

    return fs::is_empty (toPath (folder), error) && ! error;
}
