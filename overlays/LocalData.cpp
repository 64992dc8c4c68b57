#include "overlays/LocalData.h"

#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "editor/UserIdentity.h"
#include "overlays/FailureText.h"
#include "overlays/FileCalls.h"
#include "overlays/FileTree.h"
#include "overlays/LocalDataPackage.h"
#include "overlays/ShellWord.h"

namespace
{
    using Outcome = LocalData::Outcome;
    using Problem = LocalDataPackage::Problem;

    const juce::String onlyExportedPackages ("Only packages created via the export function can be imported.");

    Outcome failure (const juce::String& title, const juce::String& message)
    {
        return { false, title, message };
    }

    juce::String quoted (const juce::File& file)
    {
        return "\"" + file.getFullPathName() + "\"";
    }

    Outcome busy()
    {
        return failure ("Local data in use",
                        "Another plug-in is writing its local data right now. Please try again in a moment.");
    }

    Outcome cannotFindLocalData()
    {
        return failure ("Can't find local data", "Error: Invalid local data structure.");
    }

    using FailureText::because;

    /** ": " and the cause of a failure to read or write, naming what could
        not be read: the user may have to mend it. A write fails for the
        folder being written, which the message names already. */
    juce::String because (const FileTree::Failure& failure)
    {
        return failure.reading ? ": " + FailureText::cannotRead (failure.path, failure.error) : because (failure.error);
    }

    /** Runs the steps in order up to the first that fails, and gives its error. */
    template <typename Error = std::error_code, typename... Steps>
    Error firstError (Steps&&... steps)
    {
        Error error;
        (void) ((error = steps()) || ...);
        return error;
    }

    /** A fixed message with what the user should know after an empty line. */
    juce::String withDetail (const juce::String& message, const juce::String& reason)
    {
        return reason.isEmpty() ? message : message + "\n\n" + reason;
    }

    Outcome describeImportProblem (const LocalDataPackage::Result& result)
    {
        if (result.problem == Problem::unpackFailed)
            return failure ("Opening file failed", withDetail ("Failed to unzip the provided file.", result.reason));

        return failure ("Invalid local data package",
                        withDetail ("The file doesn't appear to be a valid local data package. " + onlyExportedPackages,
                                    result.reason));
    }

    Outcome describeExportProblem (const LocalDataPackage::Result& result, const juce::File& package)
    {
        const juce::String title ("Local data export failed");

        switch (result.problem)
        {
            case Problem::tooLarge:
                return failure (title, withDetail ("The local data holds more than a package can take.", result.reason));
            case Problem::unreadableFolder:
                return failure (title, withDetail ("The local data could not be read.", result.reason));
            case Problem::writeFailed:
            case Problem::notAPackage:
            case Problem::unpackFailed:
            case Problem::none:
                break;
        }

        return failure (title, "The package could not be written to " + quoted (package) + because (result.error)
                                 + ". A file of that name was left as it was.");
    }

    /** The files an export left out, a few by name. */
    juce::String describeLeftOut (const juce::StringArray& leftOut)
    {
        constexpr int maxNamed = 10;

        if (leftOut.isEmpty())
            return {};

        juce::StringArray lines ("Left out of the package:");

        for (int i = 0; i < juce::jmin (maxNamed, leftOut.size()); ++i)
            lines.add (leftOut[i]);

        if (leftOut.size() > maxNamed)
            lines.add ("and " + juce::String (leftOut.size() - maxNamed) + " more.");

        return lines.joinIntoString ("\n");
    }

    /** Why the data folder cannot be worked on; empty when it can. */
    juce::String describeUnusable (const juce::File& dataFolder, const DataFolderTarget& target)
    {
        const auto named = "The local data folder " + quoted (dataFolder);
        const auto linked = named + " is a link to " + quoted (target.getFolder());

        switch (target.getProblem())
        {
            case DataFolderTarget::Problem::leadsNowhere:
                return named + " is a link that leads to no folder.";
            case DataFolderTarget::Problem::notAFolder:
                return target.isLink() ? linked + ", which is not a folder." : named + " is not a folder.";
            case DataFolderTarget::Problem::unusableName:
                return named + " is a link to a folder whose name is not UTF-8 text.";
            case DataFolderTarget::Problem::enclosing:
                return linked + ", which holds the link itself or your home folder.";
            case DataFolderTarget::Problem::siblingName:
                return linked + ", which is named as the backup and the work folders beside it are.";
            case DataFolderTarget::Problem::none:
                break;
        }

        return {};
    }

    /** What the user can do about a folder that could not be removed when
        it belongs to another user, as after a host was once run as root: who
        that is, and the command that removes it, which nothing here runs. */
    juce::String howToRemove (const juce::File& folder)
    {
        SystemUserIdentity identity;
        const auto owner = identity.getOwnerName (folder);
        const auto user = identity.getLoginName();

        if (owner.isEmpty() || user.isEmpty() || owner == user)
            return {};

        return "It belongs to the user \"" + owner + "\". To remove it, run this command in a terminal:\n\nsudo rm -rf "
             + ShellWord::quote (folder.getFullPathName());
    }

    const juce::String importFailed ("Local data import failed");
    const juce::String nothingImported (" Nothing was imported; the local data is as it was.");
}

//==============================================================================
/** The folders of one operation, from one look at where the data folder leads. */
struct LocalData::Places
{
    explicit Places (const juce::File& dataFolder)
        : target (dataFolder),
          problem (describeUnusable (dataFolder, target)),
          live (target.getFolder()),
          temporary (target.getSibling (DataFolderTarget::temporary)),
          setAside (target.getSetAsideFolder()),
          backup (target.getSibling (DataFolderTarget::backup)),
          newBackup (target.getSibling (DataFolderTarget::newBackup)),
          backupSetAside (target.getSibling (DataFolderTarget::backupSetAside))
    {
    }

    const DataFolderTarget target;
    const juce::String problem;
    const juce::File live, temporary, setAside, backup, newBackup, backupSetAside;
};

LocalData::LocalData (const juce::File& folder) : LocalData (folder, FileCalls::system()) {}

LocalData::LocalData (const juce::File& folder, const FileCalls& fileCalls) : dataFolder (folder), calls (fileCalls) {}

juce::File LocalData::getTemporaryFolder() const   { return Places (dataFolder).temporary; }
juce::File LocalData::getBackupFolder() const      { return Places (dataFolder).backup; }
juce::File LocalData::getSetAsideFolder() const    { return Places (dataFolder).setAside; }

std::optional<LocalData::Outcome> LocalData::checkExportable() const
{
    return checkExportable (Places (dataFolder));
}

std::optional<LocalData::Outcome> LocalData::checkExportable (const Places& places) const
{
    if (places.problem.isNotEmpty())
        return failure ("Local data export failed", places.problem + " Nothing was exported.");

    if (! FileTree::isRegularFile (places.live.getChildFile ("global.conf")))
        return cannotFindLocalData();

    return std::nullopt;
}

LocalData::Outcome LocalData::exportTo (const juce::File& package) const
{
    LocalDataPackage::Contents contents;

    // The lock is held only while the folder is read: writing and syncing
    // the chosen file (a slow stick) must not keep other plug-ins waiting.
    {
        const ConfigFile::ScopedLock lock;

        if (! lock.isLocked())
            return busy();

        // The folder may have changed since the user was asked for a file.
        const Places places (dataFolder);

        if (const auto problem = checkExportable (places))
            return *problem;

        // Left over by an import that did not finish; it stays while the data
        // that import set aside waits beside it, as the sign that the new data
        // never took its place.
        if (! FileTree::exists (places.setAside))
            FileTree::removeWorkFolder (places.temporary);

        if (const auto result = LocalDataPackage::read (places.live, contents, calls); ! result.ok())
            return describeExportProblem (result, package);
    }

    if (const auto result = LocalDataPackage::write (contents, package, calls); ! result.ok())
        return describeExportProblem (result, package);

    return { true, "Local data export complete",
             withDetail ("The local data package has been exported.", describeLeftOut (contents.leftOut)) };
}

LocalData::Outcome LocalData::importFrom (const juce::File& package) const
{
    // The package is read and checked before the lock is taken: it may sit
    // on a slow stick, and only the data folder needs the lock.
    LocalDataPackage::Archive archive;

    if (const auto result = LocalDataPackage::load (package, archive); ! result.ok())
        return describeImportProblem (result);

    const ConfigFile::ScopedLock lock;

    if (! lock.isLocked())
        return busy();

    // An import that stopped halfway (the process ended) left the data or
    // the backup set aside: each swap is completed or undone.
    DataFolderTarget (dataFolder).settleSetAsideFolders();
    const Places places (dataFolder);

    if (places.problem.isNotEmpty())
        return failure (importFailed, places.problem + nothingImported);

    if (FileTree::exists (places.setAside))
        return failure (importFailed,
                        "An earlier import did not finish: the local data it replaced is in " + quoted (places.setAside)
                          + ", and " + quoted (places.live) + " was made anew since. Keep the one you want under the name "
                          + quoted (places.live) + " and remove the other. Nothing was imported.");

    // A set-aside backup left beside the backup that replaced it: its files are in that one.
    if (FileTree::exists (places.backup))
        FileTree::removeWorkFolder (places.backupSetAside);

    // Whatever an earlier import left there must not become part of this one.
    const auto& unpacked = places.temporary;
    const auto workFolders = { &unpacked, &places.newBackup };

    for (const auto* folder : workFolders)
        if (const auto error = FileTree::removeWorkFolder (*folder))
            return failure (importFailed, withDetail ("The folder " + quoted (*folder) + " is left from an earlier import and could not be removed"
                                                        + because (error) + "." + nothingImported,
                                                      howToRemove (*folder)));

    if (const auto error = FileTree::makeWorkFolder (unpacked, calls))
        return failure (importFailed, "The folder " + quoted (unpacked) + " could not be prepared" + because (error) + "." + nothingImported);

    auto outcome = [&]
    {
        const auto cannotUnpack = [&] (const std::error_code& error)
        {
            return failure (importFailed, "The package could not be unpacked into " + quoted (unpacked) + because (error) + "." + nothingImported);
        };

        const auto result = LocalDataPackage::unpack (archive, unpacked, calls);

        if (! result.ok())
            return result.error ? cannotUnpack (result.error) : describeImportProblem (result);

        if (! FileTree::isRegularFile (unpacked.getChildFile ("global.conf")))
            return describeImportProblem ({ Problem::notAPackage, "It holds no file \"global.conf\" at its top level." });

        if (const auto error = finishWorkFolder (unpacked, places.live))
            return cannotUnpack (error);

        const bool hadData = FileTree::exists (places.live);

        if (hadData)
            if (const auto failed = backUp (places))
                return failure (importFailed, "The present local data could not be backed up into " + quoted (places.backup)
                                                + because (failed) + "." + nothingImported);

        return putInPlace (places, hadData);
    }();

    // The next import would be refused for a folder left here (the swapped-out
    // data or backup of another user): the user hears of it now.
    for (const auto* folder : workFolders)
        if (const auto error = FileTree::removeWorkFolder (*folder); error && outcome.succeeded)
            outcome.message << "\n\n" << withDetail ("The folder " + quoted (*folder) + " could not be removed" + because (error)
                                                         + ". It must be gone before the next import.",
                                                       howToRemove (*folder));

    return outcome;
}

std::error_code LocalData::finishWorkFolder (const juce::File& folder, const juce::File& model) const
{
    // The bits come once it is filled: the model's may close the folder to its
    // owner's writes. One sync of the file system then writes the files, the
    // folders and the bits, where a sync of each file would wait for the disk
    // once per file, on the message thread.
    return firstError ([&] { return FileTree::takeBitsOf (folder, model); },
                       [&] { return calls.syncFileSystem (FileTree::toPath (folder)); });
}

FileTree::Failure LocalData::backUp (const Places& places) const
{
    // The earlier backup stays untouched until a complete merge of it and the
    // present data takes its place: a full disk cannot leave it half copied.
    if (FileTree::exists (places.backup) && ! FileTree::isFolder (places.backup))
        return std::make_error_code (std::errc::not_a_directory);

    // The new backup's folder, new or left over, is the caller's to remove.
    return firstError<FileTree::Failure> ([&] { return FileTree::makeWorkFolder (places.newBackup, calls); },
                                          [&] { return FileTree::copyInto (places.backup, places.newBackup, calls); },
                                          [&] { return FileTree::copyInto (places.live, places.newBackup, calls); },
                                          [&] { return finishWorkFolder (places.newBackup, places.live); },
                                          [&] { return replaceFolder (places.newBackup, places.backup, places.backupSetAside); });
}

LocalData::Outcome LocalData::putInPlace (const Places& places, bool hadData) const
{
    if (const auto error = replaceFolder (places.temporary, places.live, places.setAside))
    {
        if (FileTree::exists (places.live) || ! FileTree::exists (places.setAside))
            return failure (importFailed, "The imported data could not be put in place" + because (error)
                                            + ". The local data is as it was.");

        return failure (importFailed,
                        "The imported data could not be put in place, and the previous local data could not be "
                        "moved back: it is in " + quoted (places.setAside) + " and in " + quoted (places.backup) + ".");
    }

    juce::String message ("The local data package has been imported.");

    if (hadData)
        message << " Note that the previous local data can be recovered from the folder "
                << quoted (places.backup) << ".";

    return { true, "Local data import complete", message };
}

std::error_code LocalData::replaceFolder (const juce::File& replacement, const juce::File& place,
                                          const juce::File& setAside) const
{
    const auto from = FileTree::toPath (replacement), to = FileTree::toPath (place);

    const auto error = [&]
    {
        if (! FileTree::exists (place))
            return calls.rename (from, to);

        const auto exchanged = calls.exchange (from, to);

        // A file system that cannot exchange (some network and FUSE ones) gets
        // two renames, with the place empty in between; an exchange that
        // worked or failed otherwise ends here.
        if (exchanged != std::errc::invalid_argument && exchanged != std::errc::function_not_supported)
            return exchanged;

        const auto aside = FileTree::toPath (setAside);

        if (const auto failed = calls.rename (to, aside))
            return failed;

        if (const auto failed = calls.rename (from, to))
        {
            calls.rename (aside, to);   // when this fails too, the caller finds the place empty
            return failed;
        }

        // What was in the place goes under the replacement's old name, which the
        // caller removes; a set-aside folder left behind would block the next import.
        if (calls.rename (aside, from))
            FileTree::removeWorkFolder (setAside);

        return std::error_code();
    }();

    // The renames last only once the folder that holds them is synced; a
    // failure there takes nothing back.
    if (! error)
        calls.sync (to.parent_path());

    return error;
}

LocalData::Outcome LocalData::deleteAll() const
{
    const ConfigFile::ScopedLock lock;

    if (! lock.isLocked())
        return busy();

    const Places places (dataFolder);
    const juce::String title ("Deletion of local data failed");

    if (places.problem.isNotEmpty())
        return failure (title, places.problem + " Nothing was deleted.");

    const auto leftIn = [&] (const juce::File& folder)
    {
        return failure (title, "Not all of the local data could be deleted. What is left is in " + quoted (folder) + ".");
    };

    // A link stays a link to an empty folder, where the plug-ins write anew.
    const bool removed = places.target.isLink() ? FileTree::removeContents (places.live)
                                                : FileTree::remove (places.live);

    if (! removed)
        return leftIn (places.live);

    if (FileTree::removeWorkFolder (places.setAside))
        return leftIn (places.setAside);

    return { true, "Local data deleted", "Local data has been deleted." };
}

bool LocalData::canShowFolder() const
{
    // Only a look: no need to wait for another plug-in that is writing.
    const DataFolderTarget target (dataFolder);
    return target.getProblem() == DataFolderTarget::Problem::none && FileTree::isFolder (target.getFolder());
}

LocalData::Question LocalData::firstDeletionQuestion (const juce::String& fullName)
{
    return { "Deletion of local data",
             "You are about to delete all settings and presets of the Brisvane Labs plug-ins associated with the user \""
               + fullName + "\".\n\nDo you really want to proceed?",
             "Yes", "Cancel" };
}

LocalData::Question LocalData::secondDeletionQuestion()
{
    return { "Confirm deletion of local data", "You are absolutely sure?", "Yes, totally!", "Cancel" };
}
