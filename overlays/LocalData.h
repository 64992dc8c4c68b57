#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <system_error>

class FileCalls;
namespace FileTree { struct Failure; }

/**
    Export, import and deletion of the maker's local data (the data folder
    with the shared preferences and every product's settings and user
    presets), and what to tell the user about each.

    It works on the folder the data folder is, or, when the data folder is a
    link, on the folder the link leads to (DataFolderTarget, resolved once per
    operation); the link stays. The folders it makes sit beside that folder
    and are named after the data folder ("<name>" below), whatever the link
    leads to. An import unpacks into the sibling "<name>.temp", merges the
    previous data and the earlier backup into a new folder that takes the
    place of the backup "<name>.old" only when complete, and then exchanges
    the unpacked folder and the live one in one step. Each new folder is
    closed to all but its owner while it fills; it gets the data folder's
    permission bits once filled, so that a data folder closed to writes does
    not close it too early, and is then synced with its files (one sync of
    their file system) before it takes its place; the folder they sit in is
    synced after each exchange. Where the file system
    cannot exchange, the folder in the way goes aside as "<name>.replaced"
    (the backup as "<name>.old.replaced") for the moment of two renames; a
    start-up or the next import completes or undoes such a swap should the
    process end in between. The live data changes only when all of it
    worked. Nothing here follows a link inside the folder.

    Every operation holds the configuration-file lock while it reads or
    changes the folder, so that no plug-in of the maker, in this process or
    another, writes into it meanwhile. An export lets it go before it writes
    the chosen file, which may sit on a slow stick.

    A failure that is no fault of the package is named with its cause, in
    the system's words but for a full disk and a file-size limit, and with
    the folder that could not be written or the file that could not be
    read. A folder of another user that an import cannot remove, as after
    a host was once run as root, is named with its owner and the command
    that removes it.

    Message thread; each operation runs to its end (the folder is small).
*/
class LocalData
{
public:
    /** What the window shows when an operation ends. */
    struct Outcome
    {
        bool succeeded = false;
        juce::String title, message;
    };

    /** A confirmation the window asks before deleting. */
    struct Question
    {
        juce::String title, message, confirmText, cancelText;
    };

    /** Works on `dataFolder` through the file calls given (the system's, or
        a test's); they must outlive this. */
    explicit LocalData (const juce::File& dataFolder);
    LocalData (const juce::File& dataFolder, const FileCalls&);

    const juce::File& getDataFolder() const noexcept   { return dataFolder; }

    /** The folders beside the data folder, or beside the folder it links to. */
    juce::File getTemporaryFolder() const;
    juce::File getBackupFolder() const;
    juce::File getSetAsideFolder() const;

    /** Why an export cannot start, asked before the user picks a file: a
        data folder that is a link to no usable folder, or no "global.conf"
        in the folder. */
    std::optional<Outcome> checkExportable() const;

    /** Reads the folder into memory and writes it as a package into
        `package`, replacing it only when the new package is complete. Files
        that a package cannot take by name or are damaged copies are left out
        and named in the message. */
    Outcome exportTo (const juce::File& package) const;

    /** Replaces the data by the package's files, after checking the package
        and backing the present data up. */
    Outcome importFrom (const juce::File& package) const;

    /** Deletes the folder with everything in it, or empties the folder a
        link leads to and keeps both; fails unless that is done. A folder an
        unfinished import set aside goes too, so that it does not come back. */
    Outcome deleteAll() const;

    /** Whether there is a folder to show in the file manager; a look that
        takes no lock. */
    bool canShowFolder() const;

    /** The two confirmations before deleting, the first naming the user. */
    static Question firstDeletionQuestion (const juce::String& fullName);
    static Question secondDeletionQuestion();

private:
    struct Places;

    std::optional<Outcome> checkExportable (const Places&) const;
    std::error_code finishWorkFolder (const juce::File& folder, const juce::File& model) const;
    FileTree::Failure backUp (const Places&) const;
    Outcome putInPlace (const Places&, bool hadData) const;
    std::error_code replaceFolder (const juce::File& replacement, const juce::File& place, const juce::File& setAside) const;

    juce::File dataFolder;
    const FileCalls& calls;
};
