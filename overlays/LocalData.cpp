#include "overlays/LocalData.h"

#include "core/ConfigFile.h"
#include "overlays/FileTree.h"
#include "overlays/LocalDataPackage.h"

#include <filesystem>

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

        return failure (title, "The package could not be written to " + quoted (package)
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

    bool rename (const juce::File& from, const juce::File& to)
    {
        std::error_code error;
        std::filesystem::rename (from.getFullPathName().toStdString(), to.getFullPathName().toStdString(), error);
        return ! error;
    }
}

LocalData::LocalData (const juce::File& folder) : dataFolder (folder) {}

juce::File LocalData::getTemporaryFolder() const
{
    return dataFolder.getSiblingFile (dataFolder.getFileName() + ".temp");
}

juce::File LocalData::getBackupFolder() const
{
    return dataFolder.getSiblingFile (dataFolder.getFileName() + ".old");
}

juce::File LocalData::getSetAsideFolder() const
{
    return dataFolder.getSiblingFile (dataFolder.getFileName() + ".replaced");
}

std::optional<LocalData::Outcome> LocalData::checkExportable() const
{
    if (! FileTree::isRegularFile (dataFolder.getChildFile ("global.conf")))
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
        if (const auto problem = checkExportable())
            return *problem;

        FileTree::remove (getTemporaryFolder());   // left over by an import that did not finish

        if (const auto result = LocalDataPackage::read (dataFolder, contents); ! result.ok())
            return describeExportProblem (result, package);
    }

    if (const auto result = LocalDataPackage::write (contents, package); ! result.ok())
        return describeExportProblem (result, package);

    return { true, "Local data export complete",
             withDetail ("The local data package has been exported.", describeLeftOut (contents.leftOut)) };
}

LocalData::Outcome LocalData::importFrom (const juce::File& package) const
{
    const ConfigFile::ScopedLock lock;

    if (! lock.isLocked())
        return busy();

    // Whatever an earlier import left there must not become part of this one.
    const auto unpacked = getTemporaryFolder();

    if (! FileTree::remove (unpacked) || ! unpacked.createDirectory())
        return failure ("Local data import failed",
                        "The folder " + quoted (unpacked) + " could not be prepared. The local data is as it was.");

    auto outcome = [&]
    {
        const auto result = LocalDataPackage::unpack (package, unpacked);

        if (! result.ok())
            return describeImportProblem (result);

        if (! FileTree::isRegularFile (unpacked.getChildFile ("global.conf")))
            return describeImportProblem ({ Problem::notAPackage, "It holds no file \"global.conf\" at its top level." });

        const bool hadData = FileTree::exists (dataFolder);

        if (hadData && ! FileTree::copyInto (dataFolder, getBackupFolder()))
            return failure ("Local data import failed",
                            "The present local data could not be backed up into " + quoted (getBackupFolder())
                              + ". Nothing was imported; the local data is as it was.");

        return putInPlace (unpacked, hadData);
    }();

    FileTree::remove (unpacked);
    return outcome;
}

LocalData::Outcome LocalData::putInPlace (const juce::File& unpacked, bool hadData) const
{
    const auto setAside = getSetAsideFolder();
    const auto notPutInPlace = failure ("Local data import failed",
                                        "The imported data could not be put in place. The local data is as it was.");

    if (! FileTree::remove (setAside) || (hadData && ! rename (dataFolder, setAside)))
        return notPutInPlace;

    if (! rename (unpacked, dataFolder))
    {
        if (hadData && ! rename (setAside, dataFolder))
            return failure ("Local data import failed",
                            "The imported data could not be put in place, and the previous local data could not be "
                            "moved back: it is in " + quoted (setAside) + " and in " + quoted (getBackupFolder()) + ".");

        return notPutInPlace;
    }

    // The previous data is safe in the backup; a set-aside copy that cannot
    // be removed now goes with the next import.
    FileTree::remove (setAside);

    juce::String message ("The local data package has been imported.");

    if (hadData)
        message << " Note that the previous local data can be recovered from the folder "
                << quoted (getBackupFolder()) << ".";

    return { true, "Local data import complete", message };
}

LocalData::Outcome LocalData::deleteAll() const
{
    const ConfigFile::ScopedLock lock;

    if (! lock.isLocked())
        return busy();

    if (! FileTree::remove (dataFolder))
        return failure ("Deletion of local data failed",
                        "Not all of the local data could be deleted. What is left is in " + quoted (dataFolder) + ".");

    return { true, "Local data deleted", "Local data has been deleted." };
}

bool LocalData::canShowFolder() const
{
    // Only a look: no need to wait for another plug-in that is writing.
    return FileTree::isFolder (dataFolder);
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
