/*
 * Looks up account names in the system user database by user id, for the process's user or a
 * file's owner. It takes the full name from the first comma-separated field of the account
 * comment.
 */
#include "editor/UserIdentity.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace
{
    struct Account
    {
        juce::String loginName, comment;
        bool found = false;
    };

    Account findAccount (uid_t uid)
    {
        const auto suggested = sysconf (_SC_GETPW_R_SIZE_MAX);
        // sysconf may report no limit (-1), and a fixed 16384-byte buffer is used then.
        std::vector<char> buffer ((size_t) (suggested > 0 ? suggested : 16384));
        passwd entry {};
        passwd* result = nullptr;

        // A failed lookup or a missing entry yields an empty Account with found false.
        if (getpwuid_r (uid, &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr)
            return {};

        return { juce::String::fromUTF8 (entry.pw_name != nullptr ? entry.pw_name : ""),
                 juce::String::fromUTF8 (entry.pw_gecos != nullptr ? entry.pw_gecos : ""), true };
    }
}

juce::String SystemUserIdentity::getLoginName()
{
    return findAccount (getuid()).loginName;
}

juce::String SystemUserIdentity::getFullName()
{
    const auto account = findAccount (getuid());
    return fullNameFrom (account.comment, account.loginName);
}

juce::String SystemUserIdentity::fullNameFrom (const juce::String& comment, const juce::String& loginName)
{
    // With no comma, the whole comment is kept; "Full Name,Room 4" gives "Full Name".
    const auto fullName = comment.upToFirstOccurrenceOf (",", false, false).trim();
    return fullName.isNotEmpty() ? fullName : loginName;
}

juce::String SystemUserIdentity::getOwnerName (const juce::File& file)
{
    struct stat info;

    if (lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return {};

    return findAccount (info.st_uid).loginName;
}
