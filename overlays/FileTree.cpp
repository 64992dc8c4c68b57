#include "overlays/FileTree.h"

#include <vector>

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

    bool copyFile (const fs::path& from, const fs::path& to)
    {
        std::error_code error;
        const auto existing = typeOf (to);

        if (existing == fs::file_type::directory)
            return false;

        // Whatever stands there (a file or a link) goes first, so the copy
        // never writes through a link.
        if (existing != fs::file_type::not_found && ! fs::remove (to, error))
            return false;

        return fs::copy_file (from, to, fs::copy_options::none, error);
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
        which it answers goInto. False when a folder could not be read or
        visit answered stop. */
    template <typename Visit>
    bool walk (const fs::path& root, Visit&& visit)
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
                const auto relative = folder / it->path().filename();
                const auto step = error ? Step::stop : visit (relative, type);

                if (step == Step::stop)
                    return false;

                if (step == Step::goInto)
                    pending.push_back (relative);
            }

            if (error)
                return false;
        }

        return true;
    }
}

fs::path FileTree::toPath (const juce::File& file)
{
    return fs::path (file.getFullPathName().toStdString());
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

bool FileTree::makeFolder (const fs::path& path)
{
    std::error_code error;
    const auto type = typeOf (path);

    if (type == fs::file_type::not_found)
        return fs::create_directory (path, error);

    return type == fs::file_type::directory;
}

bool FileTree::makeFolderLike (const juce::File& folder, const juce::File& model)
{
    const auto path = toPath (folder);
    struct stat info;

    if (::lstat (toPath (model).c_str(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return folder.createDirectory().wasOk();

    // Made closed, then opened as far as the model: never wider in between,
    // and the umask has no say.
    if (::mkdir (path.c_str(), 0700) != 0)
        return false;

    if (::chmod (path.c_str(), info.st_mode & 07777) == 0)
        return true;

    ::rmdir (path.c_str());
    return false;
}

FileTree::Listing FileTree::listRegularFiles (const juce::File& folder, int maxLevels)
{
    Listing listing;
    const auto root = toPath (folder);

    if (typeOf (root) != fs::file_type::directory)
        return listing;

    listing.complete = walk (root, [&] (const fs::path& relative, fs::file_type type)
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
    });

    return listing;
}

bool FileTree::copyInto (const juce::File& source, const juce::File& target)
{
    const auto from = toPath (source), to = toPath (target);

    if (typeOf (from) != fs::file_type::directory)
        return true;

    if (! makeFolder (to))
        return false;

    return walk (from, [&] (const fs::path& relative, fs::file_type type)
    {
        if (type == fs::file_type::directory)
            return makeFolder (to / relative) ? Step::goInto : Step::stop;

        if (type == fs::file_type::regular && ! copyFile (from / relative, to / relative))
            return Step::stop;

        return Step::goOn;
    });
}

bool FileTree::remove (const juce::File& file)
{
    std::error_code error;
    fs::remove_all (toPath (file), error);
    return ! exists (file);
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
