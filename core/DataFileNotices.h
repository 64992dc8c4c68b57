#pragma once

#include <juce_core/juce_core.h>

/**
    What the user should learn about the files of the data folder that the
    plug-in could not use (a file that is not a regular file, a damaged one,
    one that could not be written): one text per file, from the failed read
    or write until the file is read or written again without trouble. The
    editor shows the texts when they change.

    Process-wide; any thread. Its lock is taken last and nothing is called
    while it is held.
*/
namespace DataFileNotices
{
    /** Sets the file's text; the empty text clears it. */
    void set (const juce::File& file, const juce::String& text);

    /** The file's text, empty when there is none. */
    juce::String get (const juce::File& file);

    /** Every text, in the order the files first had one. */
    juce::StringArray getAll();

    /** Raised whenever a text is set, changed or cleared. */
    int getRevision() noexcept;
}
