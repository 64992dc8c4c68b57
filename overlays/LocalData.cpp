#include "overlays/LocalData.h"

#include "core/ConfigFile.h"
#include "core/InputLimits.h"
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

    juce::String describeLimits()
    {
        return "more than " + juce::String (InputLimits::maxPackageEntries) + " files, more than "
             + juce::String (InputLimits::maxPackageBytes / (1024 * 1024)) + " MB in all or a file larger than "
             + juce::String (InputLimits::maxPackageFileBytes / (1024 * 1024)) + " MB";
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

    Outcome invalidPackage (const juce::String& reason)
    {
        return failure ("Invalid local data package", reason + " " + onlyExportedPackages);
    }

    Outcome describeImportProblem (const LocalDataPackage::Result& result)
    {
        switch (result.problem)
        {
            case Problem::unsafeEntry:
                return invalidPackage ("The package holds an entry that cannot be imported safely: \"" + result.detail + "\".");
            case Problem::tooLarge:
                return invalidPackage ("The package holds " + describeLimits() + ", more than local data can be.");
            case Problem::unpackFailed:
                return failure ("Opening file failed", "Failed to unzip the provided file.");
            case Problem::notAPackage:
            case Problem::unreadableFolder:
            case Problem::writeFailed:
            case Problem::none:
                break;
        }

        return invalidPackage ("The file doesn't appear to be a valid local data package.");
    }

    Outcome describeExportProblem (const LocalDataPackage::Result& result)
    {
        const juce::String title ("Local data export failed");

        switch (result.problem)
        {
            case Problem::tooLarge:
                return failure (title, "The local data holds " + describeLimits() + ", more than a package can take.");
            case Problem::unreadableFolder:
                return failure (title, "The local data could not be read: \"" + result.detail + "\".");
            case Problem::writeFailed:
            case Problem::notAPackage:
            case Problem::unsafeEntry:
            case Problem::unpackFailed:
            case Problem::none:
                break;
        }

        return failure (title, "The package could not be written to \"" + result.detail
                                 + "\". A file of that name was left as it was.");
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
    const ConfigFile::ScopedLock lock;

    if (! lock.isLocked())
        return busy();

    // The folder may have changed since the user was asked for a file.
    if (const auto problem = checkExportable())
        return *problem;

    FileTree::remove (getTemporaryFolder());   // left over by an import that did not finish

    const auto result = LocalDataPackage::write (dataFolder, package);

    if (! result.ok())
        return describeExportProblem (result);

    return { true, "Local data export complete", "The local data package has been exported." };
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
            return describeImportProblem ({ Problem::notAPackage, {} });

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
    const ConfigFile::ScopedLock lock;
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
