#pragma once

#include <juce_core/juce_core.h>

/** The full path of the maker's data folder, "Brisvane Labs" in the user's
    application-data folder, or of a file or folder inside it when subPath is
    not empty. Creates nothing and does not look at the disk. */
juce::String getDataFolder (const juce::String& subPath);

//==============================================================================
/**
    Where the data folder's files really are, looked at once, when made.

    People keep their configuration in a repository of their own and link it
    in, so the data folder may be a symbolic link, or a chain of them: its
    files are then in the folder the link leads to, and the folders that are
    renamed into its place or out of it sit beside that folder, on its file
    system. They take the data folder's own name, not the name of the folder
    the link leads to, so that the user's folders beside it keep theirs.
    Links among the data folder's parent folders are left to the system, as
    for any path.

    A link is refused when it leads to nothing, to something that is no
    folder, to a name that is not UTF-8 text, or to a folder that holds the
    link's own folder or the user's home folder ("/", the home folder, the
    configuration folder): replacing or emptying that would take the user's
    other files with it. So is a link to a folder named as one of the work
    folders beside it ("<name>.old" for a data folder "<name>"), whatever the
    case of its letters: it would be taken for one, on a file system that
    ignores case too.
*/
class DataFolderTarget
{
public:
    enum class Problem
    {
        none,
        leadsNowhere,   // a link to nothing, or links in a circle
        notAFolder,     // a file or device, or a link to one
        unusableName,   // a link to a name that is not UTF-8 text
        enclosing,      // a link to a folder holding the link's own folder or the home folder
        siblingName     // a link to a folder named as one of the work folders beside it
    };

    /** The suffixes of the work folders of an import, after the data folder's name. */
    static constexpr const char* temporary = ".temp";
    static constexpr const char* backup = ".old";
    static constexpr const char* newBackup = ".old.new";
    static constexpr const char* setAside = ".replaced";          // the data, while the new data takes its place
    static constexpr const char* backupSetAside = ".old.replaced"; // the backup, while the new one takes its place

    explicit DataFolderTarget (const juce::File& dataFolder);

    /** The folder the files are in: the data folder itself, or where its link
        leads (also when nothing is there yet). */
    const juce::File& getFolder() const noexcept   { return folder; }

    bool isLink() const noexcept                    { return link; }
    Problem getProblem() const noexcept             { return problem; }

    /** The entry beside getFolder() named after the data folder (not after
        where its link leads) with a suffix, such as ".old". */
    juce::File getSibling (const juce::String& suffix) const;

    /** Where an import keeps the data folder while the new one takes its place,
        on a file system that cannot exchange two folders in one step. */
    juce::File getSetAsideFolder() const            { return getSibling (setAside); }

    /** Completes or undoes the swaps of an import that stopped between the
        two renames that stand in for an exchange, the data's and the
        backup's, so that a backup is in place and the next import goes on.
        A set-aside backup goes back where the backup is missing, and beside a
        new backup takes the name the import removes it under. The set-aside
        data goes back where the data folder is missing or an empty folder;
        beside the imported data (the unpacked folder is gone: it took the
        data folder's place), it takes the unpacked folder's name, which the
        next import or export removes; beside a folder made anew while the
        unpacked one still waits, it stays for the user to choose. True when
        it moved a folder. Hold the configuration-file lock. */
    bool settleSetAsideFolders() const;

private:
    juce::File folder;
    juce::String name;   // the data folder's own
    bool link = false;
    Problem problem = Problem::none;
};

/** Call before a processor first reads the data folder: settles the folders
    an import set aside, the process having ended before it put them back or
    removed them (DataFolderTarget::settleSetAsideFolders). Takes the
    configuration-file lock only when there is such a folder, and leaves it
    for a later start when the lock is busy. */
void settleInterruptedImport();
