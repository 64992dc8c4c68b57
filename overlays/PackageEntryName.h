#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <string_view>
#include <vector>

/**
    The one rule for the names of a local-data package's entries, applied to
    a name's raw bytes before anything else is done with it: by the import to
    every entry it reads and by the export to every file it would store, so
    that the export stores no name the import refuses and the import creates
    no file the export could not store.

    A good name is strictly valid UTF-8 without NUL or backslash, relative,
    has no ".." part and keeps to the name bounds of InputLimits. Empty and
    "." parts, which other zip tools may write, are dropped; a name that ends
    with "/" stands for a folder.
*/
namespace PackageEntryName
{
    struct Checked
    {
        std::vector<std::string> parts;   // the folder names and the file name of a good name
        juce::String problem;             // why the name is refused ("name is ..."); empty for a good one

        bool ok() const noexcept   { return problem.isEmpty(); }
    };

    Checked check (std::string_view name);

    /** The name between double quotes for a message: bytes that cannot be
        shown as \xNN, a very long name cut short after 96 characters with
        "...". */
    juce::String quote (std::string_view name);
}
