#include "core/DataFolder.h"

#include "core/ConfigFile.h"
#include "core/Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
    constexpr int maxLinksInAChain = 40;   // as the system's own path lookup

    fs::path toPath (const juce::File& file)
    {
        return fs::path (file.getFullPathName().toStdString());
    }

    std::string realPath (const fs::path& path)
    {
        const std::unique_ptr<char, decltype (&std::free)> resolved (::realpath (path.c_str(), nullptr), &std::free);
        return resolved != nullptr ? std::string (resolved.get()) : std::string();
    }

    /** Where a chain of links ends when nothing is there: the last link's
        text, taken from that link's folder. Empty for links in a circle. */
    fs::path whereLinksLead (fs::path path)
    {
        for (int i = 0; i < maxLinksInAChain; ++i)
        {
            struct stat info;

            if (::lstat (path.c_str(), &info) != 0 || ! S_ISLNK (info.st_mode))
                return path;

            std::error_code error;
            const auto text = fs::read_symlink (path, error);

            if (error)
                return {};

            path = text.is_absolute() ? text : path.parent_path() / text;
        }

        return {};
    }

    /** Whether something of that name exists, a link to nothing included. */
    bool entryExists (const fs::path& path)
    {
        struct stat info;
        return ::lstat (path.c_str(), &info) == 0;
    }

    /** A folder, not a link to one. */
    bool isFolder (const fs::path& path)
    {
        struct stat info;
        return ::lstat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode);
    }

    /** Whether `outer` is `inner` or one of its parent folders; both resolved. */
    bool holds (const fs::path& outer, const fs::path& inner)
    {
        auto i = inner.begin();

        for (const auto& part : outer)
        {
            if (i == inner.end() || *i != part)
                return false;

            ++i;
        }

        return true;
    }
}

juce::String getDataFolder (const juce::String& subPath)
{
    auto path = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName()
                  + "/Brisvane Labs";

    if (subPath.isNotEmpty())
        path << "/" << subPath;

    return path;
}

//==============================================================================
DataFolderTarget::DataFolderTarget (const juce::File& dataFolder) : folder (dataFolder), name (dataFolder.getFileName())
{
    const auto path = toPath (dataFolder);
    struct stat info;

    // Nothing there yet: the data folder is made where it is named.
    if (::lstat (path.c_str(), &info) != 0 || S_ISDIR (info.st_mode))
        return;

    if (! S_ISLNK (info.st_mode))
    {
        problem = Problem::notAFolder;
        return;
    }

    link = true;
    auto target = realPath (path);

    if (target.empty())
    {
        // Where it leads is still worth knowing: an import may have set that folder aside.
        const auto end = whereLinksLead (path);
        const auto parent = realPath (end.parent_path());
        target = end.empty() || parent.empty() ? std::string() : (fs::path (parent) / end.filename()).string();
        problem = Problem::leadsNowhere;
    }

    if (target.empty() || ! Utf8::isValid (target.data(), target.size()))
    {
        problem = target.empty() ? Problem::leadsNowhere : Problem::unusableName;
        return;
    }

    folder = juce::File (juce::String::fromUTF8 (target.data(), (int) target.size()));

    // Even a link to nothing: a start would put a set-aside folder there.
    for (const auto* suffix : { temporary, backup, newBackup, setAside, backupSetAside })
    {
        if (folder.getFileName().equalsIgnoreCase (name + suffix))
        {
            problem = Problem::siblingName;
            return;
        }
    }

    if (problem != Problem::none)
        return;

    if (::stat (target.c_str(), &info) != 0 || ! S_ISDIR (info.st_mode))
    {
        problem = Problem::notAFolder;
        return;
    }

    const auto linkFolder = realPath (path.parent_path());
    const auto home = realPath (toPath (juce::File::getSpecialLocation (juce::File::userHomeDirectory)));

    if ((! linkFolder.empty() && holds (target, linkFolder)) || (! home.empty() && holds (target, home)))
        problem = Problem::enclosing;
}

juce::File DataFolderTarget::getSibling (const juce::String& suffix) const
{
    return folder.getSiblingFile (name + suffix);
}

bool DataFolderTarget::settleSetAsideFolders() const
{
    if (problem != Problem::none && problem != Problem::leadsNowhere)
        return false;

    const auto sibling = [this] (const char* suffix) { return toPath (getSibling (suffix)); };
    const auto moveTo = [] (const fs::path& from, const fs::path& to)
    {
        return ! entryExists (to) && std::rename (from.c_str(), to.c_str()) == 0;
    };

    bool moved = false;

    // The earlier backup goes back where no backup is; beside the new one,
    // whose files it holds, it takes the name the next import removes.
    if (const auto backupAside = sibling (backupSetAside); isFolder (backupAside))
        moved = moveTo (backupAside, sibling (backup)) || moveTo (backupAside, sibling (newBackup));

    if (const auto dataAside = sibling (setAside); isFolder (dataAside))
    {
        // Back into a missing or empty data folder (the system replaces
        // nothing but an empty folder, and never a link, by a folder); beside
        // the imported data, which took the unpacked folder's place, under
        // that folder's name, for the next import or export to remove.
        moved = std::rename (dataAside.c_str(), toPath (folder).c_str()) == 0
             || moveTo (dataAside, sibling (temporary))
             || moved;
    }

    return moved;
}

void settleInterruptedImport()
{
    const juce::File dataFolder (getDataFolder ({}));
    const DataFolderTarget target (dataFolder);

    // The usual start: nothing set aside, and no lock taken to find that out.
    if (! isFolder (toPath (target.getSetAsideFolder()))
        && ! isFolder (toPath (target.getSibling (DataFolderTarget::backupSetAside))))
        return;

    const ConfigFile::ScopedLock lock;

    if (lock.isLocked())
        DataFolderTarget (dataFolder).settleSetAsideFolders();
}
