#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/**
    Export, import and deletion of the maker's local data (the data folder
    with the shared preferences and every product's settings and user
    presets), and what to tell the user about each.

    It works on the data folder it is given. An import unpacks into the
    sibling "<name>.temp", keeps the previous data merged into the sibling
    "<name>.old" and puts the new data in place by renames on the one file
    system, undoing them when one fails; the live data changes only when all
    of it worked. Nothing here follows a link.

    Every operation holds the configuration-file lock while it reads or
    changes the folder, so that no plug-in of the maker, in this process or
    another, writes into it meanwhile. An export lets it go before it writes
    the chosen file, which may sit on a slow stick.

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

    explicit LocalData (const juce::File& dataFolder);

    const juce::File& getDataFolder() const noexcept   { return dataFolder; }
    juce::File getTemporaryFolder() const;
    juce::File getBackupFolder() const;

    /** Why an export cannot start, asked before the user picks a file: no
        "global.conf" in the folder. */
    std::optional<Outcome> checkExportable() const;

    /** Reads the folder into memory and writes it as a package into
        `package`, replacing it only when the new package is complete. Files
        that a package cannot take by name or are damaged copies are left out
        and named in the message. */
    Outcome exportTo (const juce::File& package) const;

    /** Replaces the data by the package's files, after checking the package
        and backing the present data up. */
    Outcome importFrom (const juce::File& package) const;

    /** Deletes the folder with everything in it; fails unless it is gone. */
    Outcome deleteAll() const;

    /** Whether there is a folder to show in the file manager; a look that
        takes no lock. */
    bool canShowFolder() const;

    /** The two confirmations before deleting, the first naming the user. */
    static Question firstDeletionQuestion (const juce::String& fullName);
    static Question secondDeletionQuestion();

private:
    juce::File getSetAsideFolder() const;
    Outcome putInPlace (const juce::File& unpacked, bool hadData) const;

    juce::File dataFolder;
};
