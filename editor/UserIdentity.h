#pragma once

#include <juce_core/juce_core.h>

/** Who the user is, and who owns a file. Message thread. */
class UserIdentity
{
public:
    virtual ~UserIdentity() = default;

    /** The current user's login name; empty when the account database has no entry. */
    virtual juce::String getLoginName() = 0;

    /** The current user's full name: the comment field of the account entry
        up to its first comma, or the login name when that is empty. */
    virtual juce::String getFullName() = 0;

    /** The login name of the user who owns the path itself (a link is not
        followed); empty when the path cannot be examined or the owner has
        no entry. */
    virtual juce::String getOwnerName (const juce::File&) = 0;
};

/** The account database of the system (getpwuid_r) and lstat. */
class SystemUserIdentity : public UserIdentity
{
public:
    juce::String getLoginName() override;
    juce::String getFullName() override;
    juce::String getOwnerName (const juce::File&) override;

    /** The full name an account's comment field gives: up to its first comma,
        or the login name when that leaves nothing. */
    static juce::String fullNameFrom (const juce::String& comment, const juce::String& loginName);
};
