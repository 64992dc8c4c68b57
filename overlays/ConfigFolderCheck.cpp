#include "overlays/ConfigFolderCheck.h"

#include "core/Utf8.h"
#include "overlays/ShellWord.h"

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    namespace fs = std::filesystem;

    /** Adds the owner's write bit to a folder or regular file the user owns; links are left alone. */
    void addOwnerWrite (const juce::File& file, UserIdentity& identity, const juce::String& user)
    {
        struct stat info;
        const auto path = file.getFullPathName();

        if (lstat (path.toRawUTF8(), &info) != 0 || ! (S_ISDIR (info.st_mode) || S_ISREG (info.st_mode)))
            return;

        if ((info.st_mode & S_IWUSR) == 0 && identity.getOwnerName (file) == user)
            chmod (path.toRawUTF8(), (info.st_mode & 07777) | S_IWUSR);
    }

    void addOwnerWriteToTree (const juce::File& folder, UserIdentity& identity)
    {
        const auto user = identity.getLoginName();
        addOwnerWrite (folder, identity, user);

        std::error_code error;
        fs::recursive_directory_iterator it (folder.getFullPathName().toStdString(),
                                             fs::directory_options::skip_permission_denied, error);

        for (; ! error && it != fs::recursive_directory_iterator(); it.increment (error))
        {
            // JUCE decodes overlong forms into real dots and slashes: a name
            // that is not strictly UTF-8 could lead out of the folder.
            const auto& path = it->path().native();

            if (Utf8::isValid (path.data(), path.size()))
                addOwnerWrite (juce::File (juce::String::fromUTF8 (path.data(), (int) path.size())), identity, user);
            else
                it.disable_recursion_pending();
        }
    }

    /** Steps 1 and 2 of the check: permission when there is no write access,
        then a test file created and deleted again. */
    bool canWrite (const juce::File& folder, UserIdentity& identity)
    {
        if (! folder.hasWriteAccess())
            addOwnerWriteToTree (folder, identity);

        if (folder.createDirectory().failed())
            return false;

        // A name of its own, made with O_CREAT | O_EXCL (so no link is
        // followed and nothing there is opened): whatever the user keeps in
        // the folder is left alone, and only the file made here is removed.
        auto path = (folder.getFullPathName() + "/.write-test-XXXXXX").toStdString();
        const auto fd = mkostemp (path.data(), O_CLOEXEC);

        if (fd < 0)
            return false;

        close (fd);
        unlink (path.c_str());
        return true;
    }
}

void ConfigFolderCheck::run (const juce::File& dataFolder, UserIdentity& identity, Report& report)
{
    if (canWrite (dataFolder, identity))
        return;

    const auto owner = identity.getOwnerName (dataFolder);
    const auto user = identity.getLoginName();

    if (owner.isNotEmpty() && user.isNotEmpty() && owner != user)
        report.showWarning (makeOwnerWarning (owner, user, dataFolder));

    if (canWrite (dataFolder, identity))
        return;

    report.showWarning (makeNoAccessMessage (dataFolder));
    report.revealFolder (dataFolder);
}

juce::String ConfigFolderCheck::makeOwnerWarning (const juce::String& owner, const juce::String& user,
                                                  const juce::File& dataFolder)
{
    return "Warning: The config directory is currently owned by '" + owner + "'. To function properly, the owner should be '"
         + user + "'. To fix it, run this command in a terminal:\n\nsudo chown -R " + ShellWord::quote (user) + " "
         + ShellWord::quote (dataFolder.getFullPathName());
}

juce::String ConfigFolderCheck::makeNoAccessMessage (const juce::File& dataFolder)
{
    return "Can't get write access to config directory: " + dataFolder.getFullPathName() + "\n"
         + "Please verify the access rights for your computer user.";
}
