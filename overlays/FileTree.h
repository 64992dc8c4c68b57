#pragma once

#include <juce_core/juce_core.h>

/**
    File-system walks that never follow a symbolic link: a link is looked at
    as the link itself, never as what it points to, so a link planted in the
    data folder cannot lead a copy, a listing or a deletion elsewhere.
    Devices, pipes and sockets are left alone as well.

    Paths are taken as they are; a link among the parent folders of a path
    given here is followed as the system does. Any thread; no locks.
*/
namespace FileTree
{
    /** Whether something of that name exists (a dangling link does, and so
        does a path that cannot be examined). */
    bool exists (const juce::File&);

    /** A regular file, not a link to one. */
    bool isRegularFile (const juce::File&);

    /** A folder, not a link to one. */
    bool isFolder (const juce::File&);

    /** The regular files in the folder and all its sub-folders, in the order
        of the directory listing; empty when `folder` is no folder. False when
        a folder could not be read. */
    bool listRegularFiles (const juce::File& folder, juce::Array<juce::File>& files);

    /** Copies the regular files of `source`, at any depth, into `target`,
        creating it and its sub-folders as needed and replacing files of the
        same name; other files of `target` stay. False at the first failure,
        which includes a link or a file where `target` needs a folder. A
        source that is no folder copies nothing. */
    bool copyInto (const juce::File& source, const juce::File& target);

    /** Removes the file, link or folder with everything in it; true when
        nothing of that name is left. */
    bool remove (const juce::File&);

    /** Removes everything inside the folder and keeps the folder itself;
        true when it is an empty folder afterwards. */
    bool removeContents (const juce::File& folder);
}
