/*
 * Checks SystemUserIdentity: fullNameFrom takes a user comment up to its first comma and falls
 * back to the login name when that part is empty or blank, and getOwnerName names the owner of the
 * path itself, never a link's target, giving empty text for a missing path. The link test uses a
 * fresh temporary folder, which it deletes at the end.
 */
#include <gtest/gtest.h>

#include "editor/UserIdentity.h"

#include <filesystem>

#include <unistd.h>

TEST (UserIdentity, FullNameIsTheCommentUpToItsFirstComma)
{
    struct Case { const char* comment; const char* expected; };
    const Case cases[] = { { "Jane Doe,Room 4,555-0100,,", "Jane Doe" },
                           { "Jane Doe", "Jane Doe" },
                           { ",Room 4", "jdoe" },
                           { "", "jdoe" },
                           { "  ", "jdoe" } };

    for (const auto& c : cases)
        EXPECT_EQ (SystemUserIdentity::fullNameFrom (c.comment, "jdoe"), c.expected) << c.comment;
}

TEST (UserIdentity, OwnerOfAPathIsNotTakenThroughALink)
{
    SystemUserIdentity identity;
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("owner", {});
    folder.createDirectory();

    // A link to a file of another user's (root's, or nobody's when the test
    // runs as root): the link itself belongs to whoever made it.
    juce::String othersFile ("/etc/hostname");

    // As root the owner of /etc/hostname would equal the login name, so the test makes its own
    // file and hands it to uid and gid 65534.
    if (geteuid() == 0)
    {
        othersFile = folder.getChildFile ("nobodys").getFullPathName();
        juce::File (othersFile).create();
        ASSERT_EQ (chown (othersFile.toRawUTF8(), 65534, 65534), 0);
    }

    const auto link = folder.getChildFile ("link");
    std::filesystem::create_symlink (othersFile.toStdString(), link.getFullPathName().toStdString());
    // Without a target owned by someone else, the link check further down could pass even if links
    // were followed.
    ASSERT_NE (identity.getOwnerName (juce::File (othersFile)), identity.getLoginName());

    EXPECT_FALSE (identity.getLoginName().isEmpty());
    EXPECT_EQ (identity.getOwnerName (folder), identity.getLoginName());
    EXPECT_EQ (identity.getOwnerName (link), identity.getLoginName());
    EXPECT_EQ (identity.getOwnerName (folder.getChildFile ("missing")), juce::String());

    folder.deleteRecursively();
}
