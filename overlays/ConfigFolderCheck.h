#pragma once

#include "editor/UserIdentity.h"

/**
    The check of the maker's data folder that the settings window runs each
    time it opens: can the folder be written to, and if not, can it be
    mended?

    A folder without write access first gets the owner's write permission,
    on itself and on everything in it that the user owns (no link is
    followed, nothing is given to group or others). When a test file still
    cannot be created and the folder belongs to another user, the user is
    warned with the command that hands it back; nothing here asks for
    privileges or runs a command. When the folder still cannot be written,
    the user is told so and shown the folder.

    Message thread; it keeps no state and leaves no file behind.
*/
namespace ConfigFolderCheck
{
    /** Where the check's messages go. */
    struct Report
    {
        virtual ~Report() = default;

        /** A warning titled with the plug-in name, with an "OK" button. */
        virtual void showWarning (const juce::String& message) = 0;

        /** Shows the folder in the file manager. */
        virtual void revealFolder (const juce::File& folder) = 0;
    };

    void run (const juce::File& dataFolder, UserIdentity&, Report&);

    /** The warning about a folder owned by another user, with the command
        (its arguments quoted for the shell) that gives it back. */
    juce::String makeOwnerWarning (const juce::String& owner, const juce::String& user, const juce::File& dataFolder);

    /** The message about a folder that stays without write access. */
    juce::String makeNoAccessMessage (const juce::File& dataFolder);
}
