#include "overlays/FileTree.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace
{
    fs::path toPath (const juce::File& file)
    {
        return fs::path (file.getFullPathName().toStdString());
    }

    juce::File toFile (const fs::path& path)
    {
        return juce::File (juce::String::fromUTF8 (path.c_str()));
    }

    fs::file_type typeOf (const juce::File& file)
    {
        std::error_code error;
        return fs::symlink_status (toPath (file), error).type();
    }

    bool copyFile (const fs::path& from, const fs::path& to)
    {
        std::error_code error;
        const auto existing = fs::symlink_status (to, error).type();

        if (existing == fs::file_type::directory)
            return false;

        // Whatever stands there (a file or a link) goes first, so the copy
        // never writes through a link.
        if (existing != fs::file_type::not_found && ! fs::remove (to, error))
            return false;

        return fs::copy_file (from, to, fs::copy_options::none, error);
    }
}

bool FileTree::exists (const juce::File& file)
{
    // A path that cannot be examined counts as there: nobody can say it is gone.
    return typeOf (file) != fs::file_type::not_found;
}

bool FileTree::isRegularFile (const juce::File& file)
{
    return typeOf (file) == fs::file_type::regular;
}

bool FileTree::isFolder (const juce::File& file)
{
    return typeOf (file) == fs::file_type::directory;
}

bool FileTree::listRegularFiles (const juce::File& folder, juce::Array<juce::File>& files)
{
    if (! isFolder (folder))
        return true;

    std::error_code error;
    fs::recursive_directory_iterator it (toPath (folder), fs::directory_options::none, error);

    for (; ! error && it != fs::recursive_directory_iterator(); it.increment (error))
        if (it->symlink_status (error).type() == fs::file_type::regular)
            files.add (toFile (it->path()));

    return ! error;
}

bool FileTree::copyInto (const juce::File& source, const juce::File& target)
{
    if (! isFolder (source))
        return true;

    std::error_code error;
    const auto targetType = typeOf (target);

    if (targetType == fs::file_type::not_found)
    {
        if (! fs::create_directory (toPath (target), error))
            return false;
    }
    else if (targetType != fs::file_type::directory)
    {
        return false;
    }

    for (fs::directory_iterator it (toPath (source), error); ! error && it != fs::directory_iterator(); it.increment (error))
    {
        const auto type = it->symlink_status (error).type();
        const auto destination = target.getChildFile (juce::String::fromUTF8 (it->path().filename().c_str()));

        if (type == fs::file_type::regular && ! copyFile (it->path(), toPath (destination)))
            return false;

        if (type == fs::file_type::directory && ! copyInto (toFile (it->path()), destination))
            return false;
    }

    return ! error;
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
