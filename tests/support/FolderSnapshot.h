#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <sys/stat.h>

/**
    Everything about a folder that a careless write could change: each entry
    (recursively) with its kind, permission bits, link target and, for regular
    files, every byte. Links, FIFOs, devices and sockets are described, never
    opened or followed.
*/
class FolderSnapshot
{
public:
    explicit FolderSnapshot (const std::filesystem::path& folder)
    {
        add (folder, {});
    }

    bool operator== (const FolderSnapshot& other) const   { return entries == other.entries; }

    /** The description of one entry, by its path relative to the folder ("" when there is none). */
    std::string entry (const std::string& name) const
    {
        const auto found = entries.find (name);
        return found != entries.end() ? found->second : std::string();
    }

    /** One line per entry, for failure messages. */
    std::string toString() const
    {
        std::string text;

        for (const auto& [name, description] : entries)
            text += name + ": " + description.substr (0, 80) + "\n";

        return text;
    }

private:
    /** The entries of a folder, descending into real folders only (links are not followed). */
    void add (const std::filesystem::path& folder, const std::filesystem::path& relative)
    {
        std::error_code error;

        for (std::filesystem::directory_iterator it (folder, error), end; ! error && it != end; it.increment (error))
        {
            const auto name = relative / it->path().filename();
            entries[name.string()] = describe (it->path());

            struct stat info;

            if (::lstat (it->path().c_str(), &info) == 0 && S_ISDIR (info.st_mode))
                add (it->path(), name);
        }
    }

    static std::string describe (const std::filesystem::path& path)
    {
        struct stat info;

        if (::lstat (path.c_str(), &info) != 0)
            return "gone";

        const auto bits = std::to_string (info.st_mode & 07777);

        if (S_ISLNK (info.st_mode))
            return "link " + bits + " -> " + std::filesystem::read_symlink (path).string();

        if (S_ISDIR (info.st_mode))
            return "folder " + bits;

        if (! S_ISREG (info.st_mode))
            return "special " + std::to_string (info.st_mode);

        std::ifstream in (path, std::ios::binary);
        return "file " + bits + " " + std::string (std::istreambuf_iterator<char> (in), {});
    }

    std::map<std::string, std::string> entries;
};
